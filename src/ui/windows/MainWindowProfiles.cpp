// The main window's Profiles menu: the parameters shown saved under a name, a
// profile loaded into the controls, and a profile deleted. The menu lists the
// profiles afresh each time it opens.

#include "i18n/ResourceStrings.h"
#include "storage/Profiles.h"
#include "ui/platform/DialogService.h"
#include "ui/windows/fMain.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

void TFormMain::CreateProfilesMenu() {
    m_profilesMenu = menuBar()->addMenu(QStringLiteral("Profiles"));
    m_profilesMenu->setObjectName(QStringLiteral("MI_Profiles"));
    QAction* save = CreateAction("ActionSaveProfile", QStringLiteral("Save as profile\u2026"), {});
    QAction* remove =
        CreateAction("ActionDeleteProfile", QStringLiteral("Delete profile\u2026"), {});
    m_profilesMenu->addActions({save, remove});
    connect(save, &QAction::triggered, this, &TFormMain::ActionSaveProfileExecute);
    connect(remove, &QAction::triggered, this, &TFormMain::ActionDeleteProfileExecute);
    // Listed when it opens, not before: the folder is not read for the first paint.
    connect(m_profilesMenu, &QMenu::aboutToShow, this, &TFormMain::ListProfilesInMenu);
}

void TFormMain::ListProfilesInMenu() {
    for (QAction* entry : std::as_const(m_profileEntries)) {
        m_profilesMenu->removeAction(entry);
        entry->deleteLater();
    }
    m_profileEntries.clear();
    const QStringList names = ProfileNames();
    if (!names.isEmpty()) {
        m_profileEntries.append(m_profilesMenu->addSeparator());
    }
    for (const QString& name : names) {
        // A name is shown as it is: an ampersand in it is no access key.
        QAction* entry = m_profilesMenu->addAction(
            QString(name).replace(QLatin1Char('&'), QStringLiteral("&&")));
        connect(entry, &QAction::triggered, this, [this, name] { LoadProfileIntoControls(name); });
        m_profileEntries.append(entry);
    }
    findChild<QAction*>(QStringLiteral("ActionDeleteProfile"))->setEnabled(!names.isEmpty());
}

void TFormMain::ActionSaveProfileExecute() {
    const std::optional<QString> name =
        m_dialogs.AskText(this, ResourceText(rsProfileNamePrompt), QString());
    if (!name || name->isEmpty()) {
        return;
    }
    if (ProfileNames().contains(*name) &&
        !m_dialogs.AskYesNo(this, FormatResourceText(rsProfileReplacePrompt, {*name}))) {
        return;
    }
    try {
        SaveProfile(*name, ControlsToParameters());
        ShowNotice(FormatResourceText(rsNoticeProfileSaved, {*name}));
    } catch (const UserError& error) {
        m_dialogs.ShowWarning(this, error.Message());
    }
    ListProfilesInMenu();
}

void TFormMain::ActionDeleteProfileExecute() {
    const std::optional<QString> name =
        m_dialogs.AskItem(this, ResourceText(rsProfileToDeletePrompt), ProfileNames());
    if (!name) {
        return;
    }
    try {
        DeleteProfile(*name);
    } catch (const UserError& error) {
        m_dialogs.ShowWarning(this, error.Message());
    }
    ListProfilesInMenu();
}

void TFormMain::LoadProfileIntoControls(const QString& name) {
    try {
        ParametersToControls(LoadProfile(name));
        ShowNotice(FormatResourceText(rsNoticeProfileLoaded, {name}));
    } catch (const UserError& error) {
        m_dialogs.ShowWarning(this, error.Message());
    }
}
