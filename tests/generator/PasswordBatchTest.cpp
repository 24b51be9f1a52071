#include "generator/PasswordBatch.h"

#include "ScriptedRandom.h"
#include "TempFolder.h"
#include "generator/TPwdGenCase.h"
#include "wordlists/WordLists.h"

#include <gtest/gtest.h>

namespace {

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
    EXPECT_EQ(GeneratePasswordList(*generator, 2), QStringLiteral("a \r\na"));
}

TEST(GeneratePasswordListTest, AppliesTheCustomFormatWhenSwitchedOn) {
    PasswordParameters parameters = CustomOnly(QStringLiteral("abcd"));
    parameters.PasswordLength = 4;
    parameters.UseCustomFormat = true;
    parameters.CustomFormat = QStringLiteral("2-*");
    ScriptedRandom source(ScriptedRandom::Draws({{0, 4}, {1, 4}, {2, 4}, {3, 4}}));
    const auto generator = BuildPasswordGenerator(parameters, source);
    EXPECT_EQ(GeneratePasswordList(*generator, 1), QStringLiteral("ab-cd"));
}

TEST(BuildPasswordGeneratorTest, RefusesAnEmptyCharacterSetWithOrWithoutFormat) {
    for (const bool useFormat : {false, true}) {
        PasswordParameters parameters = CustomOnly(QString());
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
        EXPECT_EQ(source.WordsDrawn(), 0u);
    }
}

TEST(BuildPasswordGeneratorTest, UnknownGeneratorTypeBuildsCharacters) {
    PasswordParameters parameters;
    parameters.GeneratorType = 0;
    parameters.UseDigits = true;
    ScriptedRandom source({});
    const auto generator = BuildPasswordGenerator(parameters, source);
    ASSERT_NE(dynamic_cast<TPwdGenCharacters*>(generator.get()), nullptr);
}

class WordBatchTest : public testing::Test {
protected:
    void SetUp() override {
        m_folder.Write(QStringLiteral("Greek.wordlist"), "### header\nalpha\nbeta\n");
        m_folder.Write(QStringLiteral("Blank.wordlist"), "### only a header\n\n \n");
        SetWordListsFolder(m_folder.Path());
        m_parameters.GeneratorType = gtWords;
        m_parameters.NumberOfWords = 2;
        m_parameters.WordDelimiter = QStringLiteral(".");
        m_parameters.WordCase = pgcUpper;
        m_parameters.WordListName = QStringLiteral(" \tGreek\r\n");
    }
    void TearDown() override { SetWordListsFolder(QString()); }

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
    ScriptedRandom source(ScriptedRandom::Draws({{1, 2}, {0, 2}, {0, 2}, {0, 2}}));
    const auto generator = BuildPasswordGenerator(m_parameters, source);
    ASSERT_NE(generator, nullptr);
    EXPECT_EQ(GeneratePasswordList(*generator, 2), QStringLiteral("BETA.ALPHA\r\nALPHA.ALPHA"));
}

TEST_F(WordBatchTest, FullFileNameIsReadDirectlyAndTheFormatNeverApplies) {
    m_parameters.WordListName = m_folder.FilePath(QStringLiteral("Greek.wordlist"));
    m_parameters.UseCustomFormat = true;
    ScriptedRandom source(ScriptedRandom::Draws({{0, 2}, {1, 2}}));
    const auto generator = BuildPasswordGenerator(m_parameters, source);
    EXPECT_EQ(GeneratePasswordList(*generator, 1), QStringLiteral("ALPHA.BETA"));
}

TEST_F(WordBatchTest, RefusesWhatCannotYieldPassPhrases) {
    PasswordParameters parameters = m_parameters;
    parameters.WordListName = QStringLiteral(" \t ");
    EXPECT_EQ(RefusalOf(parameters), QStringLiteral("No word list selected."));

    parameters.WordListName = QStringLiteral("Nope");
    EXPECT_EQ(RefusalOf(parameters), QStringLiteral("Word list file not found: ") +
                                         GetWordListsFolder() + QStringLiteral("Nope.wordlist"));

    parameters.WordListName = QStringLiteral("Blank");
    EXPECT_EQ(RefusalOf(parameters), QStringLiteral("Word list is empty."));

    // A folder where the file should be exists but is no file.
    parameters.WordListName = m_folder.Path() + QStringLiteral("/");
    EXPECT_EQ(RefusalOf(parameters),
              QStringLiteral("Word list file not found: ") + parameters.WordListName);
}

} // namespace
