/*
 * Works out the settings folder and keeps it in one process-wide string. InitStorageLocations
 * reads the override file beside the executable, expands the macros and then the environment
 * references in its text, and falls back to the program's folder when nothing is left;
 * GetStorageFolder hands out the result. The expansion functions and the other folder getters work
 * from their arguments alone and do not need that initialisation.
 */
#include "storage/StorageLocations.h"

#include "files/OutsideFile.h"
#include "text/Paths.h"
#include "text/Warnings.h"

#include <QDir>
#include <QFile>

namespace {

// Written once by InitStorageLocations at start-up, read afterwards.
QString& StorageFolder() {
    // A static inside the function is built on first use, so it does not depend on the order in
    // which globals of different files are initialised.
    static QString folder;
    return folder;
}

// A file that cannot be read costs a warning, not the start-up: the empty result makes
// InitStorageLocations fall back to the program's folder.
QString ReadWholeFile(const QString& fileName) {
    try {
        return QString::fromUtf8(ReadOutsideFile(fileName, kMaximalSettingsFileSize));
    } catch (const FileReadError& error) {
        Warn(error.Message() + QStringLiteral("; the settings stay beside the program."));
        return {};
    }
}

// Empty means that the platform has no such folder. It must stay empty, because the macro
// expansion takes an empty value as a macro without a value.
QString ShellFolder(const QString& folder) {
    return folder.isEmpty() ? QString() : IncludeTrailingSeparator(folder);
}

} // namespace

bool InitStorageLocations(const QString& storageFileName, const QString& vendorName,
                          const QString& appName, const StoragePlatform& platform) {
    // Clearing first means that an exception further down leaves GetStorageFolder on the program's
    // folder and not on a folder from an earlier call.
    StorageFolder().clear();
    const QString overrideFile =
        IncludeTrailingSeparator(GetApplicationFolder(platform)) + storageFileName;
    const QFileInfo info(overrideFile);
    const bool exists = info.exists() && !info.isDir();

    QString folder = exists ? ReadWholeFile(overrideFile) : QString();
    // Macros first: a variable's value is never searched for macros, while a macro's
    // value that holds a pair of percent signs is searched for variables.
    if (!folder.isEmpty()) {
        // Passing false keeps unknown macros in the text, so a misspelt name shows up in the
        // resulting path instead of vanishing from it.
        folder = ExpandStorageMacros(folder, vendorName, appName, false, platform);
    }
    if (!folder.isEmpty()) {
        folder = ExpandEnvironmentVariables(folder, false, platform);
    }
    if (folder.isEmpty()) {
        folder = GetApplicationFolder(platform);
    }
    StorageFolder() = IncludeTrailingSeparator(folder);
    // Tells only whether the file is there: the result is true even when it was unreadable or
    // empty and the program's folder was used.
    return exists;
}

QString GetStorageFolder() {
    return StorageFolder().isEmpty() ? GetApplicationFolder() : StorageFolder();
}

QString GetApplicationFileName(const StoragePlatform& platform) {
    return platform.ApplicationFileName();
}

QString GetApplicationFolder(const StoragePlatform& platform) {
    const QString fileName = GetApplicationFileName(platform);
    // The later of the two kinds of separator counts. In "/opt/app/prog" it is at 8, so the first
    // 9 characters, "/opt/app/", are kept; with no separator the index is -1 and the result is
    // empty.
    const qsizetype lastSeparator =
        std::max(fileName.lastIndexOf(QLatin1Char('/')), fileName.lastIndexOf(QLatin1Char('\\')));
    return fileName.left(lastSeparator + 1);
}

QString GetStorageMacroValue(const QString& macroName, const QString& vendorName,
                             const QString& appName, const StoragePlatform& platform) {
    // Without this test a missing folder would yield a relative path made of the vendor and
    // application names alone.
    const auto underVendorAndApp = [&](const QString& folder) {
        return folder.isEmpty() ? QString() : BuildFolderPath(folder, {vendorName, appName});
    };
    if (macroName == QLatin1String("#ALL#")) {
        return underVendorAndApp(GetPublicDocumentsFolder(platform));
    }
    if (macroName == QLatin1String("#USER#")) {
        return underVendorAndApp(GetUserDocumentsFolder(platform));
    }
    if (macroName == QLatin1String("#PUBLICDOCUMENTS#")) {
        return GetPublicDocumentsFolder(platform);
    }
    if (macroName == QLatin1String("#USERDOCUMENTS#")) {
        return GetUserDocumentsFolder(platform);
    }
    if (macroName == QLatin1String("#USERPROFILE#")) {
        return GetUserProfileFolder(platform);
    }
    // This value normally has no trailing separator, unlike the folder macros, so a template has
    // to write one after it.
    if (macroName == QLatin1String("#WORKINGDIR#")) {
        return platform.WorkingDirectory();
    }
    if (macroName == QLatin1String("#APPDIR#")) {
        return GetApplicationFolder(platform);
    }
    if (macroName == QLatin1String("#APPVENDOR#")) {
        return vendorName;
    }
    if (macroName == QLatin1String("#APPNAME#")) {
        return appName;
    }
    return {};
}

