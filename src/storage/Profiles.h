#pragma once
// Named profiles: sets of generation parameters kept as Profiles/NAME.ini in the
// settings folder, in the format of Settings.ini, holding the generation keys only.

#include "parameters/PasswordParameters.h"
#include "text/UserError.h"

#include <QStringList>

// A profile name that cannot be a file of its own, or a profile that does not exist.
class ProfileError final : public UserError {
public:
    using UserError::UserError;
};

// The folder of the profiles, with a trailing separator.
QString ProfilesFolder();
// The names of the profiles there that LoadProfile would load, sorted.
QStringList ProfileNames();
// Throws ProfileError for a name that is empty or holds a path separator, a leading
// dot or a control character.
void CheckProfileName(const QString& name);
// The profile's parameters; a key it does not hold takes its default. Throws
// ProfileError naming the profiles there when there is no such profile or naming
// the reason when another user could have written it, and FileReadError when it
// cannot be read.
PasswordParameters LoadProfile(const QString& name);
// Writes the profile, replacing one of that name; throws FileWriteError.
void SaveProfile(const QString& name, const PasswordParameters& parameters);
// Throws ProfileError when there is no such profile or it cannot be removed.
void DeleteProfile(const QString& name);
