#pragma once
// The program shell's facts: the settings file's name, the command line, its help
// text and its usage errors (resource strings, so translated), and the version.

#include "command/CommandOptions.h"
#include "command/uVersionInfo.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

// The settings folder followed by "Settings.ini", worked out once and kept for the
// run so that the load at start-up and the save at the end use the same file.
QString GetSettingsFileName();

// The help text of the command line: a title, an empty line and one line per
// command, separated by CR LF, with no line break after the last.
QString GetCommandLineHelp();

// The help of --help: GetCommandLineHelp followed by the commands this build adds
// to the documented two, an empty line and the options of the commands.
QString HelpOfAllCommands();

// One line of a help text laid out as a table: a command or an option with what it
// does, split at the first " - " (every translation keeps it), or a heading or note
// on its own with Usage empty. An empty line stays an empty row between groups.
struct HelpRow {
    QString Usage;
    QString Description;
    friend bool operator==(const HelpRow&, const HelpRow&) = default;
};
QList<HelpRow> HelpRowsOf(const QString& help);

enum class CommandKind {
    Interactive, // no command: an ordinary run with the window
    File,
    Clipboard,
    Stdout,
    QrCode, // one password as a QR code on standard output, its text not shown
    Help,
    Version,
    Strength,       // the strength of one password, nothing generated
    Profiles,       // the names of the saved profiles
    Sites,          // the domains whose published rules are known
    ServeClipboard, // the helper run that keeps a clipboard batch after --clipboard; internal
};

// The switch of the clipboard helper run, which --clipboard starts, and the variable
// that run sets for it to the helper's route (command/ClipboardHelper.h): without it,
// the switch was typed by hand.
inline const QString kServeClipboardSwitch = QStringLiteral("--serve-clipboard");
inline constexpr char kServeClipboardHandshake[] = "BRINDLE_CLIPBOARD_HANDSHAKE";

struct Command {
    CommandKind Kind = CommandKind::Interactive;
    std::optional<QString> FileName; // the parameter after --file, when there is one
    QList<CommandOption> Options{};  // what follows --stdout, --file NAME or --clipboard

    friend bool operator==(const Command&, const Command&) = default;
};

// Reads the command from the first parameter alone (the program's name not
// included; the match is exact and case-sensitive), then, after --stdout, --file
// NAME, --clipboard, --qr or --strength, the options of the run (ParseCommandOptions, which throws
// UsageError). After any other first parameter the later ones are ignored.
Command ParseCommandLine(const QStringList& parameters);

// The version compiled in (ReadFileVersion), kept for the run.
TAppVersion GetAppVersion();
QString GetAppVersionText();
// "2.2" for 2.2.0.0, "2.2.1" for 2.2.1.0, "2.2.0.3 Beta" for 2.2.0.3.
QString VersionText(const TAppVersion& version);
// The release date of this version (the name is historical: it is no build date).
QDate GetAppBuildDate();
// "Brindle 2.2 (2024-09-02)": the line the About window copies.
QString GetAppVersionLine();

// The maker, as the build names it.
struct Maker {
    QString Name;
    QString Email;
    QString Website; // scheme and host, without a trailing slash
};
Maker GetMaker();
QString GetWebsiteUrl();     // the site's root page
QString GetForumUrl();       // the forum page on the same site
QString GetSupportMailUrl(); // a new e-mail to the support address, with the subject "Brindle"
