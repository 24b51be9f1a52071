/*
 * Checks the path from password parameters to finished text: BuildPasswordGenerator either returns
 * a generator or throws GenerationError with a message, and GeneratePasswordList or
 * GeneratePasswordBatch turns random draws into passwords separated by CR LF. Where the exact text
 * matters, a ScriptedRandom supplies chosen draws so that the result can be worked out by hand;
 * two tests use a seeded Mt19937 and check properties of many passwords instead. Small helpers
 * build parameter sets and derive variants from them. The word-list tests share a fixture that
 * writes lists into a temporary folder and points the word-list setting there.
 */
#include "generator/PasswordBatch.h"

#include "CaseTables.h"
#include "ScriptedRandom.h"
#include "TempFolder.h"
#include "generator/EveryClass.h"
#include "generator/PasswordStrength.h"
#include "generator/TPwdGenCase.h"
#include "random/Mt19937.h"
#include "text/FileNames.h"
#include "wordlists/WordLists.h"

#include <QFile>
#include <QRegularExpression>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

// The custom characters are the whole set, because the other kinds keep their default of not being
// selected: with "ab" a draw has a range of 2.
PasswordParameters CustomOnly(const QString& characters) {
    PasswordParameters parameters;
    parameters.GeneratorType = gtCharacters;
    parameters.UseCustomChars = true;
    parameters.CustomChars = characters;
    return parameters;
}

TEST(GeneratePasswordListTest, SeparatesPasswordsByCrLfWithNothingAfterTheLast) {
    PasswordParameters parameters = CustomOnly(QStringLiteral("ab"));
    parameters.PasswordLength = 2;
    // A pair is the drawn index and its range. Index 0 is a and 1 is b, so the six draws read ab,
    // bb, aa.
    ScriptedRandom source(ScriptedRandom::Draws({{0, 2}, {1, 2}, {1, 2}, {1, 2}, {0, 2}, {0, 2}}));
    const auto generator = BuildPasswordGenerator(parameters, source);
    ASSERT_NE(generator, nullptr);
    EXPECT_EQ(GeneratePasswordList(*generator, 3), QStringLiteral("ab\r\nbb\r\naa"));
}

TEST(GeneratePasswordListTest, TrailingBlanksOfTheLastPasswordAreTrimmed) {
    PasswordParameters parameters = CustomOnly(QStringLiteral("a "));
    parameters.PasswordLength = 2;
    ScriptedRandom source(ScriptedRandom::Draws({{0, 2}, {1, 2}, {0, 2}, {1, 2}}));
    const auto generator = BuildPasswordGenerator(parameters, source);
    // Both passwords are drawn as an a and a blank. The first keeps its blank because trimming
    // touches only the end of the whole text.
    EXPECT_EQ(GeneratePasswordList(*generator, 2), QStringLiteral("a \r\na"));
}

TEST(GeneratePasswordListTest, AppliesTheCustomFormatWhenSwitchedOn) {
    PasswordParameters parameters = CustomOnly(QStringLiteral("abcd"));
    parameters.PasswordLength = 4;
    parameters.UseCustomFormat = true;
    // The 2 takes two characters, the hyphen is copied, and the * takes the remaining two, so the
    // text is five characters long after only four draws.
    parameters.CustomFormat = QStringLiteral("2-*");
    ScriptedRandom source(ScriptedRandom::Draws({{0, 4}, {1, 4}, {2, 4}, {3, 4}}));
    const auto generator = BuildPasswordGenerator(parameters, source);
    EXPECT_EQ(GeneratePasswordList(*generator, 1), QStringLiteral("ab-cd"));
}

