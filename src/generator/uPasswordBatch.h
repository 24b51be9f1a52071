#pragma once
// One batch of passwords from a set of parameters: the single path that both the
// main window and the command line take.

#include "TPasswordParameters.h"
#include "TPwdGen.h"

#include <memory>
#include <stdexcept>

class RandomSource;

// A request that cannot be served (no usable characters, no word list); the
// message is the user's text, in the interface language.
class GenerationError : public std::runtime_error {
public:
    explicit GenerationError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromUtf8(what()); }
};

// A fresh generator configured from the parameters, or nullptr for a generator
// type that is neither characters nor words. Throws GenerationError for a request
// that cannot yield passwords.
std::unique_ptr<TPwdGen> BuildPasswordGenerator(const TPasswordParameters& parameters,
                                                RandomSource& source);

// Count passwords from a prepared generator, separated by CR LF, with every
// trailing character below code 33 trimmed from the end of the whole text.
QString GeneratePasswordList(TPwdGen& generator, int count);
