#pragma once
// What the storage locations ask of the platform: the running program's file name,
// the working directory, environment variables and the three shell folders.
// Behind an interface so that tests can stand in for the machine.

#include <QString>

class StoragePlatform {
public:
    virtual ~StoragePlatform() = default;

    virtual QString ApplicationFileName() const = 0;
    // The current working directory, without a trailing separator (except a root).
    virtual QString WorkingDirectory() const = 0;
    // The value of the named variable, empty when it is not set; names match as the platform
    // matches them.
    virtual QString EnvironmentVariable(const QString& name) const = 0;
    // The shell folders, as paths without any particular ending, or empty when the platform has
    // none.
    virtual QString PublicDocumentsFolder() const = 0;
    virtual QString UserDocumentsFolder() const = 0;
    virtual QString UserProfileFolder() const = 0;
};

// The machine the program runs on. Needs the application object for the program's file name.
const StoragePlatform& SystemStoragePlatform();
