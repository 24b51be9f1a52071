#pragma once
// The exit statuses of a run, and the error that asks for the usage status: main
// alone turns what a run reports into a status.

#include "text/UserError.h"

enum class ExitStatus : int {
    Success = 0,
    // Generation refused, an output that could not be written, or any other error.
    Failure = 1,
    // The command line is incomplete, or the run needs what this machine lacks
    // (a display, the window library).
    Usage = 2,
};

// A command line that cannot be run as given, or a run that needs what this
// machine lacks.
class UsageError : public UserError {
public:
    using UserError::UserError;
};
