#include "storage/StoragePlatform.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcessEnvironment>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <shlobj.h>
#endif

namespace {

#ifdef Q_OS_WIN
// One shell folder by its CSIDL constant, without creating it; empty when the shell has none.
QString SpecialFolder(int csidl) {
    wchar_t buffer[MAX_PATH] = {};
    return SHGetSpecialFolderPathW(nullptr, buffer, csidl, FALSE) ? QString::fromWCharArray(buffer)
                                                                  : QString();
}
#endif

class OperatingSystemPlatform final : public StoragePlatform {
public:
    QString ApplicationFileName() const override {
        return QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
    }
    QString WorkingDirectory() const override {
        return QDir::toNativeSeparators(QDir::currentPath());
    }
    QString EnvironmentVariable(const QString& name) const override {
        return QProcessEnvironment::systemEnvironment().value(name);
    }
#ifdef Q_OS_WIN
    QString PublicDocumentsFolder() const override {
        return SpecialFolder(CSIDL_COMMON_DOCUMENTS);
    }
    QString UserDocumentsFolder() const override {
        return SpecialFolder(CSIDL_PERSONAL);
    }
    QString UserProfileFolder() const override {
        return SpecialFolder(CSIDL_PROFILE);
    }
#else
    // There is no all-users documents folder here: macros that need it stay as written.
    QString PublicDocumentsFolder() const override {
        return {};
    }
    // The XDG documents folder (user-dirs.dirs), as the desktop names it.
    QString UserDocumentsFolder() const override {
        return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    }
    QString UserProfileFolder() const override {
        return QDir::homePath();
    }
#endif
};

} // namespace

const StoragePlatform& SystemStoragePlatform() {
    static const OperatingSystemPlatform platform;
    return platform;
}
