#pragma once
// One batch of passwords from a set of parameters: the single path that both the
// main window and the command line take.

#include "TPasswordParameters.h"
#include "TPwdGen.h"
#include "text/TUserError.h"

#include <memory>

class RandomSource;
class TPwdGenCharacters;

// A request that cannot be served (no usable characters, no word list); the
// message is the user's text, in the interface language.
class GenerationError : public TUserError {
public:
    using TUserError::TUserError;
};

// A fresh generator configured from the parameters, or nullptr for a generator
// type that is neither characters nor words. Throws GenerationError for a request
// that cannot yield passwords, and WordListError for a list that cannot be read.
std::unique_ptr<TPwdGen> BuildPasswordGenerator(const TPasswordParameters& parameters,
                                                RandomSource& source);

// Sets every property of a character generator from the parameters.
void ConfigureCharacterGenerator(TPwdGenCharacters& generator,
                                 const TPasswordParameters& parameters);

// Count passwords from a prepared generator, separated by CR LF, with every
// trailing character below code 33 trimmed from the end of the whole text.
QString GeneratePasswordList(TPwdGen& generator, int count);
