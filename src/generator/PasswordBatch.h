#pragma once
// One batch of passwords from a parameter record: the single path that both the
// main window and the command line take.

#include "generator/TPwdGen.h"
#include "generator/TPwdGenCharacters.h"
#include "parameters/GenerationError.h"
#include "parameters/PasswordParameters.h"

#include <QStringList>
#include <memory>

class RandomSource;

// The character set a batch with these parameters draws from.
QString CharacterSetOf(const PasswordParameters& parameters);

// The entries of the word list the parameters name (trimmed, then resolved as a
// list name or a file name), read through a cache that rereads the file only when
// its path, device, inode, size, modification or change time, or readability changed. Throws
// GenerationError when no list is named, the file does not exist or holds no entry, WordListError
// when it cannot be read.
QStringList WordListOf(const PasswordParameters& parameters);

// A fresh generator configured from the parameters, which must be within the
// window's limits. Throws GenerationError for a request that cannot yield
// passwords, and WordListError for a list that cannot be read.
std::unique_ptr<TPwdGen> BuildPasswordGenerator(const PasswordParameters& parameters,
                                                RandomSource& source);

// The largest batch made, in UTF-8 bytes: far above any real need (1000 passwords
// of 1000 four-byte characters take under 4 MiB), and what keeps a huge custom
// format or a list of huge words from exhausting memory and time.
inline constexpr qint64 kMaximalBatchBytes = 64 * 1024 * 1024;

// The most UTF-8 bytes one password from the generator, built from the same
// parameters, can take.
qint64 LargestPasswordBytes(const PasswordParameters& parameters, TPwdGen& generator);

// Count passwords from a generator, separated by CR LF, with every trailing
// character below code 33 trimmed from the end of the whole text, as UTF-8.
QByteArray GeneratePasswordListUtf8(TPwdGen& generator, int count);
// The same list as text.
QString GeneratePasswordList(TPwdGen& generator, int count);

// The whole batch as UTF-8 (the encoding of the files, the clipboard and the
// terminal): the parameters brought within the window's limits, a generator built
// from them and the list of NumberOfPasswords passwords. Throws as
// BuildPasswordGenerator does, GenerationError before anything is drawn when the
// batch could exceed kMaximalBatchBytes, and RandomSourceError when the source fails.
QByteArray GeneratePasswordBatch(const PasswordParameters& parameters, RandomSource& source);
