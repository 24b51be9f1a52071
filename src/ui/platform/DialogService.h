#pragma once
// Every modal box, file dialog and link the windows open goes through this one
// service, so that tests can answer them without anything blocking.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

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
    // A text the user typed, starting from text; nullopt when cancelled.
    virtual std::optional<QString> AskText(QWidget* parent, const QString& prompt,
                                           const QString& text) = 0;
    // One of the items, or nullopt when cancelled.
    virtual std::optional<QString> AskItem(QWidget* parent, const QString& prompt,
                                           const QStringList& items) = 0;
    // A whole number within the range, starting from value; nullopt when cancelled.
    virtual std::optional<int> AskNumber(QWidget* parent, const QString& prompt, int value,
                                         int minimum, int maximum) = 0;
    // A question answered yes or no; false when the user says no or cancels.
    virtual bool AskYesNo(QWidget* parent, const QString& question) = 0;
    // Opens a web address, a "mailto:" link or a file; false when the platform refuses.
    virtual bool OpenUrl(const QString& target) = 0;
    // Shows a modal dialog and returns its result (QDialog::Accepted or Rejected).
    virtual int Execute(QDialog& dialog) = 0;
};
