#pragma once
// The options that may follow --stdout, --file NAME or --clipboard: each overrides
// saved parameters for that run only, and none is ever saved. One table drives
// their reading, their checks and their help; both the help and the refusals are
// resource strings, in the interface language.

#include "parameters/PasswordParameters.h"

#include <QList>
#include <QString>
#include <QStringList>

// One option as given: its name without the leading "--" ("length", "no-lower") and
// its value (empty for a switch).
struct CommandOption {
    QString Name;
    QString Value;

    friend bool operator==(const CommandOption&, const CommandOption&) = default;
};

// Reads the parameters that follow a command, as --name=value or --name value.
// --LANG=code and --LANG code are passed over wherever they stand (the language is
// chosen from them at start-up). Throws UsageError naming the option for an unknown
// option or parameter, a value that is missing, not allowed or outside the window's
// limits, a --site that names no domain or address, options that ask for both kinds
// of password, --site with --rules, and --clear-after without the clipboard; its message is in the
// language in effect when it is thrown.
QList<CommandOption> ParseCommandOptions(const QStringList& parameters, bool toClipboard);

// The parameters with the options applied in order (a later option wins over an
// earlier one). An option of the Characters tab asks for character passwords, one
// of the Words tab for pass phrases; --profile starts again from a saved profile
// (throws UsageError when there is none of that name); --site puts the site's name in
// the rules field, which reads it as the site's published rules; --target-bits fits the
// length or word count last (throws GenerationError when out of reach).
PasswordParameters WithCommandOptions(PasswordParameters parameters,
                                      const QList<CommandOption>& options);

// The clipboard's time for the run: the saved one, or the last --clear-after.
int ClipboardClearSecondsWith(int saved, const QList<CommandOption>& options);

// The help of the options: a title and one line per option, separated by CR LF,
// with no line break after the last.
QString CommandOptionsHelp();

// Each option as a shell completes it, in the order of the help: "--length=" for one
// that takes a value, "--lower" and "--no-lower" for a switch. Either the options of
// every command, or those of --clipboard alone.
QStringList CommandOptionSpellings(bool clipboardOnly);
