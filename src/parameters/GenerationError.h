#pragma once
// The error of a request that cannot be served, thrown wherever parameters are
// turned into passwords or into a strength.

#include "text/UserError.h"

// A request that cannot be served (no usable characters, no word list); the
// message is the user's text, in the interface language.
class GenerationError : public UserError {
public:
    using UserError::UserError;
};
