/*
 * Opens a target through the dialog service; on failure it warns, naming the target, and returns
 * false.
 */
#include "uShellOpen.h"

#include "TDialogService.h"
#include "i18n/uResourceStrings.h"

bool ShellOpen(const QString& target, TDialogService& dialogs, QWidget* parent) {
    if (dialogs.OpenUrl(target)) {
        return true;
    }
    dialogs.ShowWarning(parent, FormatResourceText(rsShellExecuteError, {target}));
    return false;
}
