/*
 * Maps each profile name to one file in a folder below the storage folder, and lists, loads, saves
 * and deletes those files. A name is checked before it becomes part of a path; loading and
 * deleting also need the file to exist, while saving does not. The folder is worked out afresh on
 * each call from GetStorageFolder, so InitStorageLocations has to run first for an override to
 * apply here. Nothing is cached, so a listing reads the files again.
 */
#include "storage/Profiles.h"

#include "files/OutsideFile.h"
#include "files/SafeFile.h"
#include "storage/StorageLocations.h"
#include "storage/uSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

const QString kProfileSuffix = QStringLiteral(".ini");

QString ProfileFile(const QString& name) {
    return ProfilesFolder() + name + kProfileSuffix;
}

// A profile chooses the passwords as Settings.ini does, and is read under its rule.
QByteArray ReadProfileFile(const QString& fileName) {
    return ReadOutsideFileWithStatus(fileName, kMaximalSettingsFileSize, Writers::CallerOrRoot)
        .Bytes;
}

bool IsReadable(const QString& fileName) {
    try {
        ReadProfileFile(fileName);
        return true;
    } catch (const FileReadError&) {
        return false;
    }
}

// The names there, or that there are none, for a message.
QString NamesThere() {
    const QStringList names = ProfileNames();
    return names.isEmpty()
               ? QStringLiteral("there are no profiles")
               : QStringLiteral("the profiles are: ") + names.join(QStringLiteral(", "));
}

// The name is checked first, so a name with a separator never reaches the file system. A directory
// called NAME.ini does not count as a profile.
void CheckExists(const QString& name) {
    CheckProfileName(name);
    if (!QFileInfo(ProfileFile(name)).isFile()) {
        throw ProfileError(
            QStringLiteral("there is no profile \"%1\"; %2.").arg(name, NamesThere()));
    }
}

} // namespace

QString ProfilesFolder() {
    return GetStorageFolder() + QStringLiteral("Profiles") + QDir::separator();
}

QStringList ProfileNames() {
    QStringList names;
    const QDir folder(ProfilesFolder());
    for (const QFileInfo& file :
         folder.entryInfoList({QLatin1Char('*') + kProfileSuffix}, QDir::Files, QDir::Name)) {
        // Only the last suffix goes: "work.v2.ini" gives "work.v2", which ProfileFile turns back
        // into the same file name.
        const QString name = file.completeBaseName();
        try {
            CheckProfileName(name);
        } catch (const ProfileError&) {
            continue; // a file no profile could have been saved as is no profile
        }
        // Only what LoadProfile would load, so that a listed name is never refused.
        if (IsReadable(file.filePath())) {
            names.append(name);
        }
    }
    return names;
}

void CheckProfileName(const QString& name) {
    const bool hasControl = std::any_of(name.begin(), name.end(), [](QChar character) {
        return character.category() == QChar::Other_Control;
    });
    // Both separators are refused on every platform, so "a\b" is no name on Unix either; "../x"
    // already fails on its leading dot.
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')) || name.contains(QLatin1Char('/')) ||
        name.contains(QLatin1Char('\\')) || hasControl) {
        throw ProfileError(QStringLiteral("\"%1\" cannot name a profile: a name is not empty and "
                                          "holds no path separator, leading dot or control "
                                          "character.")
                               .arg(name));
    }
}

PasswordParameters LoadProfile(const QString& name) {
    CheckExists(name);
    // Only a ForeignFileError is reworded as a ProfileError; another read failure, such as a file
    // that vanished after the check, reaches the caller as it is.
    try {
        return ReadParameterValues(ReadProfileFile(ProfileFile(name)));
    } catch (const ForeignFileError& error) {
        throw ProfileError(error.Message() + QStringLiteral("; the profile is not used."));
    }
}

void SaveProfile(const QString& name, const PasswordParameters& parameters) {
    CheckProfileName(name);
    WriteFileSafely(ProfileFile(name), WriteParameterValues(parameters),
                    {.CreateFolder = true, .OwnerOnly = false});
}

void DeleteProfile(const QString& name) {
    CheckExists(name);
    QFile file(ProfileFile(name));
    if (!file.remove()) {
        throw ProfileError(QStringLiteral("the profile \"%1\" cannot be removed: %2")
                               .arg(name, file.errorString()));
    }
}
