#pragma once
// The Settings dialog: whether the main window's position and size are remembered
// between runs, and after how many seconds a batch put on the clipboard is cleared.
// Its controls are filled from the settings on every showing.

#include <QDialog>

class QCheckBox;
class QPushButton;
class QSpinBox;
class TSettings;

class TFormSettings final : public QDialog {
    Q_OBJECT
public:
    TFormSettings(TSettings& settings, QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BB_SaveClick();

    TSettings& m_settings;
    QCheckBox* m_rememberLocation = nullptr;
    QSpinBox* m_clipboardClearSeconds = nullptr;
};
