/*
 * Asks the dialog service once and, on refusal, shows the warning through that same service.
 */
#include "ui/platform/ShellOpen.h"

#include "i18n/ResourceStrings.h"
#include "ui/platform/DialogService.h"

bool ShellOpen(const QString& target, DialogService& dialogs, QWidget* parent) {
    if (dialogs.OpenUrl(target)) {
        return true;
    }
    dialogs.ShowWarning(parent, FormatResourceText(rsShellExecuteError, {target}));
    return false;
}
