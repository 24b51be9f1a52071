#pragma once
// Where the program's files live: its own folder (base of Languages and Words)
// and the settings folder, which an optional Storage.ini beside the executable can
// move. Its whole content is one folder template with macros ("#APPDIR#",
// "#USERDOCUMENTS#", ...) and environment references ("%HOME%").
//
// Both "/" and "\" count as separators where one is looked for; the separator
// added is the native one.

#include "storage/StoragePlatform.h"

#include <QString>
#include <QStringList>

// Fixes the settings folder for the run from the override file beside the
// executable. Returns whether that file exists.
bool InitStorageLocations(const QString& storageFileName, const QString& vendorName,
                          const QString& appName,
                          const StoragePlatform& platform = SystemStoragePlatform());

// The settings folder, ending with a separator; the program's folder until
// InitStorageLocations has run.
QString GetStorageFolder();

// The folder of GetApplicationFileName, up to and including its last separator.
QString GetApplicationFolder(const StoragePlatform& platform = SystemStoragePlatform());
QString GetApplicationFileName(const StoragePlatform& platform = SystemStoragePlatform());

// The value of one macro (both "#" included, matched exactly), or empty for any other name.
QString GetStorageMacroValue(const QString& macroName, const QString& vendorName,
                             const QString& appName,
                             const StoragePlatform& platform = SystemStoragePlatform());

// Replaces the macros in a template. An unknown name, or one whose value is empty,
// is deleted when removeUnknown is set and otherwise left as written. Inserted
// values are never searched again.
QString ExpandStorageMacros(const QString& storageTemplate, const QString& vendorName,
                            const QString& appName, bool removeUnknown,
                            const StoragePlatform& platform = SystemStoragePlatform());

// Replaces "%NAME%" references by the variables' values. A variable that is unset
// or empty is deleted when removeUnknown is set and otherwise left as written.
QString ExpandEnvironmentVariables(const QString& text, bool removeUnknown,
                                   const StoragePlatform& platform = SystemStoragePlatform());

// Finds the next pair of delimiters at or after the 0-based offset: start is the
// first delimiter's index, length runs through the second.
bool FindEnclosed(const QString& text, const QString& delimiter, qsizetype offset, qsizetype& start,
                  qsizetype& length);

// The base folder followed by each non-empty part, each ending with a separator.
QString BuildFolderPath(const QString& base, const QStringList& parts);

// The shell folders, each with a trailing separator, or empty.
QString GetPublicDocumentsFolder(const StoragePlatform& platform = SystemStoragePlatform());
QString GetUserDocumentsFolder(const StoragePlatform& platform = SystemStoragePlatform());
QString GetUserProfileFolder(const StoragePlatform& platform = SystemStoragePlatform());
