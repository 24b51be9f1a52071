/*
 * Appends boxes and URLs to public lists in call order, and lets the test's onExecute callback
 * stand in for a dialog's event loop.
 */
#include "RecordingDialogService.h"

#include <QDialog>

void RecordingDialogService::ShowInformation(QWidget*, const QString& text) {
    boxes.append({QStringLiteral("information"), text});
}

void RecordingDialogService::ShowWarning(QWidget*, const QString& text) {
    boxes.append({QStringLiteral("warning"), text});
}

void RecordingDialogService::ShowError(QWidget*, const QString& text) {
    boxes.append({QStringLiteral("error"), text});
}

bool RecordingDialogService::OpenUrl(const QString& target) {
    openedUrls.append(target);
    return openUrlSucceeds;
}

int RecordingDialogService::Execute(QDialog& dialog) {
    // Without a callback the dialog is never shown and counts as cancelled.
    if (!onExecute) {
        return QDialog::Rejected;
    }
    dialog.show(); // as exec() would, so that the dialog fills itself on showing
    // The callback's return value is the result, whatever the dialog itself recorded.
    const int result = onExecute(dialog);
    dialog.hide();
    return result;
}
