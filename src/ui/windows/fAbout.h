#pragma once
// The About window: the emblem, the program's name, version and release date, and
// the maker's contact links (reached by Tab, opened by Enter or a click). Modeless;
// a right click on the header's background copies the version line; Esc or Close
// closes.

#include <QDialog>

class QDialogButtonBox;
class QGridLayout;
class QLabel;
class DialogService;

class TFormAbout final : public QDialog {
    Q_OBJECT
public:
    TFormAbout(DialogService& dialogs, QWidget* parent);

    void setVisible(bool visible) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    void CompleteForShowing();
    QLabel* AddRow(QGridLayout& rows, int row, const char* captionName, const QString& caption,
                   const char* valueName);

    DialogService& m_dialogs;
    QWidget* m_header = nullptr;
    QLabel* m_emblem = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_version = nullptr;
    QLabel* m_date = nullptr;
    QLabel* m_author = nullptr;
    QLabel* m_email = nullptr;
    QLabel* m_website = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
};