QString ExpandStorageMacros(const QString& storageTemplate, const QString& vendorName,
                            const QString& appName, bool removeUnknown,
                            const StoragePlatform& platform) {
    static const QString kHash = QStringLiteral("#");
    QString result = storageTemplate;
    qsizetype searchFrom = 0;
    qsizetype start = 0;
    qsizetype length = 0;
    // Each pass handles one macro and moves searchFrom past it. In "a#X#b" the macro is found with
    // start 1 and length 3, both "#" included.
    while (FindEnclosed(result, kHash, searchFrom, start, length)) {
        const QString value =
            GetStorageMacroValue(result.mid(start, length), vendorName, appName, platform);
        if (!value.isEmpty()) {
            result.replace(start, length, value);
            // Going on behind the inserted value also guarantees that the loop ends, even if a
            // vendor name contains a macro itself.
            searchFrom = start + value.size();
        } else if (removeUnknown) {
            result.remove(start, length);
            searchFrom = start;
        } else {
            // Both "#" of an unknown name are used up. In "#X#APPDIR#" the search goes on at 3,
            // where just one "#" is left, so APPDIR is not expanded.
            searchFrom = start + length;
        }
    }
    return result;
}

QString ExpandEnvironmentVariables(const QString& text, bool removeUnknown,
                                   const StoragePlatform& platform) {
    const QChar percent = QLatin1Char('%');
    QString result = text;
    qsizetype start = result.indexOf(percent);
    while (start >= 0) {
        const qsizetype stop = result.indexOf(percent, start + 1);
        // A percent sign without a partner is ordinary text, and the rest of the string is kept as
        // it is.
        if (stop < 0) {
            break;
        }
        const QString name = result.mid(start + 1, stop - start - 1);
        // "%%" encloses an empty name: the platform is not asked, and the pair is treated like an
        // unset variable.
        const QString value = name.isEmpty() ? QString() : platform.EnvironmentVariable(name);
        if (!value.isEmpty()) {
            result.replace(start, stop - start + 1, value);
            // With HOME set to "/home/u", "%HOME%/x" has start 0 and stop 5: 6 characters are
            // replaced and the search goes on at 7, behind the value.
            start = result.indexOf(percent, start + value.size());
        } else if (removeUnknown) {
            result.remove(start, stop - start + 1);
            start = result.indexOf(percent, start);
        } else {
            start = result.indexOf(percent, stop + 1);
        }
    }
    return result;
}

bool FindEnclosed(const QString& text, const QString& delimiter, qsizetype offset, qsizetype& start,
                  qsizetype& length) {
    const qsizetype first = text.indexOf(delimiter, offset);
    if (first < 0) {
        return false;
    }
    // The search starts behind the whole first delimiter so that it cannot match itself; "##" is
    // therefore a pair of length 2 with nothing inside.
    const qsizetype second = text.indexOf(delimiter, first + delimiter.size());
    if (second < 0) {
        return false;
    }
    // The two outputs are written only on success; after a false result they still hold what the
    // caller had in them.
    start = first;
    length = second + delimiter.size() - first;
    return true;
}

// An empty base adds no separator, so the result is then a relative path, or empty when all the
// parts are empty too.
QString BuildFolderPath(const QString& base, const QStringList& parts) {
    QString result = base.isEmpty() ? QString() : IncludeTrailingSeparator(base);
    for (const QString& part : parts) {
        if (!part.isEmpty()) {
            result += IncludeTrailingSeparator(part);
        }
    }
    return result;
}

QString GetPublicDocumentsFolder(const StoragePlatform& platform) {
    return ShellFolder(platform.PublicDocumentsFolder());
}

QString GetUserDocumentsFolder(const StoragePlatform& platform) {
    return ShellFolder(platform.UserDocumentsFolder());
}

QString GetUserProfileFolder(const StoragePlatform& platform) {
    return ShellFolder(platform.UserProfileFolder());
}
