// The window library's entry points, the only symbol the executable looks up in it.

#include "command/WindowLibrary.h"
#include "i18n/uLanguages.h"
#include "random/SecureRandom.h"
#include "storage/StorageLocations.h"
#include "storage/uSettings.h"
#include "ui/Clipboard.h"
#include "ui/QtDialogService.h"
#include "ui/fMain.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

QCoreApplication* CreateApplication(int& argc, char** argv) {
    return new QApplication(argc, argv);
}

// Qt's own texts (standard buttons, dialogs) in the language in effect, when installed.
void LoadQtTranslations(const QString& code) {
    static QTranslator qtTranslator;
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!code.isEmpty() &&
        (qtTranslator.load(QStringLiteral("qtbase_") + code, folder) ||
         qtTranslator.load(QStringLiteral("qtbase_") + LanguagePart(code), folder))) {
        QCoreApplication::installTranslator(&qtTranslator);
    }
}

int RunMainWindow() {
    LoadQtTranslations(Languages.TranslationCode());
    if (const std::optional<bool> rightToLeft = Languages.RightToLeft()) {
        QGuiApplication::setLayoutDirection(*rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    }
    Languages.Scan(GetApplicationFolder() + QStringLiteral("Languages"),
                   GetApplicationFolder() + QStringLiteral("Languages/Flags"));
    QtDialogService dialogs;
    TFormMain window(Settings, dialogs, DefaultRandomSource);
    window.show();
    return QApplication::exec();
}

constexpr WindowLibraryEntryPoints kEntryPoints{
    .CreateApplication = CreateApplication,
    .RunMainWindow = RunMainWindow,
    .PublishToClipboard = PublishToClipboard,
    .ServeClipboard = ServeClipboard,
};

} // namespace

extern "C" Q_DECL_EXPORT const WindowLibraryEntryPoints* BrindleWindowLibraryEntryPoints() {
    return &kEntryPoints;
}
