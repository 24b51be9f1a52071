#include "command/CommandRunner.h"

#include "command/ExitStatus.h"
#include "files/SystemError.h"
#include "generator/PasswordBatch.h"
#include "generator/PasswordStrength.h"
#include "i18n/ResourceStrings.h"
#include "parameters/WindowLimits.h"
#include "qr/HalfBlocks.h"
#include "siterules/RulesField.h"
#include "siterules/SiteCatalogue.h"
#include "siterules/SiteRulesSetup.h"
#include "storage/PasswordFile.h"
#include "storage/Profiles.h"
#include "text/Escape.h"
#include "text/Warnings.h"

#include <cerrno>
#include <ostream>

namespace {

QString WithLineFeeds(QString text) {
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QByteArray WithLineFeeds(QByteArray bytes) {
    return bytes.replace("\r\n", "\n");
}

bool MakesPasswords(CommandKind kind) {
    return kind == CommandKind::File || kind == CommandKind::Stdout ||
           kind == CommandKind::Clipboard || kind == CommandKind::Strength;
}

} // namespace

CommandRunner::CommandRunner(PasswordParameters parameters, RandomSourceProvider randomSource,
                             std::ostream& out, ClipboardPublisher clipboard,
                             int clipboardClearSeconds)
    : m_parameters(std::move(parameters)), m_randomSource(std::move(randomSource)), m_out(out),
      m_clipboard(std::move(clipboard)), m_clipboardClearSeconds(clipboardClearSeconds) {}

void CommandRunner::Run(const Command& command) {
    const PasswordParameters run = WithCommandOptions(m_parameters, command.Options);
    if (MakesPasswords(command.Kind)) {
        // Passwords the user must type: what the rules were not allowed to add is said.
        const QString ignored = IgnoredCharactersNotice(run);
        if (!ignored.isEmpty()) {
            Warn(ignored);
        }
        // A site without published rules is served all the same, and told so.
        const RulesField field = ReadRulesField(run.PasswordRules);
        if (run.GeneratorType != gtWords && field.Kind == RulesFieldKind::UnlistedSite) {
            Warn(FormatResourceText(rsSiteNotListed, {field.Site}));
        }
    }
    switch (command.Kind) {
    case CommandKind::File:
        GenerateToFile(command.FileName, run);
        break;
    case CommandKind::Stdout:
        GenerateToStdout(run);
        break;
    case CommandKind::Clipboard:
        GenerateToClipboard(run,
                            ClipboardClearSecondsWith(m_clipboardClearSeconds, command.Options));
        break;
    case CommandKind::QrCode:
        PrintQrCode(run);
        break;
    case CommandKind::Strength:
        PrintStrength(run);
        break;
    case CommandKind::Profiles:
        PrintProfiles();
        break;
    case CommandKind::Sites:
        PrintSites();
        break;
    case CommandKind::Help:
        Print(WithLineFeeds(HelpOfAllCommands()) + QLatin1Char('\n'));
        break;
    case CommandKind::Version:
        Print(QStringLiteral("Brindle %1\n").arg(GetAppVersionText()));
        break;
    case CommandKind::Interactive:
    case CommandKind::ServeClipboard:
        break; // the window library's runs, not commands of this runner
    }
}

void CommandRunner::GenerateToFile(const std::optional<QString>& fileName,
                                   const PasswordParameters& run) {
    if (!fileName || fileName->isEmpty()) {
        throw UsageError(ResourceText(rsUsageFileNameMissing));
    }
    WritePasswordFile(*fileName, GenerateBatch(run));
}

void CommandRunner::GenerateToStdout(const PasswordParameters& run) {
    const QByteArray batch = GenerateBatch(run);
    if (!batch.isEmpty()) {
        Print(WithLineFeeds(batch) + '\n');
    }
}

void CommandRunner::GenerateToClipboard(const PasswordParameters& run, int clearAfterSeconds) {
    if (!m_clipboard) {
        throw UserError(QStringLiteral("the clipboard is not available to this run."));
    }
    m_clipboard(QString::fromUtf8(GenerateBatch(run)), clearAfterSeconds);
}

void CommandRunner::PrintQrCode(PasswordParameters run) {
    // One code holds one password, whatever the saved count or --count asks.
    run.NumberOfPasswords = 1;
    const QByteArray password = GenerateBatch(run);
    Print(HalfBlockText(QrCode::Of(password)));
}

void CommandRunner::PrintStrength(const PasswordParameters& run) {
    const PasswordParameters limited = WithinWindowLimits(run);
    // A request the batch would refuse is refused with the batch's own message.
    BuildPasswordGenerator(limited, m_randomSource());
    const StrengthFigure figure = PasswordFigure(limited);
    // The first field stays a bare number for scripts; what qualifies it follows.
    QString line = QStringLiteral("%1 %2").arg(QString::number(figure.Bits, 'f', 2),
                                               StrengthQualityName(StrengthQualityOf(figure.Bits)));
    if (figure.BitsIsLowerBound) {
        line += QStringLiteral(" lower-bound");
    }
    if (MinEntropyDiffers(figure)) {
        line += QStringLiteral(" min-entropy%1%2")
                    .arg(figure.MinEntropyIsLowerBound ? QStringLiteral(">=") : QStringLiteral("="),
                         QString::number(figure.MinEntropyBits, 'f', 2));
    }
    Print(line + QLatin1Char('\n'));
}

void CommandRunner::PrintProfiles() {
    // Names are file names: one that would reorder or break its line is shown escaped.
    for (const QString& name : ProfileNames()) {
        Print(EscapeControlCharacters(name) + QLatin1Char('\n'));
    }
}

void CommandRunner::PrintSites() {
    // Domains are checked as they are read: lower-case ASCII, nothing to escape.
    for (const QString& domain : InstalledSiteCatalogue()->Domains()) {
        Print(domain + QLatin1Char('\n'));
    }
}

QByteArray CommandRunner::GenerateBatch(const PasswordParameters& run) {
    return GeneratePasswordBatch(run, m_randomSource());
}

void CommandRunner::Print(const QString& text) {
    Print(text.toUtf8());
}

void CommandRunner::Print(const QByteArray& bytes) {
    errno = 0;
    m_out.write(bytes.constData(), bytes.size());
    m_out.flush();
    if (!m_out) {
        // The stream keeps no reason of its own; the failed write left it in errno.
        throw UserError(
            QStringLiteral("Cannot write to standard output: %1")
                .arg(errno != 0 ? SystemErrorText() : QStringLiteral("the output was closed")));
    }
}