TEST(BuildPasswordGeneratorTest, RefusesAnEmptyCharacterSetWithOrWithoutFormat) {
    for (const bool useFormat : {false, true}) {
        PasswordParameters parameters = CustomOnly(QString());
        // With custom characters off as well, no kind is selected and the set is empty.
        parameters.UseCustomChars = false;
        parameters.UseCustomFormat = useFormat;
        parameters.CustomFormat = QStringLiteral("4-*-4");
        ScriptedRandom source({});
        try {
            BuildPasswordGenerator(parameters, source);
            FAIL() << "an empty set was accepted";
        } catch (const GenerationError& error) {
            EXPECT_EQ(error.Message(), QStringLiteral("Selected parameters do not allow any "
                                                      "characters to be used for generation of "
                                                      "passwords."));
        }
        // The refusal has to come before the first draw, with or without a format.
        EXPECT_EQ(source.WordsDrawn(), 0u);
    }
}

TEST(BuildPasswordGeneratorTest, UnknownGeneratorTypeBuildsCharacters) {
    PasswordParameters parameters;
    // A type that matches no known generator falls back to characters instead of being refused.
    parameters.GeneratorType = 0;
    parameters.UseDigits = true;
    ScriptedRandom source({});
    const auto generator = BuildPasswordGenerator(parameters, source);
    ASSERT_NE(dynamic_cast<TPwdGenCharacters*>(generator.get()), nullptr);
}

// The ten digits and an x, every class asked for.
PasswordParameters DigitsAndX(int length) {
    PasswordParameters parameters = CustomOnly(QStringLiteral("x"));
    // Gives 11 characters in two classes. As x is not a digit, no character serves both classes,
    // so a password needs at least 2 draws.
    parameters.UseDigits = true;
    parameters.UseEveryClass = true;
    parameters.PasswordLength = length;
    parameters.NumberOfPasswords = 1;
    return parameters;
}

// Each of a, B and 7 alone in its class, beside 60 Cyrillic custom characters: four
// classes that four draws hold only once in about 11,000 tries.
PasswordParameters RareClasses(int length) {
    PasswordParameters parameters = DigitsAndX(length);
    parameters.UseLowerLetters = parameters.UseUpperLetters = true;
    parameters.CustomChars.clear();
    // 60 consecutive code points, each a single UTF-16 unit, so that size() of a password equals
    // its number of characters.
    for (char16_t c = u'\u0410'; c < u'\u0410' + 60; ++c) {
        parameters.CustomChars += QChar(c);
    }
    // The exclusions leave 63 characters: a, B, 7 and the Cyrillic ones. Four draws hold all four
    // classes with probability 4! * 60 / 63^4 = 1440 / 15752961, which is the rate given above.
    parameters.UseExcludeChars = true;
    parameters.ExcludeChars =
        QStringLiteral("bcdefghijklmnopqrstuvwxyzACDEFGHIJKLMNOPQRSTUVWXYZ012345689");
    return parameters;
}

// Lower letters, digits and the custom characters "x7": three classes, two of which
// "x7" alone can hold.
PasswordParameters SharedX(int length) {
    PasswordParameters parameters = DigitsAndX(length);
    parameters.UseLowerLetters = true;
    // Both characters also belong to another selected class and stay in the set a second time,
    // which gives 26 + 10 + 2 = 38 entries to draw from.
    parameters.CustomChars = QStringLiteral("x7");
    return parameters;
}

