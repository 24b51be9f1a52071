/*
 * Finds the folder of the real executable and loads the window library from it, handing out the
 * library's table of entry points. The first load that succeeds is kept for the whole process, so
 * later calls return the same table whatever folder they pass. Failures of the file check, the
 * loader or the entry point all become a WindowLibraryError that points to the commands needing no
 * window.
 */
#include "command/WindowLibrary.h"

#include "command/LibraryFileCheck.h"
#include "text/FileNames.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace {

constexpr char kLibraryName[] = "brindle_ui";

} // namespace

QString ExecutableFolder() {
#ifdef Q_OS_LINUX
    // Readable before any application object exists, unlike Qt's own answer.
    const QFileInfo executable(QStringLiteral("/proc/self/exe"));
    return QFileInfo(executable.symLinkTarget()).absolutePath();
#else
    return QCoreApplication::applicationDirPath();
#endif
}

const WindowLibraryEntryPoints& LoadWindowLibrary(const QString& folder) {
    static QLibrary library;
    // Set only after the last check, so a call that threw leaves the next one to try again from
    // the start.
    static const WindowLibraryEntryPoints* entryPoints = nullptr;
    if (entryPoints != nullptr) {
        return *entryPoints;
    }
    library.setFileName(QDir(folder).filePath(QLatin1String(kLibraryName)));
    const auto fail = [](const QString& reason) {
        return WindowLibraryError(
            QStringLiteral("the window library cannot be used: %1; reinstall Brindle, or "
                           "use --file NAME or --stdout, which need no window.")
                .arg(reason));
    };
#ifdef Q_OS_LINUX
    // Looked at before the loader maps it: a damaged file would crash the run.
    const QString file =
        QDir(folder).filePath(QStringLiteral("lib%1.so").arg(QLatin1String(kLibraryName)));
    // A missing file is not judged here: load() then fails, and its own error text gives the
    // reason.
    if (QFileInfo::exists(file)) {
        if (const std::optional<QString> problem =
                LibraryFileProblem(file, QByteArrayLiteral("lib") + kLibraryName + ".so")) {
            throw fail(QStringLiteral("%1: %2").arg(PrintableFileName(file), *problem));
        }
    }
#endif
    if (!library.load()) {
        throw fail(library.errorString());
    }
    const auto entry =
        reinterpret_cast<WindowLibraryEntryFunction>(library.resolve(kWindowLibraryEntrySymbol));
    // A library that has the symbol but returns no table is refused like one without it.
    if (entry == nullptr || entry() == nullptr) {
        throw fail(QStringLiteral("%1 has no entry point %2")
                       .arg(library.fileName(), QLatin1String(kWindowLibraryEntrySymbol)));
    }
    entryPoints = entry();
    return *entryPoints;
}
