#pragma once
// Performs the command-line commands that need no window: one batch from the
// saved parameters into a file or onto standard output, the help and the version.
// It never waits for a person: errors go to the error stream with a non-zero status.

#include "generator/TPasswordParameters.h"
#include "uConfig.h"

#include <functional>
#include <iosfwd>

class RandomSource;

class TCommandRunner final {
public:
    // Exit statuses of a command run.
    static constexpr int kSuccess = 0;
    static constexpr int kFailure = 1; // generation refused, or the output could not be written
    static constexpr int kUsage = 2;   // the command line itself is incomplete

    using ParametersProvider = std::function<TPasswordParameters()>;
    using RandomSourceProvider = std::function<RandomSource&()>;
    // Puts a batch on the clipboard; throws TUserError when it cannot.
    using ClipboardPublisher = std::function<void(const QString&)>;

    TCommandRunner(ParametersProvider parameters, RandomSourceProvider randomSource,
                   std::ostream& out, std::ostream& err, ClipboardPublisher clipboard = {});

    int Run(const TCommand& command);

private:
    int GenerateToFile(const std::optional<QString>& fileName);
    int GenerateToStdout();
    int GenerateToClipboard();
    // The batch as the list would hold it; nothing when generation was refused (reported).
    std::optional<QString> GenerateBatch();
    void Print(const QString& text);
    void PrintError(const QString& message);

    ParametersProvider m_parameters;
    RandomSourceProvider m_randomSource;
    std::ostream& m_out;
    std::ostream& m_err;
    ClipboardPublisher m_clipboard;
};
