/*
 * Brings up the state a run shares and writes the settings back at its end. StartUp fills the
 * global Settings from their file, then passes the loaded language codes and the command line to
 * Languages. ShutDown saves that same object under the same file name.
 */
#include "program/StartUp.h"

#include "command/uConfig.h"
#include "i18n/uLanguages.h"
#include "siterules/SiteCatalogue.h"
#include "storage/StorageLocations.h"
#include "storage/uSettings.h"
#include "wordlists/WordLists.h"

#include <QCoreApplication>

void StartUp(const QStringList& parameters) {
    QCoreApplication::setApplicationName(QStringLiteral("Brindle"));
    QCoreApplication::setOrganizationName(QStringLiteral("Kelvane"));
    InitStorageLocations(QStringLiteral("Storage.ini"), QStringLiteral("Kelvane"),
                         QStringLiteral("Brindle"));
    Settings.ResetDefaults();
    Settings.LoadFromFile(GetSettingsFileName());
    // Before any window exists, in command runs too: their messages are translated as well.
    LanguageEnvironment environment = SystemLanguageEnvironment();
    environment.Parameters = parameters;
    // Must follow the load, because both codes are read from Settings here. The folder names are
    // appended without a separator, so GetApplicationFolder has to end in one.
    Languages.Initialize(GetApplicationFolder() + QStringLiteral("Languages"),
                         Settings.LanguageCode, Settings.BiDiCode, environment);
    SetWordListsFolder(GetApplicationFolder() + QStringLiteral("Words"));
    SetSiteCatalogueFile(GetApplicationFolder() + QStringLiteral("SiteRules/password-rules.json"));
}

void ShutDown(SettingsWriteBack writeBack) {
    if (writeBack == SettingsWriteBack::UnlessChanged) {
        Settings.SaveToFileUnlessChanged(GetSettingsFileName());
    } else {
        Settings.SaveToFile(GetSettingsFileName());
    }
}
