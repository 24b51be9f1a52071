#include "TQtDialogService.h"

#include "i18n/uResourceStrings.h"

#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

namespace {

const QString kTitle = QStringLiteral("Brindle");

// "Name (mask)|mask|..." as Qt writes it: "Name (mask);;...".
QString QtFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    for (qsizetype index = 0; index < parts.size(); index += 2) {
        entries.append(parts.at(index));
    }
    return entries.join(QStringLiteral(";;"));
}

// A modal box with one OK button, captioned in the interface language.
void ShowBox(QMessageBox::Icon icon, QWidget* parent, const QString& text) {
    QMessageBox box(icon, kTitle, text, QMessageBox::Ok, parent);
    box.button(QMessageBox::Ok)->setText(ResourceText(rsButtonOk));
    box.exec();
}

} // namespace

void TQtDialogService::ShowInformation(QWidget* parent, const QString& text) {
    ShowBox(QMessageBox::Information, parent, text);
}

void TQtDialogService::ShowWarning(QWidget* parent, const QString& text) {
    ShowBox(QMessageBox::Warning, parent, text);
}

void TQtDialogService::ShowError(QWidget* parent, const QString& text) {
    ShowBox(QMessageBox::Critical, parent, text);
}

QString TQtDialogService::AskSaveFileName(QWidget* parent, const QString& folder,
                                          const QString& filter, const QString& defaultSuffix) {
    QFileDialog dialog(parent, QString(), folder, QtFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

QString TQtDialogService::AskOpenFileName(QWidget* parent, const QString& folder,
                                          const QString& filter) {
    return QFileDialog::getOpenFileName(parent, QString(), folder, QtFilter(filter));
}

bool TQtDialogService::OpenUrl(const QString& target) {
    const QUrl url(target, QUrl::StrictMode);
    if (!url.isRelative() && !url.isLocalFile()) {
        return QDesktopServices::openUrl(url);
    }
    // A file name, relative ones taken from the current folder. The desktop opener
    // starts in the background and cannot report a missing file, so that is checked here.
    const QFileInfo file(url.isLocalFile() ? url.toLocalFile() : target);
    return file.exists() && QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
}

int TQtDialogService::Execute(QDialog& dialog) {
    return dialog.exec();
}
