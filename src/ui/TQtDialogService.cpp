#include "TQtDialogService.h"

#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

namespace {

const QString kTitle = QStringLiteral("Brindle");

} // namespace

void TQtDialogService::ShowInformation(QWidget* parent, const QString& text) {
    QMessageBox::information(parent, kTitle, text);
}

void TQtDialogService::ShowWarning(QWidget* parent, const QString& text) {
    QMessageBox::warning(parent, kTitle, text);
}

void TQtDialogService::ShowError(QWidget* parent, const QString& text) {
    QMessageBox::critical(parent, kTitle, text);
}

QString TQtDialogService::AskSaveFileName(QWidget* parent, const QString& folder,
                                          const QString& filter, const QString& defaultSuffix) {
    QFileDialog dialog(parent, QString(), folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(defaultSuffix);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

QString TQtDialogService::AskOpenFileName(QWidget* parent, const QString& folder,
                                          const QString& filter) {
    return QFileDialog::getOpenFileName(parent, QString(), folder, filter);
}

bool TQtDialogService::OpenUrl(const QString& target) {
    // A relative file name is taken from the current folder.
    const QUrl url = QUrl(target, QUrl::StrictMode).isRelative()
                         ? QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath())
                         : QUrl(target);
    return QDesktopServices::openUrl(url);
}

int TQtDialogService::Execute(QDialog& dialog) {
    return dialog.exec();
}