// A parameter set that must be refused, with the message it must give. The message is compared in
// full, so a change of wording has to be made here too.
struct RefusalCase {
    const char* name;
    PasswordParameters parameters;
    const char* message;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// RefusalCase. Without it, a failing case would be printed as raw bytes.
void PrintTo(const RefusalCase& c, std::ostream* out) {
    PrintCase(out, c.name, "length", c.parameters.PasswordLength, "format",
              c.parameters.CustomFormat, "message", c.message);
}

class EveryClassRefusalTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(EveryClassRefusalTest, NamesTheReasonAndDrawsNothing) {
    ScriptedRandom source({});
    try {
        BuildPasswordGenerator(GetParam().parameters, source);
        // Unlike FAIL, this does not leave the test, so the strength below is checked even if the
        // build was accepted.
        ADD_FAILURE() << "accepted";
    } catch (const GenerationError& error) {
        EXPECT_EQ(error.Message(), QString::fromUtf8(GetParam().message));
    }
    // The strength calculation has to agree with the builder: parameters that are refused there
    // count as 0 bits here.
    EXPECT_EQ(PasswordBits(GetParam().parameters), 0) << "no password, no strength";
}

// Takes the parameters by value, as the helpers below do, so calls can be nested, as in
// WithFormat(AtLeast(...), ...), without changing a shared object.
PasswordParameters WithFormat(PasswordParameters parameters, const QString& format) {
    parameters.UseCustomFormat = true;
    parameters.CustomFormat = format;
    return parameters;
}

// Excludes x along with the digits. For DigitsAndX this empties the whole set, which gives the
// general message and not the one that names a class.
PasswordParameters WithoutDigits(PasswordParameters parameters) {
    parameters.UseExcludeChars = true;
    parameters.ExcludeChars = QStringLiteral("0123456789x");
    return parameters;
}

// Can empty one class while others keep members: excluding "0123456789" from DigitsAndX leaves x,
// so the message names the digits.
PasswordParameters WithExcluded(PasswordParameters parameters, const char* excluded) {
    parameters.UseExcludeChars = true;
    parameters.ExcludeChars = QString::fromLatin1(excluded);
    return parameters;
}

// Raises how many characters of each class a password must hold, and with it the shortest length:
// two classes at a count of 3 need 6 drawn characters.
PasswordParameters AtLeast(PasswordParameters parameters, int count) {
    parameters.EveryClassCount = count;
    return parameters;
}

// The length that counts is what the format keeps, not PasswordLength: "x1x" keeps 1 of 10 and "4"
// keeps 4. RareClasses(8) with two of each meets its minimum of 4 * 2 = 8 exactly, so it is
// refused for its probability alone: 8! / 2^4 * 60^2 / 63^8, about one in 27 million.
INSTANTIATE_TEST_SUITE_P(
    Cases, EveryClassRefusalTest,
    testing::Values(
        RefusalCase{"ShorterThanTheClasses", DigitsAndX(1),
                    "Passwords need at least 2 drawn characters to hold every selected kind of "
                    "character, but have 1."},
        RefusalCase{"TheFormatKeepsTooFew", WithFormat(DigitsAndX(10), QStringLiteral("x1x")),
                    "Passwords need at least 2 drawn characters to hold every selected kind of "
                    "character, but have 1."},
        RefusalCase{"AnEmptyFormatKeepsNone", WithFormat(DigitsAndX(10), QString()),
                    "Passwords need at least 2 drawn characters to hold every selected kind of "
                    "character, but have 0."},
        RefusalCase{"ASharedMemberCountsForBoth", SharedX(1),
                    "Passwords need at least 2 drawn characters to hold every selected kind of "
                    "character, but have 1."},
        RefusalCase{"NothingLeftAfterTheExclusions", WithoutDigits(DigitsAndX(4)),
                    "Selected parameters do not allow any characters to be used for generation "
                    "of passwords."},
        RefusalCase{"DigitsAllExcluded", WithExcluded(DigitsAndX(4), "0123456789"),
                    "Passwords cannot hold every selected kind of character: no digits are left "
                    "once look-alikes and excluded characters are removed."},
        RefusalCase{"CustomCharactersAllExcluded", WithExcluded(SharedX(4), "x7"),
                    "Passwords cannot hold every selected kind of character: no custom "
                    "characters are left once look-alikes and excluded characters are removed."},
        RefusalCase{"TooRareForTheLength", RareClasses(4),
                    "The selected kinds of characters are too rare in the set to appear together "
                    "in a password of this length: make the passwords longer, or give the rarest "
                    "kind more characters."},
        RefusalCase{"ShorterThanTwiceTheClasses", AtLeast(DigitsAndX(3), 2),
                    "Passwords need at least 4 drawn characters to hold 2 of every selected kind "
                    "of character, but have 3."},
        RefusalCase{"TheFormatKeepsTooFewForThreeOfEach",
                    WithFormat(AtLeast(DigitsAndX(10), 3), QStringLiteral("4")),
                    "Passwords need at least 6 drawn characters to hold 3 of every selected kind "
                    "of character, but have 4."},
        RefusalCase{"SharedMembersCountForBothTimesTwo", AtLeast(SharedX(3), 2),
                    "Passwords need at least 4 drawn characters to hold 2 of every selected kind "
                    "of character, but have 3."},
        RefusalCase{"TwoOfEachTooRareForTheLength", AtLeast(RareClasses(8), 2),
                    "The selected kinds of characters are too rare in the set to appear together "
                    "in a password of this length: make the passwords longer, or give the rarest "
                    "kind more characters."}),
    CaseName);

// A password of 4 characters that succeeds with probability p costs 4 / p draws on average. With p
// = 4 / limit that is the limit itself, which is still served; a p smaller by a thousandth goes
// over it.
TEST(EveryClassServiceTest, TheLimitIsTheExpectedNumberOfDrawnCharacters) {
    const double limit = kMaximalExpectedDraws;
    EXPECT_EQ(EveryClassServiceOf({4 / limit, 1, 2}, 4, 4), EveryClassService::Served);
    EXPECT_EQ(EveryClassServiceOf({4 / limit * 0.999, 1, 2}, 4, 4), EveryClassService::TooUnlikely);
    // Length is judged apart from probability: a requirement of 3 characters fails at length 2
    // even with a probability of 1.
    EXPECT_EQ(EveryClassServiceOf({1, 1, 3}, 2, 2), EveryClassService::TooShort);
    // At length zero the probability decides: 0 is reported as too short, while 1, with nothing
    // required, is served.
    EXPECT_EQ(EveryClassServiceOf({0, 0, 0}, 0, 0), EveryClassService::TooShort);
    EXPECT_EQ(EveryClassServiceOf({1, 0, 0}, 0, 0), EveryClassService::Served);
}

TEST(EveryClassBatchTest, RareClassesAreServedOnceThePasswordsAreLongEnough) {
    ScriptedRandom none({});
    EXPECT_THROW(BuildPasswordGenerator(RareClasses(4), none), GenerationError);
    Mt19937 source(5);
    // With 20 draws about 1.8 percent of tries hold all four classes, or some 55 tries for each
    // password, against about 11,000 with 4 draws.
    PasswordParameters parameters = RareClasses(20);
    parameters.NumberOfPasswords = 50;
    const QString batch = QString::fromUtf8(GeneratePasswordBatch(parameters, source));
    const QStringList passwords = batch.split(QStringLiteral("\r\n"));
    // Neither CR nor LF is in the set, so splitting at the separator gives exactly one piece per
    // password. The assertion stops the test before the loop if the count is off.
    ASSERT_EQ(passwords.size(), 50);
    for (const QString& password : passwords) {
        EXPECT_EQ(password.size(), 20);
        for (const char* needed : {"a", "B", "7"}) {
            EXPECT_TRUE(password.contains(QLatin1String(needed))) << password.toStdString();
        }
        // The fourth class has 60 members, so it is enough that one of them occurs.
        EXPECT_TRUE(std::any_of(password.begin(), password.end(), [&](QChar c) {
            return parameters.CustomChars.contains(c);
        })) << password.toStdString();
    }
}

TEST(EveryClassBatchTest, TwoCharactersCanHoldThreeClassesThroughASharedMember) {
    // "abc...z1234567890x7": x is lower and custom, 7 digit and custom; "xx" lacks the digit.
    ScriptedRandom source(ScriptedRandom::Draws({{23, 38}, {36, 38}, {37, 38}, {23, 38}}));
    // Indexes 0 to 25 are the lower letters, 26 to 35 the digits, and 36 and 37 the custom x and
    // 7. The first try, 23 and 36, is x twice and is dropped as a whole; the second, 37 and 23,
    // gives 7x. Hence four draws for one password of two characters.
    const auto generator = BuildPasswordGenerator(SharedX(2), source);
    EXPECT_EQ(GeneratePasswordList(*generator, 1), QStringLiteral("7x"));
    EXPECT_EQ(source.WordsDrawn(), 4u);
}

TEST(EveryClassBatchTest, TheDefaultSetGivesEveryClassInEveryPassword) {
    Mt19937 source(11);
    PasswordParameters parameters;
    parameters.GeneratorType = gtCharacters;
    parameters.UseLowerLetters = parameters.UseUpperLetters = parameters.UseDigits = true;
    parameters.DoubleDigitProbability = parameters.NoSimilarChars = true;
    parameters.UseEveryClass = true;
    // Equal to the number of classes, so there is no spare position: a password must hold exactly
    // one lower letter, one upper letter and one digit, in any order.
    parameters.PasswordLength = 3;
    parameters.NumberOfPasswords = 1000;
    // The three look-aheads each require one class anywhere in the password; the last part fixes
    // the alphabet and the length.
    const QRegularExpression everyClass(
        QStringLiteral("^(?=.*[a-z])(?=.*[A-Z])(?=.*[0-9])[a-zA-Z0-9]{3}$"));
    for (const QString& password : QString::fromUtf8(GeneratePasswordBatch(parameters, source))
                                       .split(QStringLiteral("\r\n"))) {
        EXPECT_TRUE(everyClass.match(password).hasMatch()) << password.toStdString();
    }
}

// Supplies a folder with a usable list and an empty one, and parameters that select the usable
// list. Tests change m_parameters or a copy of it, and start from the same state because SetUp
// runs before each of them.
class WordBatchTest : public testing::Test {
protected:
    void SetUp() override {
        // The ### line is not a word, so draws from this list have a range of 2: 0 is alpha and 1
        // is beta.
        m_folder.Write(QStringLiteral("Greek.wordlist"), "### header\nalpha\nbeta\n");
        // Holds a header, an empty line and a line with just a blank, none of which counts as a
        // word.
        m_folder.Write(QStringLiteral("Blank.wordlist"), "### only a header\n\n \n");
        SetWordListsFolder(m_folder.Path());
        m_parameters.GeneratorType = gtWords;
        m_parameters.NumberOfWords = 2;
        m_parameters.WordDelimiter = QStringLiteral(".");
        m_parameters.WordCase = pgcUpper;
        // Padded with blanks, a tab and a line end, so that a test using the name unchanged also
        // depends on the trimming.
        m_parameters.WordListName = QStringLiteral(" \tGreek\r\n");
    }
    // The folder setting outlives the fixture, so it must not go on pointing at this test's
    // temporary folder.
    void TearDown() override { SetWordListsFolder(QString()); }

