#include "ui/platform/QtDialogService.h"

#include "i18n/ResourceStrings.h"
#include "ui/platform/DialogFlags.h"

#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

namespace {

const QString kTitle = QStringLiteral("Brindle");

// The filters as Qt writes them: "Name (patterns);;Name (patterns)".
QString QtFilter(const FileFilters& filters) {
    QStringList entries;
    for (const FileFilter& filter : filters) {
        entries.append(QStringLiteral("%1 (%2)").arg(filter.Name, filter.Patterns));
    }
    return entries.join(QStringLiteral(";;"));
}

// A modal box with one OK button, captioned in the interface language.
void ShowBox(QMessageBox::Icon icon, QWidget* parent, const QString& text) {
    QMessageBox box(icon, kTitle, text, QMessageBox::Ok, parent, kDialogFlags);
    box.button(QMessageBox::Ok)->setText(ResourceText(rsButtonOk));
    box.exec();
}

// A folder is opened; a file's folder is opened with the file's name filled in.
void StartAt(QFileDialog& dialog, const QString& startPath) {
    if (startPath.isEmpty()) {
        return;
    }
    const QFileInfo start(startPath);
    if (start.isDir()) {
        dialog.setDirectory(startPath);
        return;
    }
    dialog.setDirectory(start.absolutePath());
    dialog.selectFile(start.fileName());
}

} // namespace

void QtDialogService::ShowInformation(QWidget* parent, const QString& text) {
    ShowBox(QMessageBox::Information, parent, text);
}

void QtDialogService::ShowWarning(QWidget* parent, const QString& text) {
    ShowBox(QMessageBox::Warning, parent, text);
}

void QtDialogService::ShowError(QWidget* parent, const QString& text) {
    ShowBox(QMessageBox::Critical, parent, text);
}

QString QtDialogService::AskSaveFileName(QWidget* parent, const QString& startPath,
                                         const FileFilters& filters, const QString& defaultSuffix) {
    QFileDialog dialog(parent, QString(), QString(), QtFilter(filters));
    StartAt(dialog, startPath);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix);
    // Qt asks before replacing an existing file; that question stays (replacing a
    // file of passwords unasked loses data).
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

QString QtDialogService::AskOpenFileName(QWidget* parent, const QString& startPath,
                                         const FileFilters& filters) {
    QFileDialog dialog(parent, QString(), QString(), QtFilter(filters));
    StartAt(dialog, startPath);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile); // a missing file is reported when it is used
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

std::optional<QString> QtDialogService::AskText(QWidget* parent, const QString& prompt,
                                                const QString& text) {
    bool ok = false;
    const QString answer = QInputDialog::getText(parent, QStringLiteral("Brindle"), prompt,
                                                 QLineEdit::Normal, text, &ok, kDialogFlags);
    return ok ? std::optional(answer) : std::nullopt;
}

std::optional<QString> QtDialogService::AskItem(QWidget* parent, const QString& prompt,
                                                const QStringList& items) {
    bool ok = false;
    const QString answer = QInputDialog::getItem(parent, QStringLiteral("Brindle"), prompt, items,
                                                 0, false, &ok, kDialogFlags);
    return ok ? std::optional(answer) : std::nullopt;
}

bool QtDialogService::AskYesNo(QWidget* parent, const QString& question) {
    QMessageBox box(QMessageBox::Question, kTitle, question, QMessageBox::Yes | QMessageBox::No,
                    parent, kDialogFlags);
    box.setDefaultButton(QMessageBox::No); // replacing loses the old one
    return box.exec() == QMessageBox::Yes;
}

std::optional<int> QtDialogService::AskNumber(QWidget* parent, const QString& prompt, int value,
                                              int minimum, int maximum) {
    bool ok = false;
    const int answer = QInputDialog::getInt(parent, QStringLiteral("Brindle"), prompt, value,
                                            minimum, maximum, 1, &ok, kDialogFlags);
    return ok ? std::optional(answer) : std::nullopt;
}

bool QtDialogService::OpenUrl(const QString& target) {
    const QUrl url(target, QUrl::StrictMode);
    if (!url.isRelative() && !url.isLocalFile()) {
        return QDesktopServices::openUrl(url);
    }
    // A file name, relative ones taken from the current folder. The desktop opener
    // starts in the background and cannot report a missing file, so that is checked here.
    const QFileInfo file(url.isLocalFile() ? url.toLocalFile() : target);
    return file.exists() && QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
}

int QtDialogService::Execute(QDialog& dialog) {
    return dialog.exec();
}
