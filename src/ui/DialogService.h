#pragma once
// Every modal box, file dialog and link the windows open goes through this one
// service, so that tests can answer them without anything blocking.

#include <QList>
#include <QString>

class QDialog;
class QWidget;

// One entry of a file dialog's list of file types, such as "Text files" with "*.txt".
struct FileFilter {
    QString Name;
    QString Patterns;
};
using FileFilters = QList<FileFilter>;

class DialogService {
public:
    virtual ~DialogService() = default;

    virtual void ShowInformation(QWidget* parent, const QString& text) = 0;
    virtual void ShowWarning(QWidget* parent, const QString& text) = 0;
    virtual void ShowError(QWidget* parent, const QString& text) = 0;
    // The chosen file name, or empty when the user cancelled; the first filter is selected.
    // A dialog starts at startPath: a folder, or a file, whose folder it shows with that
    // file's name filled in. Saving asks before replacing an existing file; opening
    // accepts a typed name of a file that does not exist.
    virtual QString AskSaveFileName(QWidget* parent, const QString& startPath,
                                    const FileFilters& filters, const QString& defaultSuffix) = 0;
    virtual QString AskOpenFileName(QWidget* parent, const QString& startPath,
                                    const FileFilters& filters) = 0;
    // Opens a web address, a "mailto:" link or a file; false when the platform refuses.
    virtual bool OpenUrl(const QString& target) = 0;
    // Shows a modal dialog and returns its result (QDialog::Accepted or Rejected).
    virtual int Execute(QDialog& dialog) = 0;
};