    // Returns the refusal message, or a marker text if the build succeeds, so that a wrong
    // acceptance shows up as an ordinary mismatch in EXPECT_EQ.
    QString RefusalOf(const PasswordParameters& parameters) {
        ScriptedRandom source({});
        try {
            BuildPasswordGenerator(parameters, source);
        } catch (const GenerationError& error) {
            return error.Message();
        }
        return QStringLiteral("(accepted)");
    }

    TempFolder m_folder;
    PasswordParameters m_parameters;
};

TEST_F(WordBatchTest, ListNameIsTrimmedAndResolvedInTheWordsFolder) {
    // Two draws make a phrase: 1 and 0 give BETA.ALPHA, then 0 and 0 give ALPHA.ALPHA. A word may
    // repeat within a phrase, and upper-casing takes no draw.
    ScriptedRandom source(ScriptedRandom::Draws({{1, 2}, {0, 2}, {0, 2}, {0, 2}}));
    const auto generator = BuildPasswordGenerator(m_parameters, source);
    ASSERT_NE(generator, nullptr);
    EXPECT_EQ(GeneratePasswordList(*generator, 2), QStringLiteral("BETA.ALPHA\r\nALPHA.ALPHA"));
}

TEST_F(WordBatchTest, FullFileNameIsReadDirectlyAndTheFormatNeverApplies) {
    // A name with a path is used as it stands, whereas a bare name gets the words folder in front
    // and .wordlist at the end.
    m_parameters.WordListName = m_folder.FilePath(QStringLiteral("Greek.wordlist"));
    m_parameters.UseCustomFormat = true;
    ScriptedRandom source(ScriptedRandom::Draws({{0, 2}, {1, 2}}));
    const auto generator = BuildPasswordGenerator(m_parameters, source);
    EXPECT_EQ(GeneratePasswordList(*generator, 1), QStringLiteral("ALPHA.BETA"));
}

TEST_F(WordBatchTest, RefusesWhatCannotYieldPassPhrases) {
    PasswordParameters parameters = m_parameters;
    // Nothing remains after trimming, so this counts as no selection and not as a missing file.
    parameters.WordListName = QStringLiteral(" \t ");
    EXPECT_EQ(RefusalOf(parameters), QStringLiteral("No word list selected."));

    parameters.WordListName = QStringLiteral("Nope");
    // The message shows the resolved path, with the folder and the extension added to the bare
    // name.
    EXPECT_EQ(RefusalOf(parameters), QStringLiteral("Word list file not found: ") +
                                         GetWordListsFolder() + QStringLiteral("Nope.wordlist"));

    parameters.WordListName = QStringLiteral("Blank");
    EXPECT_EQ(RefusalOf(parameters), QStringLiteral("Word list is empty."));

    // A folder where the file should be exists but is no file.
    parameters.WordListName = m_folder.Path() + QStringLiteral("/");
    EXPECT_EQ(RefusalOf(parameters),
              QStringLiteral("Word list file not found: ") + parameters.WordListName);
}

// A name whose bytes are not UTF-8 reaches the file system unchanged, and a message
// shows its stray byte escaped.
TEST_F(WordBatchTest, FileNameThatIsNotUtf8IsReadByteForByte) {
    const QByteArray folder = QFile::encodeName(m_folder.Path());
    ASSERT_TRUE(QFile::copy(m_folder.FilePath(QStringLiteral("Greek.wordlist")),
                            m_folder.FilePath(QStringLiteral("copy"))));
    // Renames through the C library with raw bytes, because \xE9 followed by a dot is not valid
    // UTF-8. The copy is first made under a plain name, which Qt can handle.
    ASSERT_EQ(::rename((folder + "/copy").constData(), (folder + "/\xE9.wordlist").constData()), 0);
    m_parameters.WordListName = FileNameFromBytes(folder + "/\xE9.wordlist");
    // The list is a copy of Greek.wordlist, so draws 0 and 1 again give alpha and beta; the right
    // phrase proves that the file was found and read.
    ScriptedRandom source(ScriptedRandom::Draws({{0, 2}, {1, 2}}));
    const auto generator = BuildPasswordGenerator(m_parameters, source);
    EXPECT_EQ(GeneratePasswordList(*generator, 1), QStringLiteral("ALPHA.BETA"));

    // No file has this name, so the build fails and the byte E8 must appear in the message as the
    // four visible characters \xE8.
    m_parameters.WordListName = FileNameFromBytes(folder + "/\xE8.wordlist");
    EXPECT_EQ(RefusalOf(m_parameters), QStringLiteral("Word list file not found: ") +
                                           m_folder.Path() + QStringLiteral("/\\xE8.wordlist"));
}

} // namespace
