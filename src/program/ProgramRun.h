#pragma once
// One run of the program from its command line: the standard streams made safe, the
// command read (a refused one is reported in the interface language), the subsystems
// brought up, the window, a clipboard helper or the command performed, the settings
// written back after a run that did what it was asked, and the exit status chosen.
// main only calls RunProgram.

#include "command/ExitStatus.h"

#include <QString>
#include <functional>
#include <iosfwd>

// Reports a message on err as "brindle: message", its control characters escaped.
void ReportTo(std::ostream& err, const QString& message);

// Runs the action; an error it throws is reported on err and chooses the status: 2 for
// a UsageError, 1 for any other (out of memory included). Nothing escapes.
ExitStatus RunReported(std::ostream& err, const std::function<ExitStatus()>& run);

// The whole run; argc must outlive the application object the run makes.
ExitStatus RunProgram(int& argc, char* argv[]);
