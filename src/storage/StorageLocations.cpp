/*
 * Decides in which folder the settings live and answers for it afterwards. InitStorageLocations
 * reads a template from an override file beside the program, replaces its macros, then its
 * environment variables, and stores the result with a trailing separator; when that yields
 * nothing, the application folder takes its place. GetStorageFolder reads what was stored, so
 * initialization must come before the first use that depends on the override. The platform object
 * supplies the system's folders and variables, and an empty string stands for "no value"
 * throughout.
 */
#include "storage/StorageLocations.h"

#include "files/OutsideFile.h"
#include "files/PathLimits.h"
#include "files/SystemError.h"
#include "storage/ReferenceExpansion.h"
#include "text/FileNames.h"
#include "text/Paths.h"
#include "text/Warnings.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <optional>

namespace {

// Written once by InitStorageLocations at start-up, read afterwards.
QString& StorageFolder() {
    // A local static is built on first use, so it is ready even for a caller that runs during
    // static initialization.
    static QString folder;
    return folder;
}

QString ReadWholeFile(const QString& fileName) {
    try {
        return QString::fromUtf8(ReadOutsideFile(fileName, kMaximalSettingsFileSize));
    } catch (const FileReadError& error) {
        Warn(error.Message() + QStringLiteral("; the settings stay beside the program."));
        // Empty text sends InitStorageLocations to the application folder, just as an empty
        // override file does.
        return {};
    }
}

constexpr QChar kMacroDelimiter = u'#';
constexpr QChar kVariableDelimiter = u'%';

ReferenceValue MacroValues(const QString& vendorName, const QString& appName,
                           const StoragePlatform& platform) {
    // The arguments are captured by reference, so the returned function must not outlive them. The
    // callers here pass it straight to ExpandReferences and do not keep it.
    return [&vendorName, &appName, &platform](QStringView macro) {
        return GetStorageMacroValue(macro.toString(), vendorName, appName, platform);
    };
}

ReferenceValue VariableValues(const StoragePlatform& platform) {
    return [&platform](QStringView reference) {
        // The reference comes with both delimiters, so it has at least two characters: "%HOME%"
        // has six, and the four from index 1 are the name. "%%" has an empty name and is not
        // looked up; it counts as a reference without a value.
        const QStringView name = reference.sliced(1, reference.size() - 2);
        return name.isEmpty() ? QString() : platform.EnvironmentVariable(name.toString());
    };
}

// The folder the template names, or nothing (with a warning naming the override
// file) when it is longer than any path the system takes: expanding on would only
// cost memory, and every read and write there would be refused.
QString ExpandFolderTemplate(const QString& overrideFile, const QString& storageTemplate,
                             const QString& vendorName, const QString& appName,
                             const StoragePlatform& platform) {
    // Macros first: a variable's value is never searched for macros, while a macro's
    // value that holds a pair of percent signs is searched for variables.
    std::optional<QString> folder =
        ExpandReferences(storageTemplate, kMacroDelimiter,
                         MacroValues(vendorName, appName, platform), false, kMaximalPathBytes);
    if (folder) {
        folder = ExpandReferences(*folder, kVariableDelimiter, VariableValues(platform), false,
                                  kMaximalPathBytes);
    }
    // The expansion limits UTF-16 units while a path is limited in bytes, and a character outside
    // ASCII can take more bytes than units. A result that passed both expansions can therefore
    // still be too long here.
    if (!folder || FileNameToBytes(*folder).size() > kMaximalPathBytes) {
        Warn(QStringLiteral("Cannot use \"%1\": %2; the settings stay beside the program.")
                 .arg(PrintableFileName(overrideFile), SystemErrorText(ENAMETOOLONG)));
        return {};
    }
    return *folder;
}

QString ShellFolder(const QString& folder) {
    // An empty folder has to stay empty: the macro lookup and ExpandReferences both take emptiness
    // to mean that there is no value.
    return folder.isEmpty() ? QString() : IncludeTrailingSeparator(folder);
}

} // namespace

bool InitStorageLocations(const QString& storageFileName, const QString& vendorName,
                          const QString& appName, const StoragePlatform& platform) {
    // A repeated call starts without the earlier folder; until the new one is stored,
    // GetStorageFolder answers with the application folder.
    StorageFolder().clear();
    const QString overrideFile =
        IncludeTrailingSeparator(GetApplicationFolder(platform)) + storageFileName;
    const QFileInfo info(overrideFile);
    const bool exists = info.exists() && !info.isDir();

    QString folder = exists ? ReadWholeFile(overrideFile) : QString();
    if (!folder.isEmpty()) {
        folder = ExpandFolderTemplate(overrideFile, folder, vendorName, appName, platform);
    }
    if (folder.isEmpty()) {
        folder = GetApplicationFolder(platform);
    }
    StorageFolder() = IncludeTrailingSeparator(folder);
    // Tells that the override file is there, not that it was used: the result is also true when
    // the file was empty, could not be read or named too long a path.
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
    const qsizetype lastSeparator =
        std::max(fileName.lastIndexOf(QLatin1Char('/')), fileName.lastIndexOf(QLatin1Char('\\')));
    // The separator stays in the result: in "/opt/app/bin" the last one is at 8, and the first 9
    // characters are "/opt/app/". Without a separator the index is -1 and the folder is empty.
    return fileName.left(lastSeparator + 1);
}

QString GetStorageMacroValue(const QString& macroName, const QString& vendorName,
                             const QString& appName, const StoragePlatform& platform) {
    // Without this test a missing documents folder would give the relative path "vendor/app/",
    // which would depend on the working directory.
    const auto underVendorAndApp = [&](const QString& folder) {
        return folder.isEmpty() ? QString() : BuildFolderPath(folder, {vendorName, appName});
    };
    // Macro names are compared exactly, case and delimiters included, so "#all#" is unknown.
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
    // An unknown macro looks the same as a known one without a value; the caller's removeUnknown
    // decides whether either is deleted or left as written.
    return {};
}

QString ExpandStorageMacros(const QString& storageTemplate, const QString& vendorName,
                            const QString& appName, bool removeUnknown,
                            const StoragePlatform& platform) {
    // Without a length given, the limit is the largest qsizetype, which no text in memory exceeds,
    // so there is a result to dereference. Passing a limit here would need a check first.
    return *ExpandReferences(storageTemplate, kMacroDelimiter,
                             MacroValues(vendorName, appName, platform), removeUnknown);
}

QString ExpandEnvironmentVariables(const QString& text, bool removeUnknown,
                                   const StoragePlatform& platform) {
    return *ExpandReferences(text, kVariableDelimiter, VariableValues(platform), removeUnknown);
}

// Finds the first pair of delimiters from offset on; start and length cover both and are set only
// on success. In "a#B#c" with "#" and offset 0, start is 1 and length is 3.
bool FindEnclosed(const QString& text, const QString& delimiter, qsizetype offset, qsizetype& start,
                  qsizetype& length) {
    const qsizetype first = text.indexOf(delimiter, offset);
    if (first < 0) {
        return false;
    }
    const qsizetype second = text.indexOf(delimiter, first + delimiter.size());
    if (second < 0) {
        return false;
    }
    start = first;
    length = second + delimiter.size() - first;
    return true;
}

QString BuildFolderPath(const QString& base, const QStringList& parts) {
    // An empty base gives a relative path. Empty parts are skipped, so a missing vendor name adds
    // no separator of its own: "/data" with "" and "App" becomes "/data/App/" where the separator
    // is "/".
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
