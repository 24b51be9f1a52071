#pragma once
// Enter and Return press the focused push or tool button of a window, as Space
// does. Qt gives them to push buttons only inside dialogs.

#include <QObject>

class QWidget;

class EnterPressesButton final : public QObject {
public:
    // Watches the whole application, for the buttons of this window only.
    explicit EnterPressesButton(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& m_window;
};
