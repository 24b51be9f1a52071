#pragma once
// A stand-in for the machine: program file name, working directory, environment
// and shell folders as a test sets them.

#include "storage/StorageLocations.h"
#include "storage/StoragePlatform.h"

#include <QHash>

class FakeStoragePlatform final : public StoragePlatform {
public:
    QString applicationFileName = QStringLiteral("/opt/brindle/brindle");
    QString workingDirectory = QStringLiteral("/home/user/work");
    QHash<QString, QString> environment;
    QString publicDocuments;
    QString userDocuments = QStringLiteral("/home/user/Documents");
    QString userProfile = QStringLiteral("/home/user");

    QString ApplicationFileName() const override { return applicationFileName; }
    QString WorkingDirectory() const override { return workingDirectory; }
    QString EnvironmentVariable(const QString& name) const override {
        return environment.value(name);
    }
    QString PublicDocumentsFolder() const override { return publicDocuments; }
    QString UserDocumentsFolder() const override { return userDocuments; }
    QString UserProfileFolder() const override { return userProfile; }
};

// Makes the folder the settings folder of the process, as a program beside no
// Storage.ini there would find it.
inline void UseAsSettingsFolder(const QString& folder) {
    FakeStoragePlatform platform;
    platform.applicationFileName = folder + QStringLiteral("/brindle");
    InitStorageLocations(QStringLiteral("Storage.ini"), QStringLiteral("Kelvane"),
                         QStringLiteral("Brindle"), platform);
}
