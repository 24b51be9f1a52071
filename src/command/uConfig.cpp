/*
 * Turns the program's parameters into a Command, composes the help text from translated resource
 * strings and formats the version and maker data. The help is built in layers: GetCommandLineHelp
 * gives the beginning, HelpOfAllCommands appends to it, and HelpRowsOf takes such a text apart
 * again by the line break and dashes it was put together with. Parser and help lines both spell
 * the commands through Switch, so a renamed command has to change in both places. The settings
 * file name and the version are worked out on the first call and kept in function statics.
 */
#include "command/uConfig.h"

#include "command/ExitStatus.h"
#include "command/VersionNumbers.h"
#include "i18n/ResourceStrings.h"
#include "storage/StorageLocations.h"

namespace {

// HelpRowsOf splits at this same string; lines joined with a bare line feed would come out as a
// single row.
const QString kLineBreak = QStringLiteral("\r\n");

// Two copies of the option character; built where needed rather than stored.
QString SwitchPrefix() {
    return QStringLiteral("--");
}

QString Switch(const char* name) {
    return SwitchPrefix() + QLatin1String(name);
}

// The command is passed without its dashes: "file" reaches the text as "--file".
QString HelpLine(const ResourceString& text, const char* command) {
    return FormatResourceText(text, {Switch(command)});
}

} // namespace

QString GetSettingsFileName() {
    // Folder and name are joined as they are, so GetStorageFolder has to return the folder with
    // its separator at the end.
    static const QString fileName = GetStorageFolder() + QStringLiteral("Settings.ini");
    return fileName;
}

QString GetCommandLineHelp() {
    return ResourceText(rsCommandLineParameters) + kLineBreak + kLineBreak +
           HelpLine(rsCommandLineHelpGenerateToFile, "file") + kLineBreak +
           HelpLine(rsCommandLineHelpGenerateToClipboard, "clipboard");
}

QString HelpOfAllCommands() {
    // GetCommandLineHelp ends without a line break, so one break here continues its list of
    // commands.
    return GetCommandLineHelp() + kLineBreak +
           HelpLine(rsCommandLineHelpGenerateToStdout, "stdout") + kLineBreak +
           HelpLine(rsCommandLineHelpQrCode, "qr") + kLineBreak +
           HelpLine(rsCommandLineHelpStrength, "strength") + kLineBreak +
           HelpLine(rsCommandLineHelpProfiles, "profiles") + kLineBreak +
           HelpLine(rsCommandLineHelpSites, "sites") + kLineBreak +
           HelpLine(rsCommandLineHelpHelp, "help") + kLineBreak +
           HelpLine(rsCommandLineHelpVersion, "version") + kLineBreak + kLineBreak +
           CommandOptionsHelp();
}

QList<HelpRow> HelpRowsOf(const QString& help) {
    static const QString kSeparator = QStringLiteral(" - ");
    QList<HelpRow> rows;
    for (const QString& line : help.split(kLineBreak)) {
        const qsizetype separator = line.indexOf(kSeparator);
        // A heading that happens to contain " - " stays whole because it lacks the dashes, and a
        // switch without a description (indexOf gives -1) becomes a note. "--qr - Shows" has its
        // separator at 4 and gives "--qr" and "Shows"; a second " - " would stay in the
        // description.
        if (line.startsWith(SwitchPrefix()) && separator > 0) {
            rows.append({line.left(separator), line.mid(separator + kSeparator.size())});
        } else {
            rows.append({QString(), line});
        }
    }
    return rows;
}

Command ParseCommandLine(const QStringList& parameters) {
    // With no parameters value gives an empty string, which matches no switch and falls through to
    // the interactive run.
    const QString first = parameters.value(0);
    if (first == Switch("file")) {
        // An option where the name should stand was forgotten to be a name.
        if (parameters.value(1).startsWith(SwitchPrefix())) {
            // A file whose name does begin with two dashes can still be given with a folder in
            // front: "./--list" passes the test.
            throw UsageError(
                FormatResourceText(rsUsageOptionAsFileName, {parameters.at(1), parameters.at(1)}));
        }
        // A lone --file leaves the name unset, which differs from an empty name given as a
        // parameter; mid(2) is then simply an empty list.
        return {CommandKind::File,
                parameters.size() > 1 ? std::optional(parameters.at(1)) : std::nullopt,
                ParseCommandOptions(parameters.mid(2), false)};
    }
    if (first == Switch("clipboard")) {
        return {CommandKind::Clipboard, std::nullopt, ParseCommandOptions(parameters.mid(1), true)};
    }
    if (first == Switch("stdout")) {
        return {CommandKind::Stdout, std::nullopt, ParseCommandOptions(parameters.mid(1), false)};
    }
    if (first == Switch("qr")) {
        return {CommandKind::QrCode, std::nullopt, ParseCommandOptions(parameters.mid(1), false)};
    }
    if (first == Switch("strength")) {
        return {CommandKind::Strength, std::nullopt, ParseCommandOptions(parameters.mid(1), false)};
    }
    if (first == Switch("profiles")) {
        return {CommandKind::Profiles, std::nullopt};
    }
    if (first == Switch("sites")) {
        return {CommandKind::Sites, std::nullopt};
    }
    if (first == Switch("help")) {
        return {CommandKind::Help, std::nullopt};
    }
    if (first == Switch("version")) {
        return {CommandKind::Version, std::nullopt};
    }
    // The constant already holds its dashes, so it must not go through Switch, which would add
    // them a second time.
    if (first == kServeClipboardSwitch) {
        return {CommandKind::ServeClipboard, std::nullopt};
    }
    // An unknown first parameter is no usage error: "--Help" with a capital letter also ends here,
    // as an ordinary run with the window.
    return {};
}

TAppVersion GetAppVersion() {
    static const TAppVersion version = ReadFileVersion();
    return version;
}

QString GetAppVersionText() {
    return VersionText(GetAppVersion());
}

QString VersionText(const TAppVersion& version) {
    QString text = QStringLiteral("%1.%2").arg(version.Major).arg(version.Minor);
    if (version.Release != 0 || version.Build != 0) {
        text += QStringLiteral(".%1").arg(version.Release);
    }
    if (version.Build != 0) {
        text += QStringLiteral(".%1 Beta").arg(version.Build);
    }
    return text;
}

QDate GetAppBuildDate() {
    return QDate(kReleaseYear, kReleaseMonth, kReleaseDay);
}

QString GetAppVersionLine() {
    return QStringLiteral("Brindle %1 (%2)")
        .arg(GetAppVersionText(), GetAppBuildDate().toString(Qt::ISODate));
}

Maker GetMaker() {
    return {QString::fromUtf8(kMakerName), QString::fromUtf8(kMakerEmail),
            QString::fromUtf8(kMakerWebsite)};
}

QString GetWebsiteUrl() {
    // The website carries no slash at its end, so each address built from it adds its own.
    return GetMaker().Website + QLatin1Char('/');
}

QString GetForumUrl() {
    return GetMaker().Website + QStringLiteral("/forum/");
}

QString GetSupportMailUrl() {
    return QStringLiteral("mailto:") + GetMaker().Email + QStringLiteral("?subject=Brindle");
}
