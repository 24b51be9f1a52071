// The window library's entry points, the only symbol the executable looks up in it.

#include "clipboard/qt/X11ClipboardHelper.h"
#include "i18n/uLanguages.h"
#include "libraries/WindowLibrary.h"
#include "program/WindowStart.h"
#include "random/SecureRandom.h"
#include "storage/StorageLocations.h"
#include "storage/uSettings.h"
#include "ui/look/DeferredIconStyle.h"
#include "ui/look/FocusMarkStyle.h"
#include "ui/look/IconButtonLabelStyle.h"
#include "ui/platform/GuardedApplication.h"
#include "ui/platform/QtDialogService.h"
#include "ui/platform/QtOwnTranslation.h"
#include "ui/windows/fMain.h"

#include <QApplication>
#include <QTranslator>

namespace {

QCoreApplication* CreateApplication(int& argc, char** argv) {
    return new GuardedApplication(argc, argv);
}

// Style, translation and layout direction are set before the window is made, so its controls are
// built with them in place.
int RunMainWindow() {
    // The application owns it.
    QApplication::setStyle(new FocusMarkStyle(new IconButtonLabelStyle(new DeferredIconStyle)));
    // Static, because an installed translator has to stay alive after this function returns, while
    // the application still exists.
    static QTranslator qtTranslation;
    InstallQtOwnTranslation(qtTranslation, Languages.TranslationCode());
    // Without a value the direction stays as Qt has set it.
    if (const std::optional<bool> rightToLeft = Languages.RightToLeft()) {
        QGuiApplication::setLayoutDirection(*rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    }
    Languages.ScanWhenAsked(GetApplicationFolder() + QStringLiteral("Languages"),
                            GetApplicationFolder() + QStringLiteral("Languages/Flags"));
    // Declared before the window, which keeps a reference to it, and so destroyed after it.
    QtDialogService dialogs;
    TFormMain window(Settings, dialogs, DefaultRandomSource);
    window.show();
    CancelWindowStartBound();
    return QApplication::exec();
}

constexpr WindowLibraryEntryPoints kEntryPoints{
    .CreateApplication = CreateApplication,
    .RunMainWindow = RunMainWindow,
    .ServeClipboard = ServeClipboard,
};

} // namespace

// C linkage keeps the name unmangled, so it can be looked up as written. The table is a constant
// of the library: the caller must not free it.
extern "C" Q_DECL_EXPORT const WindowLibraryEntryPoints* BrindleWindowLibraryEntryPoints() {
    return &kEntryPoints;
}
