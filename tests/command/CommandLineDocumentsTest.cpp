// The documents that repeat the command line (the manual page, the README's tables,
// the bash completion) against the program's own help: a command or option that one
// of them drops, misspells, reorders or names with another value fails here.

#include "command/CommandOptions.h"
#include "command/uConfig.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <functional>
#include <gtest/gtest.h>

namespace {

QString ReadSourceFile(const char* relativePath) {
    QFile file(QStringLiteral(BRINDLE_SOURCE_DIR "/") + QLatin1String(relativePath));
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << relativePath;
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

QStringList UsagesOf(const QString& help) {
    QStringList usages;
    for (const HelpRow& row : HelpRowsOf(help)) {
        if (!row.Usage.isEmpty()) {
            usages.append(row.Usage);
        }
    }
    return usages;
}

// "--file <filename>", "--clipboard", ...: the rows of the help that are not options.
QStringList HelpCommandUsages() {
    const QStringList options = UsagesOf(CommandOptionsHelp());
    QStringList commands = UsagesOf(HelpOfAllCommands());
    commands.removeIf([&options](const QString& usage) { return options.contains(usage); });
    return commands;
}

QStringList HelpOptionUsages() {
    return UsagesOf(CommandOptionsHelp());
}

QString CommandName(const QString& usage) {
    return usage.section(QLatin1Char(' '), 0, 0);
}

QStringList HelpCommandNames() {
    QStringList names;
    for (const QString& usage : HelpCommandUsages()) {
        names.append(CommandName(usage));
    }
    return names;
}

// --LANG is read wherever it stands and is no row of the help.
bool IsLanguageSwitch(const QString& word) {
    return word.startsWith(QStringLiteral("--LANG"));
}

// Each "--name" a text mentions, once, in its order; --LANG left out.
QStringList SwitchesIn(const QString& text) {
    QStringList switches;
    auto matches = QRegularExpression(QStringLiteral("--[A-Za-z][A-Za-z-]*")).globalMatch(text);
    while (matches.hasNext()) {
        const QString name = matches.next().captured();
        if (!IsLanguageSwitch(name) && !switches.contains(name)) {
            switches.append(name);
        }
    }
    return switches;
}

// --- The manual page ---

// The text of one roff escape or font change as printed, for those the page uses.
QString RoffEscapesResolved(const QString& text) {
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('\\') || i + 1 == text.size()) {
            plain.append(text.at(i));
            continue;
        }
        const QChar escape = text.at(++i);
        if (escape == QLatin1Char('f')) {
            ++i; // \fB, \fI, \fR, \fP: a font change prints nothing
        } else if (escape == QLatin1Char('e')) {
            plain.append(QLatin1Char('\\'));
        } else if (escape == QLatin1Char('&') || escape == QLatin1Char('|') ||
                   escape == QLatin1Char('^') || escape == QLatin1Char('%')) {
        } else {
            plain.append(escape); // \- and "\ " among them
        }
    }
    return plain;
}

