// The options of a run, as parameters separated by NUL bytes after --stdout: any list
// is either refused with a usage error or read into parameters within the window's
// limits, whose strength is a finite number of bits no greater than that of uniform
// draws from the distinct members.

#include "FuzzCheck.h"
#include "command/ExitStatus.h"
#include "command/uConfig.h"
#include "generator/PasswordBatch.h"
#include "generator/PasswordStrength.h"
#include "parameters/WindowLimits.h"
#include "storage/uSettings.h"
#include "text/CodePoints.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <set>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QStringList parameters{QStringLiteral("--stdout")};
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const QByteArray& parameter : bytes.split('\0')) {
        parameters.append(QString::fromUtf8(parameter));
    }
    Command command;
    try {
        command = ParseCommandLine(parameters);
    } catch (const UsageError&) {
        return 0;
    }
    TSettings defaults;
    defaults.ResetDefaults();
    PasswordParameters run;
    try {
        run = WithCommandOptions(defaults, command.Options);
    } catch (const UserError&) {
        return 0; // no such profile, or a strength out of reach
    }
    const int clearAfter = ClipboardClearSecondsWith(0, command.Options);
    FUZZ_CHECK(clearAfter >= 0 && clearAfter <= 3600);
    const PasswordParameters bounded = WithinWindowLimits(run);
    FUZZ_CHECK(bounded.PasswordLength == run.PasswordLength);
    FUZZ_CHECK(bounded.NumberOfPasswords == run.NumberOfPasswords);
    FUZZ_CHECK(bounded.NumberOfWords == run.NumberOfWords);
    FUZZ_CHECK(bounded.WordCase == run.WordCase);
    if (run.GeneratorType == gtCharacters) {
        // No distribution of the kept characters holds more than all of them uniform.
        const QString set = CharacterSetOf(run);
        const std::u32string members = ToCodePoints(set);
        const auto distinct =
            static_cast<double>(std::set<char32_t>(members.begin(), members.end()).size());
        const double bits = CharacterPasswordBits(run, set);
        FUZZ_CHECK(std::isfinite(bits) && bits >= 0);
        FUZZ_CHECK(distinct == 0 || bits <= run.PasswordLength * std::log2(distinct) + 1e-6);
    }
    return 0;
}
