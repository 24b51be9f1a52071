#pragma once
// One batch of passwords from a parameter record: the single path that both the
// main window and the command line take.

#include "generator/PasswordParameters.h"
#include "generator/TPwdGen.h"
#include "generator/TPwdGenCharacters.h"
#include "text/UserError.h"

#include <QStringList>
#include <memory>

class RandomSource;

// A request that cannot be served (no usable characters, no word list); the
// message is the user's text, in the interface language.
class GenerationError : public UserError {
public:
    using UserError::UserError;
};

// The character set a batch with these parameters draws from.
QString CharacterSetOf(const PasswordParameters& parameters);

// The entries of the word list the parameters name (trimmed, then resolved as a
// list name or a file name), read through a cache that rereads the file only when
// its path, size or modification time changed. Throws GenerationError when no list
// is named, the file does not exist or holds no entry, WordListError when it
// cannot be read.
QStringList WordListOf(const PasswordParameters& parameters);

// A fresh generator configured from the parameters, which must be within the
// window's limits. Throws GenerationError for a request that cannot yield
// passwords, and WordListError for a list that cannot be read.
std::unique_ptr<TPwdGen> BuildPasswordGenerator(const PasswordParameters& parameters,
                                                RandomSource& source);

// Count passwords from a generator, separated by CR LF, with every trailing
// character below code 33 trimmed from the end of the whole text, as UTF-8.
QByteArray GeneratePasswordListUtf8(TPwdGen& generator, int count);
// The same list as text.
QString GeneratePasswordList(TPwdGen& generator, int count);

// The whole batch as UTF-8 (the encoding of the files, the clipboard and the
// terminal): the parameters brought within the window's limits, a generator built
// from them and the list of NumberOfPasswords passwords. Throws as
// BuildPasswordGenerator does, and RandomSourceError when the source fails.
QByteArray GeneratePasswordBatch(const PasswordParameters& parameters, RandomSource& source);