// The arguments of a request line, a quoted one keeping its blanks.
QStringList RoffArguments(const QString& text) {
    QStringList arguments;
    auto matches = QRegularExpression(QStringLiteral(R"re("([^"]*)"|(\S+))re")).globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        arguments.append(match.hasCaptured(1) ? match.captured(1) : match.captured(2));
    }
    return arguments;
}

// A line of the page as printed: .B and .I join their arguments with blanks, the
// alternating font requests (.BI, .BR, .IR, ...) with none.
QString RoffLineText(const QString& line) {
    static const QRegularExpression request(QStringLiteral(R"(^\.([BIR]{1,2})(?:\s+(.*))?$)"));
    const QRegularExpressionMatch match = request.match(line);
    if (!match.hasMatch()) {
        return RoffEscapesResolved(line);
    }
    const QStringList arguments = RoffArguments(match.captured(2));
    const QString joint = match.captured(1).size() == 1 ? QStringLiteral(" ") : QString();
    return RoffEscapesResolved(arguments.join(joint));
}

// The lines of one section (.SH NAME up to the next .SH), comments left out.
QStringList ManSection(const QString& page, const QString& name) {
    QStringList lines;
    bool inside = false;
    for (const QString& line : page.split(QLatin1Char('\n'))) {
        if (line.startsWith(QStringLiteral(".SH"))) {
            inside = RoffArguments(line.mid(3)).join(QLatin1Char(' ')) == name;
        } else if (inside && !line.startsWith(QStringLiteral(".\\\""))) {
            lines.append(line);
        }
    }
    return lines;
}

// The tags of a section's .TP items, as printed; --LANG left out.
QStringList ManItems(const char* section) {
    const QStringList lines =
        ManSection(ReadSourceFile("packaging/brindle.1"), QLatin1String(section));
    QStringList tags;
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        if (lines.at(i).trimmed() == QStringLiteral(".TP")) {
            const QString tag = RoffLineText(lines.at(i + 1));
            if (!IsLanguageSwitch(tag)) {
                tags.append(tag);
            }
        }
    }
    return tags;
}

QStringList ManSynopsisSwitches() {
    QStringList text;
    for (const QString& line :
         ManSection(ReadSourceFile("packaging/brindle.1"), QStringLiteral("SYNOPSIS"))) {
        text.append(RoffLineText(line));
    }
    return SwitchesIn(text.join(QLatin1Char(' ')));
}

// --- The README ---

// The first cells of the Markdown table under the header line, as printed: code
// spans unquoted, "\|" a bar.
QStringList ReadmeTableFirstCells(const char* header) {
    const QStringList lines = ReadSourceFile("README.md").split(QLatin1Char('\n'));
    QStringList cells;
    qsizetype row = lines.indexOf(QLatin1String(header));
    if (row < 0) {
        ADD_FAILURE() << "README.md has no table headed " << header;
        return {};
    }
    for (row += 2; row < lines.size() && lines.at(row).startsWith(QLatin1Char('|')); ++row) {
        const QString cell = lines.at(row)
                                 .mid(1)
                                 .split(QRegularExpression(QStringLiteral(R"((?<!\\)\|)")))
                                 .value(0)
                                 .trimmed();
        cells.append(QString(cell)
                         .remove(QLatin1Char('`'))
                         .replace(QStringLiteral("\\|"), QStringLiteral("|")));
    }
    return cells;
}

QStringList ReadmeSynopsisSwitches() {
    const QString readme = ReadSourceFile("README.md");
    const qsizetype section = readme.indexOf(QStringLiteral("\n## Command line\n"));
    const qsizetype open = readme.indexOf(QStringLiteral("```\n"), section);
    const qsizetype close = readme.indexOf(QStringLiteral("\n```"), open + 4);
    if (section < 0 || open < 0 || close < 0) {
        ADD_FAILURE() << "README.md has no synopsis under \"## Command line\"";
        return {};
    }
    return SwitchesIn(readme.mid(open, close - open));
}

// --- The bash completion ---

QStringList CompletionArray(const char* name) {
    const QString script = ReadSourceFile("packaging/completion/brindle.bash");
    const QRegularExpression array(QLatin1String(name) + QStringLiteral(R"(=\(([^)]*)\))"));
    QStringList words = array.match(script).captured(1).split(
        QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    words.removeIf(IsLanguageSwitch);
    return words;
}

struct DocumentCase {
    const char* name;
    std::function<QStringList()> written; // what the document says
    std::function<QStringList()> program; // what the program reads
};

void PrintTo(const DocumentCase& c, std::ostream* out) {
    *out << c.name;
}

class CommandLineDocumentTest : public testing::TestWithParam<DocumentCase> {};

TEST_P(CommandLineDocumentTest, NamesWhatTheProgramReadsInTheOrderOfItsHelp) {
    const QStringList program = GetParam().program();
    ASSERT_FALSE(program.isEmpty());
    EXPECT_EQ(GetParam().written(), program);
}

INSTANTIATE_TEST_SUITE_P(
    Documents, CommandLineDocumentTest,
    testing::Values(
        DocumentCase{"ManPageCommands", [] { return ManItems("COMMANDS"); }, HelpCommandUsages},
        DocumentCase{"ManPageOptions", [] { return ManItems("OPTIONS"); }, HelpOptionUsages},
        DocumentCase{"ManPageSynopsis", ManSynopsisSwitches, HelpCommandNames},
        DocumentCase{"ReadmeCommands", [] { return ReadmeTableFirstCells("| command | effect |"); },
                     HelpCommandUsages},
        DocumentCase{"ReadmeOptions", [] { return ReadmeTableFirstCells("| option | effect |"); },
                     HelpOptionUsages},
        DocumentCase{"ReadmeSynopsis", ReadmeSynopsisSwitches, HelpCommandNames},
        DocumentCase{"CompletionCommands", [] { return CompletionArray("_brindle_commands"); },
                     HelpCommandNames},
        DocumentCase{"CompletionOptions", [] { return CompletionArray("_brindle_options"); },
                     [] { return CommandOptionSpellings(false); }},
        DocumentCase{"CompletionClipboardOptions",
                     [] { return CompletionArray("_brindle_clipboard_options"); },
                     [] { return CommandOptionSpellings(true); }}),
    [](const testing::TestParamInfo<DocumentCase>& document) { return document.param.name; });

// The help is the list the documents follow, so it must name every command the
// parser knows: each of its commands is one kind of run, and together they are all
// but the window (no command) and the internal clipboard helper, the last kind.
TEST(HelpCommandsTest, AreEveryCommandThatTheParserKnows) {
    QSet<int> kinds;
    for (const QString& name : HelpCommandNames()) {
        const Command command = ParseCommandLine({name});
        EXPECT_NE(command.Kind, CommandKind::Interactive) << name.toStdString();
        EXPECT_FALSE(kinds.contains(static_cast<int>(command.Kind))) << name.toStdString();
        kinds.insert(static_cast<int>(command.Kind));
    }
    QSet<int> runs;
    for (int kind = static_cast<int>(CommandKind::Interactive) + 1;
         kind < static_cast<int>(CommandKind::ServeClipboard); ++kind) {
        runs.insert(kind);
    }
    EXPECT_EQ(kinds, runs);
}

} // namespace
