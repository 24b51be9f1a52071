#pragma once
// Performs the command-line commands: one batch from the saved parameters, with the
// command's options applied to its own copy of them, into a file, onto standard
// output, as a QR code or onto the clipboard, the help and the version. It never waits for a
// person and chooses no exit status: what goes wrong is thrown, for main to report.

#include "command/uConfig.h"
#include "parameters/PasswordParameters.h"

#include <functional>
#include <iosfwd>

class RandomSource;

class CommandRunner final {
public:
    using RandomSourceProvider = std::function<RandomSource&()>;
    // Puts a batch on the clipboard, to be cleared after the given seconds if it still
    // holds the batch then (0: never); throws UserError when it cannot.
    using ClipboardPublisher = std::function<void(const QString& text, int clearAfterSeconds)>;

    // clipboardClearSeconds: the saved time after which a clipboard batch is cleared.
    CommandRunner(PasswordParameters parameters, RandomSourceProvider randomSource,
                  std::ostream& out, ClipboardPublisher clipboard = {},
                  int clipboardClearSeconds = 0);

    // Throws UsageError for an incomplete command line, UserError for a refused
    // generation or an output that could not be written.
    void Run(const Command& command);

private:
    void GenerateToFile(const std::optional<QString>& fileName, const PasswordParameters& run);
    void GenerateToStdout(const PasswordParameters& run);
    void GenerateToClipboard(const PasswordParameters& run, int clearAfterSeconds);
    void PrintQrCode(PasswordParameters run);
    void PrintStrength(const PasswordParameters& run);
    void PrintProfiles();
    void PrintSites();
    QByteArray GenerateBatch(const PasswordParameters& run);
    void Print(const QString& text);
    void Print(const QByteArray& bytes);

    PasswordParameters m_parameters; // a copy: the options of a run never reach the settings
    RandomSourceProvider m_randomSource;
    std::ostream& m_out;
    ClipboardPublisher m_clipboard;
    int m_clipboardClearSeconds;
};
