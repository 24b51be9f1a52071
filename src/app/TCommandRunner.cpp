/*
 * Carries out one parsed command and turns its outcome into an exit status. The three generating
 * commands share one path: fetch the parameters, build a generator, make the whole batch as text,
 * and only then hand it to the file, the stream or the clipboard. A refused generation is reported
 * where it is caught, so the callers just return the failure status.
 */
#include "TCommandRunner.h"

#include "generator/uPasswordBatch.h"
#include "storage/uPasswordFile.h"
#include "text/TUserError.h"

#include <ostream>

// The two streams are kept as references and must outlive the runner; the three callbacks are
// moved in and owned.
TCommandRunner::TCommandRunner(ParametersProvider parameters, RandomSourceProvider randomSource,
                               std::ostream& out, std::ostream& err, ClipboardPublisher clipboard)
    : m_parameters(std::move(parameters)), m_randomSource(std::move(randomSource)), m_out(out),
      m_err(err), m_clipboard(std::move(clipboard)) {}

int TCommandRunner::Run(const TCommand& command) {
    switch (command.Kind) {
    case TCommandKind::File:
        return GenerateToFile(command.FileName);
    case TCommandKind::Stdout:
        return GenerateToStdout();
    case TCommandKind::Clipboard:
        return GenerateToClipboard();
    case TCommandKind::Help:
        // The usage text may hold CRLF line ends, while the output stream gets plain LF.
        Print(GetCommandLineUsage().replace(QStringLiteral("\r\n"), QStringLiteral("\n")) +
              QLatin1Char('\n'));
        return kSuccess;
    case TCommandKind::Version:
        Print(QStringLiteral("Brindle %1\n").arg(GetAppVersionText()));
        return kSuccess;
    case TCommandKind::Interactive:
        break; // not a command: nothing to perform here
    }
    return kSuccess;
}

int TCommandRunner::GenerateToFile(const std::optional<QString>& fileName) {
    // Checked before anything is generated: a missing name is a usage error, not a failed run.
    if (!fileName || fileName->isEmpty()) {
        PrintError(QStringLiteral("--file needs the name of the file to write."));
        return kUsage;
    }
    // The batch is complete before the file is touched, so a refused generation leaves an existing
    // file as it was.
    const std::optional<QString> batch = GenerateBatch();
    if (!batch) {
        return kFailure;
    }
    try {
        WritePasswordFile(*fileName, *batch);
    } catch (const FileWriteError& error) {
        PrintError(error.Message());
        return kFailure;
    }
    return kSuccess;
}

int TCommandRunner::GenerateToStdout() {
    const std::optional<QString> batch = GenerateBatch();
    if (!batch) {
        return kFailure;
    }
    // An empty batch prints nothing at all, not even the closing newline.
    if (!batch->isEmpty()) {
        // Works on a copy, since replace changes the string in place and the batch is const.
        Print(QString(*batch).replace(QStringLiteral("\r\n"), QStringLiteral("\n")) +
              QLatin1Char('\n'));
    }
    // Flushed before the stream is tested, so that a write error still waiting in the buffer, such
    // as a full disk, gives the failure status.
    m_out.flush();
    return m_out ? kSuccess : kFailure;
}

int TCommandRunner::GenerateToClipboard() {
    if (!m_clipboard) {
        PrintError(QStringLiteral("the clipboard is not available to this run."));
        return kFailure;
    }
    const std::optional<QString> batch = GenerateBatch();
    if (!batch) {
        return kFailure;
    }
    try {
        m_clipboard(*batch);
    } catch (const TUserError& error) {
        PrintError(error.Message());
        return kFailure;
    }
    return kSuccess;
}

// Both providers are called inside the try, so their exceptions are reported like those of the
// generator.
std::optional<QString> TCommandRunner::GenerateBatch() {
    try {
        const TPasswordParameters parameters = WithinWindowLimits(m_parameters());
        const auto generator = BuildPasswordGenerator(parameters, m_randomSource());
        if (!generator) {
            // No generator gives an empty batch, which is a value and not a refusal; nullopt alone
            // means failure.
            return QString();
        }
        return GeneratePasswordList(*generator, parameters.NumberOfPasswords);
    } catch (const std::exception& error) {
        PrintError(QString::fromUtf8(error.what()));
        return std::nullopt;
    }
}

void TCommandRunner::Print(const QString& text) {
    m_out << text.toStdString();
}

void TCommandRunner::PrintError(const QString& message) {
    m_err << "brindle: " << message.toStdString() << '\n';
    m_err.flush();
}
