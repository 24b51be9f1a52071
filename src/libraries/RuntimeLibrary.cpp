#include "libraries/RuntimeLibrary.h"

#include "libraries/LibraryFileCheck.h"
#include "text/FileNames.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace {

RuntimeLibraryError Unusable(const RuntimeLibraryName& name, const QString& reason) {
    return RuntimeLibraryError(
        QStringLiteral("the %1 cannot be used: %2; reinstall Brindle, or "
                       "use --file NAME or --stdout, which need no %3.")
            .arg(QLatin1String(name.Role), reason, QLatin1String(name.NotNeededBy)));
}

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

QFunctionPointer LoadRuntimeLibrary(QLibrary& library, const QString& folder,
                                    const RuntimeLibraryName& name) {
    library.setFileName(QDir(folder).filePath(QLatin1String(name.Name)));
#ifdef Q_OS_LINUX
    // Looked at before the loader maps it: a damaged file would crash the run.
    const QString file =
        QDir(folder).filePath(QStringLiteral("lib%1.so").arg(QLatin1String(name.Name)));
    if (QFileInfo::exists(file)) {
        if (const std::optional<QString> problem =
                LibraryFileProblem(file, QByteArrayLiteral("lib") + name.Name + ".so")) {
            throw Unusable(name, QStringLiteral("%1: %2").arg(PrintableFileName(file), *problem));
        }
    }
#endif
    if (!library.load()) {
        throw Unusable(name, library.errorString());
    }
    const QFunctionPointer entry = library.resolve(name.EntrySymbol);
    if (entry == nullptr) {
        throw NoEntryPoint(library, name);
    }
    return entry;
}

RuntimeLibraryError NoEntryPoint(const QLibrary& library, const RuntimeLibraryName& name) {
    return Unusable(name, QStringLiteral("%1 has no entry point %2")
                              .arg(library.fileName(), QLatin1String(name.EntrySymbol)));
}
