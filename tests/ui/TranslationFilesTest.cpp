// The shipped translation files: the template holds every translatable text of the
// program (resource strings and window strings), every translation holds every
// entry of the template and passes GNU msgfmt's checks, and each one translates
// every line of the command-line help and every refusal of a command line.

#include "RecordingDialogService.h"
#include "command/ExitStatus.h"
#include "command/uConfig.h"
#include "i18n/PoCatalogue.h"
#include "i18n/ResourceStrings.h"
#include "i18n/uTranslationKit.h"
#include "random/Mt19937.h"
#include "storage/uSettings.h"
#include "ui/platform/WindowTranslator.h"
#include "ui/windows/fAbout.h"
#include "ui/windows/fMain.h"
#include "ui/windows/fSettings.h"

#include <QDir>
#include <QProcess>
#include <QSet>
#include <gtest/gtest.h>

namespace {

const QString kLanguages = QStringLiteral(BRINDLE_LANGUAGES_FOLDER);

// Entries without an identifier are left out. A set lets the callers subtract one catalogue from
// another whatever the order of their entries.
QSet<QString> Identifiers(const PoCatalogue& catalogue) {
    QSet<QString> identifiers;
    for (const PoCatalogue::Entry& entry : catalogue.Entries()) {
        if (!entry.Identifier.isEmpty()) {
            identifiers.insert(entry.Identifier);
        }
    }
    return identifiers;
}

TEST(TranslationFilesTest, TemplateHoldsEveryTranslatableText) {
    // The translation in effect belongs to the whole process, so the English state is restored
    // before anything is read or built.
    ResetTranslation();
    const PoCatalogue pot = PoCatalogue::LoadFromFile(kLanguages + QStringLiteral("/brindle.pot"));
    // Gathers every missing text as a template entry, so a single run reports them all in the form
    // the file uses.
    QString missing;
    for (const ResourceString* resource : AllResourceStrings()) {
        const QString english = QString::fromUtf8(resource->English);
        // The second argument is a text no resource has. Passing the English itself would let a
        // lookup that merely hands it back count as a match.
        if (pot.Translate(QString::fromLatin1(resource->Identifier), QStringLiteral("\x01")) !=
            english) {
            missing += QStringLiteral("#: %1\nmsgid \"%2\"\n\n")
                           .arg(QString::fromLatin1(resource->Identifier), english);
        }
    }
    TSettings settings;
    settings.ResetDefaults();
    RecordingDialogService dialogs;
    // The main window is given a function that returns a reference to this generator, so the
    // generator must be declared first and outlive the window.
    Mt19937 source;
    TLanguages languages;
    TFormMain main(
        settings, dialogs, [&source]() -> RandomSource& { return source; }, languages);
    TFormAbout about(dialogs, nullptr);
    TFormSettings settingsDialog(settings, nullptr);
    const QSet<QString> inTemplate = Identifiers(pot);
    // The windows are built but not shown; their texts are read from the widgets. The casts give
    // the list a single element type.
    for (QWidget* window : {static_cast<QWidget*>(&main), static_cast<QWidget*>(&about),
                            static_cast<QWidget*>(&settingsDialog)}) {
        for (const WindowString& string : WindowStrings(*window)) {
            // QSet tells capitals apart, so the window's identifier is looked up in lower case,
            // while the message keeps its own spelling.
            if (!inTemplate.contains(string.Identifier.toLower())) {
                missing += QStringLiteral("#: %1\nmsgid \"%2\"\n\n")
                               .arg(string.Identifier, string.English);
            }
        }
    }
    EXPECT_TRUE(missing.isEmpty()) << "brindle.pot lacks:\n" << missing.toStdString();
}

TEST(TranslationFilesTest, EveryTranslationHoldsTheTemplateAndPassesMsgfmt) {
    const QSet<QString> expected =
        Identifiers(PoCatalogue::LoadFromFile(kLanguages + QStringLiteral("/brindle.pot")));
    const QDir folder(kLanguages);
    const QStringList files = folder.entryList({QStringLiteral("*.po")}, QDir::Files);
    // With a wrong or empty folder the loop below would check nothing and the test would pass.
    EXPECT_GE(files.size(), 6);
    for (const QString& file : files) {
        const PoCatalogue catalogue = PoCatalogue::LoadFromFile(folder.filePath(file));
        // Only what the template has and the translation lacks counts: with a, b, c in the
        // template and a, c, d in the translation, b is reported and d is not.
        const QSet<QString> lacking = expected - Identifiers(catalogue);
        EXPECT_TRUE(lacking.isEmpty())
            << file.toStdString() << " lacks "
            << QStringList(lacking.values()).join(QLatin1Char(' ')).toStdString();
        for (const PoCatalogue::Entry& entry : catalogue.Entries()) {
            if (entry.Source.isEmpty()) {
                continue; // the header
            }
            // Fuzzy entries are refused here because msgfmt leaves them out of its output by
            // default instead of failing on them.
            EXPECT_FALSE(entry.Identifier.isEmpty() || entry.Translation.isEmpty() || entry.Fuzzy)
                << file.toStdString() << ": " << entry.Identifier.toStdString()
                << " is not translated";
        }
        QProcess msgfmt;
        // Only the checks matter, so the compiled catalogue goes to /dev/null. The arguments are
        // passed as a list without a shell, so a folder name with spaces needs no quoting.
        msgfmt.start(QStringLiteral("msgfmt"),
                     {QStringLiteral("--check"), QStringLiteral("-o"), QStringLiteral("/dev/null"),
                      folder.filePath(file)});
        // This is false as well when the program could not be started, and then the exit code
        // below would mean nothing.
        ASSERT_TRUE(msgfmt.waitForFinished(30000)) << "msgfmt did not run";
        EXPECT_EQ(msgfmt.exitCode(), 0)
            << file.toStdString() << ": " << msgfmt.readAllStandardError().toStdString();
    }
}

// Every line the help prints goes through a resource string that each language
// translates: a help text the registry missed would stay English here.
TEST(TranslationFilesTest, EveryLanguageTranslatesEveryLineOfTheHelp) {
    ResetTranslation();
    const QStringList english = HelpOfAllCommands().split(QStringLiteral("\r\n"));
    const QDir folder(kLanguages);
    const QStringList files = folder.entryList({QStringLiteral("*.po")}, QDir::Files);
    EXPECT_GE(files.size(), 6);
    for (const QString& file : files) {
        // The same help is built again under the translation; only the language differs between
        // the two lists.
        ApplyTranslationFile(folder.filePath(file));
        const QStringList translated = HelpOfAllCommands().split(QStringLiteral("\r\n"));
        // Reset before the assertion below, which leaves the test at once on failure and would
        // otherwise leave this language set for later tests.
        ResetTranslation();
        // Lines are paired by position, so a translation that adds or drops a line break would
        // shift every later pair or run past the end.
        ASSERT_EQ(translated.size(), english.size()) << file.toStdString();
        for (qsizetype line = 0; line < english.size(); ++line) {
            // Blank lines are exempt; any other line that reads the same in both languages is
            // reported, even one that holds just an option's name.
            EXPECT_TRUE(english.at(line).isEmpty() || translated.at(line) != english.at(line))
                << file.toStdString() << " leaves English: " << english.at(line).toStdString();
        }
    }
}

// Gives the refusal's text in the language now in effect, or an empty string when the command line
// is accepted. Exceptions other than UsageError pass through and fail the test.
QString RefusalOf(const QStringList& parameters) {
    try {
        ParseCommandLine(parameters);
    } catch (const UsageError& error) {
        return error.Message();
    }
    return {};
}

// One command line for each refusal and each way of saying what an option takes;
// the translation keeps what the command line gave.
TEST(TranslationFilesTest, EveryLanguageTranslatesEveryRefusalOfACommandLine) {
    // The kept text must appear in the refusal in every language. It may be what the user typed,
    // such as the stray word, or something the message names itself, such as the limit 1000 for a
    // length of 0.
    struct Refused {
        QStringList parameters;
        QString kept;
    };
    const QString toStdout = QStringLiteral("--stdout");
    // Some rows are refused for a single value, others for a combination, such as --lower with
    // --words. The character 0xDCE9 is half of a surrogate pair and so is not valid text on its
    // own. The last row leaves out --stdout, because there --file is followed by a name that looks
    // like an option.
    const std::vector<Refused> refusals{
        {{toStdout, QStringLiteral("stray")}, QStringLiteral("stray")},
        {{toStdout, QStringLiteral("--lenght")}, QStringLiteral("--lenght")},
        {{toStdout, QStringLiteral("--length=0")}, QStringLiteral("1000")},
        {{toStdout, QStringLiteral("--case=title")}, QStringLiteral("capitalize")},
        {{toStdout, QStringLiteral("--custom")}, QStringLiteral("--custom")},
        {{toStdout, QStringLiteral("--lower"), QStringLiteral("--words=3")},
         QStringLiteral("--words")},
        {{toStdout, QStringLiteral("--no-digits=1")}, QStringLiteral("--no-digits")},
        {{toStdout, QStringLiteral("--custom=") + QChar(0xDCE9)}, QStringLiteral("--custom")},
        {{toStdout, QStringLiteral("--format=a\nb")}, QStringLiteral("--format")},
        {{toStdout, QStringLiteral("--clear-after=5")}, QStringLiteral("--clear-after")},
        {{toStdout, QStringLiteral("--LANG")}, QStringLiteral("--LANG")},
        {{toStdout, QStringLiteral("--site=no site")}, QStringLiteral("example.com")},
        {{toStdout, QStringLiteral("--site=a.com"), QStringLiteral("--rules=")},
         QStringLiteral("--rules")},
        {{QStringLiteral("--file"), QStringLiteral("--count=2")}, QStringLiteral("./--count=2")},
    };
    ResetTranslation();
    QStringList english;
    for (const Refused& refused : refusals) {
        english.append(RefusalOf(refused.parameters));
        // Proves that the row is refused at all: an accepted command line gives an empty text,
        // which contains none of the kept ones.
        ASSERT_TRUE(english.last().contains(refused.kept)) << english.last().toStdString();
    }
    const QDir folder(kLanguages);
    const QStringList files = folder.entryList({QStringLiteral("*.po")}, QDir::Files);
    EXPECT_GE(files.size(), 6);
    for (const QString& file : files) {
        // The parser runs again for each language, so the messages are made while that translation
        // is in effect.
        ApplyTranslationFile(folder.filePath(file));
        for (std::size_t index = 0; index < refusals.size(); ++index) {
            const QString translated = RefusalOf(refusals[index].parameters);
            EXPECT_NE(translated, english.at(index)) << file.toStdString() << " leaves English";
            // A translation can differ from the English and still be wrong: it may drop the kept
            // text or leave its %s unfilled.
            EXPECT_TRUE(translated.contains(refusals[index].kept) &&
                        !translated.contains(QStringLiteral("%s")))
                << file.toStdString() << ": " << translated.toStdString();
        }
        // The checks in the loop are expectations, which do not leave the test, so this line is
        // reached after a failed one too.
        ResetTranslation();
    }
}

} // namespace
