/*
 * Checks the table of parameter declarations against the PasswordParameters record and against
 * itself. The keys of the rows, and the defaults as key=value texts, are each compared with a
 * written-out list in which order counts. The other checks walk the rows one by one, and some ask
 * DeclarationOf to lead from a field back to its row, which ties that lookup to the table. The
 * tests share no state, so they can run in any order.
 */
#include "parameters/ParameterDeclarations.h"

#include "ParameterFields.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

using P = PasswordParameters;

// Decodes each literal as UTF-8. The result is a QStringList, so comparing it with another list
// covers the length, the order and each text at once.
QStringList Texts(std::initializer_list<const char*> texts) {
    QStringList list;
    for (const char* text : texts) {
        list.append(QString::fromUtf8(text));
    }
    return list;
}

// Keeps the table's order and any repeats, so a swapped, missing or doubled row shows up in the
// comparison with the expected list.
QStringList Keys() {
    QStringList keys;
    for (const ParameterDeclaration& declaration : ParameterDeclarations()) {
        keys.append(QLatin1String(declaration.Key));
    }
    return keys;
}

// A field added to the record without a declaration stops this from compiling: declare
// it, then count it here.
TEST(ParameterDeclarationsTest, EveryFieldOfTheRecordIsDeclaredOnceInTheFilesOrder) {
    // A structured binding has to name exactly as many members as the record has, so a removed
    // field stops the build just as an added one does. The names themselves are never read, hence
    // maybe_unused.
    [[maybe_unused]] const auto& [type, length, count, lower, upper, digits, doubleDigits,
                                  noSimilar, customChars, customFormat, useCustomChars,
                                  useCustomFormat, words, delimiter, listName, wordCase,
                                  digitSymbol, everyClass, exclude, useExclude, rules,
                                  everyClassCount] = PasswordParameters{};
    // The compiler holds the record to the 22 names bound above; this holds the table to the same
    // number.
    EXPECT_EQ(ParameterDeclarations().size(), 22u);
    EXPECT_EQ(Keys(), Texts({"GeneratorType",
                             "PasswordLength",
                             "NumberOfPasswords",
                             "UseLowerLetters",
                             "UseUpperLetters",
                             "UseDigits",
                             "DoubleDigitProbability",
                             "NoSimilarChars",
                             "CustomChars",
                             "CustomFormat",
                             "UseCustomChars",
                             "UseCustomFormat",
                             "NumberOfWords",
                             "WordDelimiter",
                             "WordListName",
                             "WordCase",
                             "AddRandomDigitAndSymbol",
                             "UseEveryClass",
                             "ExcludeChars",
                             "UseExcludeChars",
                             "PasswordRules",
                             "EveryClassCount"}));
    // Rows are taken by reference because the check compares addresses: a copied row would never
    // equal the one DeclarationOf points to. With 22 rows for 22 members, no two rows sharing a
    // field also means that no field is left out.
    for (const ParameterDeclaration& declaration : ParameterDeclarations()) {
        EXPECT_EQ(DeclarationOf(declaration.Field), &declaration)
            << declaration.Key << " shares its field with an earlier row";
    }
}

TEST(ParameterDeclarationsTest, DefaultsAreTheDocumentedOnes) {
    // Flags read as 1 or 0, and an empty text leaves nothing after the equals sign. A default
    // changed on purpose has to be changed in this list too.
    EXPECT_EQ(ParameterFields(DefaultParameters()), Texts({"GeneratorType=1",
                                                           "PasswordLength=10",
                                                           "NumberOfPasswords=5",
                                                           "UseLowerLetters=1",
                                                           "UseUpperLetters=1",
                                                           "UseDigits=1",
                                                           "DoubleDigitProbability=1",
                                                           "NoSimilarChars=1",
                                                           "CustomChars=",
                                                           "CustomFormat=",
                                                           "UseCustomChars=0",
                                                           "UseCustomFormat=0",
                                                           "NumberOfWords=5",
                                                           "WordDelimiter=-",
                                                           "WordListName=",
                                                           "WordCase=0",
                                                           "AddRandomDigitAndSymbol=0",
                                                           "UseEveryClass=0",
                                                           "ExcludeChars=",
                                                           "UseExcludeChars=0",
                                                           "PasswordRules=",
                                                           "EveryClassCount=1"}));
}

// Names the window, the translations and the command line look a parameter up by:
// a repeated one would show or set the wrong parameter.
TEST(ParameterDeclarationsTest, OptionAndControlNamesAreUniqueAndConsistent) {
    // Two separate sets: an option may have the same name as a control, but not the same name as
    // another option.
    QSet<QString> options;
    QSet<QString> controls;
    for (const ParameterDeclaration& declaration : ParameterDeclarations()) {
        const OptionDeclaration& option = declaration.Option;
        // A null Name marks a parameter without a command line option; such a row needs no help
        // text either.
        if (option.Name != nullptr) {
            EXPECT_FALSE(options.contains(QLatin1String(option.Name))) << option.Name;
            options.insert(QLatin1String(option.Name));
            EXPECT_NE(option.Help, nullptr) << option.Name << " has no help";
        }
        const ControlDeclaration& control = declaration.Control;
        // For the kind None, neither the name nor the hint is looked at, so such a row may leave
        // both unset.
        if (control.Kind != ControlKind::None) {
            EXPECT_FALSE(controls.contains(QLatin1String(control.Name))) << control.Name;
            controls.insert(QLatin1String(control.Name));
            EXPECT_NE(control.Hint, nullptr) << control.Name << " explains nothing";
        }
        // Field is a variant of member pointers, and limits are checked for int fields alone. Min
        // equal to Max passes; only a reversed range fails.
        if (std::holds_alternative<int P::*>(declaration.Field)) {
            EXPECT_LE(declaration.Limits.Min, declaration.Limits.Max) << declaration.Key;
        }
        // A row that names a switch must not be a bool itself, and the switch it names must have a
        // row of its own in the table.
        if (declaration.Switches != nullptr) {
            EXPECT_FALSE(std::holds_alternative<bool P::*>(declaration.Field)) << declaration.Key;
            EXPECT_NE(DeclarationOf(declaration.Switches), nullptr) << declaration.Key;
        }
    }
}

} // namespace
