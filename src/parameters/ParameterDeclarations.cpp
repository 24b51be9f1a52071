/*
 * Holds the table of generation parameters and the lookups over it. Each row ties a member of
 * PasswordParameters, through a pointer to member, to its default and, where they apply, its
 * limits, option and control, so code can loop over the rows or find one by its field instead of
 * naming members. The table is constant and shared, so callers get views and pointers into it,
 * never copies. A new member needs a row of its own: without one, DefaultParameters leaves it at
 * the struct's zero, false or empty value, and loops over the rows pass it by.
 */
#include "parameters/ParameterDeclarations.h"

#include "i18n/ResourceStrings.h"
#include "parameters/WordCase.h"

#include <algorithm>
#include <array>

namespace {

using P = PasswordParameters;
using Tab = ParameterTab;
using Kind = ControlKind;

// In the order of the word case's values.
constexpr std::array<const char*, kWordCaseCount> kCaseNames{"original", "lower", "upper",
                                                             "capitalize", "random"};

// For the word delimiter, where a single blank is a sensible value: without the quotes it could
// not be told from an empty delimiter once blanks at the ends are lost. OnlyUnlessDefault stays
// false, so the key is written even while the delimiter is the default "-".
constexpr SettingKeyDeclaration kQuoted{.Quoted = true};
// For later keys whose values need no quotes, such as UseEveryClass: while it is false the file
// does not mention it, and once it is true the key appears. A missing key therefore stands for the
// default, so changing the default of such a row also changes what files already written without
// the key mean.
constexpr SettingKeyDeclaration kAdded{.OnlyUnlessDefault = true};
// For the excluded characters, which need both: an empty text adds no key to the file, while a
// text such as "a " keeps its trailing blank, which is itself one of the characters to leave out.
constexpr SettingKeyDeclaration kQuotedAdded{.Quoted = true, .OnlyUnlessDefault = true};

// The one place each parameter is declared, in the file's order.
const ParameterDeclaration kParameters[] = {
    {.Key = "GeneratorType",
     .Field = &P::GeneratorType,
     .Default = int{gtCharacters},
     .Limits = {gtCharacters, gtWords},
     .Outside = OutOfLimits::Default},
    {.Key = "PasswordLength",
     .Field = &P::PasswordLength,
     .Default = 10,
     .Tab = Tab::Characters,
     .Limits = kPasswordLengthRange,
     .Option = {.Name = "length", .Help = &rsCommandLineHelpLength},
     .Control = {.Kind = Kind::SpinBox,
                 .Name = "SpinEdit_PasswordLength",
                 .Hint = "How many characters each password has.",
                 .Label = "Label_PasswordLength",
                 .LabelCaption = "Password length:"}},
    {.Key = "NumberOfPasswords",
     .Field = &P::NumberOfPasswords,
     .Default = 5,
     .Limits = kNumberOfPasswordsRange,
     .Option = {.Name = "count", .Help = &rsCommandLineHelpCount},
     .Control = {.Kind = Kind::SpinBox,
                 .Name = "SpinEdit_NumberOfPasswords",
                 .Hint = "How many passwords are generated at once.",
                 .Label = "Label_NumberOfPasswords",
                 .LabelCaption = "Number of passwords:"}},
    {.Key = "UseLowerLetters",
     .Field = &P::UseLowerLetters,
     .Default = true,
     .Tab = Tab::Characters,
     .Option = {.Name = "lower", .Help = &rsCommandLineHelpLower},
     .Control = {.Kind = Kind::CheckBox,
                 .Name = "CB_UseLowerLetters",
                 .Caption = " abcdef...",
                 .Hint = "Use the lower-case letters a to z.",
                 .Label = "Label_UseLowerLetters",
                 .LabelCaption = "Use lower letters:"}},
    {.Key = "UseUpperLetters",
     .Field = &P::UseUpperLetters,
     .Default = true,
     .Tab = Tab::Characters,
     .Option = {.Name = "upper", .Help = &rsCommandLineHelpUpper},
     .Control = {.Kind = Kind::CheckBox,
                 .Name = "CB_UseUpperLetters",
                 .Caption = " ABCDEF...",
                 .Hint = "Use the upper-case letters A to Z.",
                 .Label = "Label_UseUpperLetters",
                 .LabelCaption = "Use upper letters:"}},
    {.Key = "UseDigits",
     .Field = &P::UseDigits,
     .Default = true,
     .Tab = Tab::Characters,
     .Option = {.Name = "digits", .Help = &rsCommandLineHelpDigits},
     .Control = {.Kind = Kind::CheckBox,
                 .Name = "CB_UseDigits",
                 .Caption = " 1234567890",
                 .Hint = "Use the digits 0 to 9.",
                 .Label = "Label_UseDigits",
                 .LabelCaption = "Use digits:"}},
    {.Key = "DoubleDigitProbability",
     .Field = &P::DoubleDigitProbability,
     .Default = true,
     .Tab = Tab::Characters,
     .Option = {.Name = "double-digits", .Help = &rsCommandLineHelpDoubleDigits},
     .Control = {.Kind = Kind::CheckBox,
                 .Name = "CB_DoubleDigitProbability",
                 .Caption = " 11223344...",
                 .Hint = "Make each digit twice as likely as it would otherwise be.",
                 .Label = "Label_DoubleDigitProbability",
                 .LabelCaption = "Double probability of digits:"}},
    // The setting leaves the look-alikes out; the option lets them in.
    {.Key = "NoSimilarChars",
     .Field = &P::NoSimilarChars,
     .Default = true,
     .Tab = Tab::Characters,
     .Option = {.Name = "similar", .Help = &rsCommandLineHelpSimilar, .Inverted = true},
     .Control = {.Kind = Kind::CheckBox,
                 .Name = "CB_NoSimilarChars",
                 .Caption = " 1, i, I, l, 0, o, O",
                 .Hint = "Leave out characters that are easily confused: 1, i, I, l, 0, o and O.",
                 .Label = "Label_NoSimilarChars",
                 .LabelCaption = "No similar characters:"}},
    {.Key = "CustomChars",
     .Field = &P::CustomChars,
     .Default = "",
     .Tab = Tab::Characters,
     .Option = {.Name = "custom", .Help = &rsCommandLineHelpCustom},
     .Control = {.Kind = Kind::LineEdit,
                 .Name = "Edit_CustomChars",
                 .Hint = "Further characters to use, as typed here.",
                 .Label = "Label_UseCustomChars",
                 .LabelCaption = "Use custom characters:"},
     .Switches = &P::UseCustomChars,
     .PrintableOnly = true,
     .MaximalLength = kMaximalTextLength},
    {.Key = "CustomFormat",
     .Field = &P::CustomFormat,
     .Default = "",
     .Tab = Tab::Characters,
     .Option = {.Name = "format", .Help = &rsCommandLineHelpFormat},
     .Control = {.Kind = Kind::EditableList,
                 .Name = "CB_CustomFormat",
                 .Hint = "A pattern for each password: a number is a group of that many "
                         "characters, * shares out the characters that are left, and every "
                         "other character, braces included, is kept as typed. Example: {4-4-4} "
                         "gives {abcd-efgh-ijkl}; 2-*-2 puts two characters at each end and the "
                         "rest between the hyphens.",
                 .Label = "Label_UseCustomFormat",
                 .LabelCaption = "Use custom format:"},
     .Switches = &P::UseCustomFormat,
     .PrintableOnly = true,
     .MaximalLength = kMaximalTextLength},
    {.Key = "UseCustomChars",
     .Field = &P::UseCustomChars,
     .Default = false,
     .Tab = Tab::Characters,
     .Control = {.Kind = Kind::CheckBox,
                 .Name = "CB_UseCustomChars",
                 .Hint = "Also use the custom characters typed beside.",
                 .Label = "Label_UseCustomChars"}},
    {.Key = "UseCustomFormat",
     .Field = &P::UseCustomFormat,
     .Default = false,
     .Tab = Tab::Characters,
     .Control = {.Kind = Kind::CheckBox,
                 .Name = "CB_UseCustomFormat",
                 .Hint = "Arrange each password by the pattern chosen beside.",
                 .Label = "Label_UseCustomFormat"}},
    {.Key = "NumberOfWords",
     .Field = &P::NumberOfWords,
     .Default = 5,
     .Tab = Tab::Words,
     .Limits = kNumberOfWordsRange,
     .Option = {.Name = "words", .Help = &rsCommandLineHelpWords},
     .Control = {.Kind = Kind::SpinBox,
                 .Name = "SpinEdit_NumWords",
                 .Hint = "How many words each pass phrase has.",
                 .Label = "Label_NumWords",
                 .LabelCaption = "Number of words:"}},
    {.Key = "WordDelimiter",
     .Field = &P::WordDelimiter,
     .Default = "-",
     .Tab = Tab::Words,
     .Setting = kQuoted,
     .Option = {.Name = "delimiter", .Help = &rsCommandLineHelpDelimiter},
     .Control = {.Kind = Kind::LineEdit,
                 .Name = "Edit_WordDelimiter",
                 .Hint = "The text put between the words.",
                 .Label = "Label_WordDelimiter",
                 .LabelCaption = "Word delimiter:"},
     .PrintableOnly = true,
     .MaximalLength = kMaximalDelimiterLength},
    {.Key = "WordListName",
     .Field = &P::WordListName,
     .Default = "",
     .Tab = Tab::Words,
     .Option = {.Name = "list", .Help = &rsCommandLineHelpList},
     .Control = {.Kind = Kind::EditableList,
                 .Name = "ComboBox_WordListName",
                 .Hint = "A list from the Words folder, or the name of a word list file.",
                 .Label = "Label_WordListName",
                 .LabelCaption = "Word list:"},
     .MaximalLength = kMaximalTextLength},
    {.Key = "WordCase",
     .Field = &P::WordCase,
     .Default = int{pgcNone},
     .Tab = Tab::Words,
     .Limits = {0, kWordCaseCount - 1},
     .Outside = OutOfLimits::Default,
     .Option = {.Name = "case", .Help = &rsCommandLineHelpCase, .Choices = kCaseNames},
     .Control = {.Kind = Kind::ChoiceList,
                 .Name = "ComboBox_WordCase",
                 .Hint = "How the letters of each word are written.",
                 .Label = "Label_WordCase",
                 .LabelCaption = "Word case:"}},
    {.Key = "AddRandomDigitAndSymbol",
     .Field = &P::AddRandomDigitAndSymbol,
     .Default = false,
     .Tab = Tab::Words,
     .Option = {.Name = "digit-symbol", .Help = &rsCommandLineHelpDigitSymbol},
     .Control = {.Kind = Kind::CheckBox,
                 .Name = "CheckBox_AddRandomDigitAndSymbol",
                 .Caption = "Add random digit and symbol",
                 .Hint = "Put one random digit and one random symbol into each pass phrase."}},
    {.Key = "UseEveryClass",
     .Field = &P::UseEveryClass,
     .Default = false,
     .Tab = Tab::Characters,
     .Setting = kAdded,
     .Option = {.Name = "every-class", .Help = &rsCommandLineHelpEveryClass},
     .Control = {.Kind = Kind::CheckBox,
                 .Name = "CB_UseEveryClass",
                 .Caption = " \u2265",
                 .Hint = "Each password holds at least one character of every selected kind.",
                 .Label = "Label_UseEveryClass",
                 .LabelCaption = "Every selected kind:"}},
    {.Key = "ExcludeChars",
     .Field = &P::ExcludeChars,
     .Default = "",
     .Tab = Tab::Characters,
     .Setting = kQuotedAdded,
     .Option = {.Name = "exclude", .Help = &rsCommandLineHelpExclude},
     .Control = {.Kind = Kind::LineEdit,
                 .Name = "Edit_ExcludeChars",
                 .Hint = "Characters that never appear in a password, whatever kind they are.",
                 .Label = "Label_UseExcludeChars",
                 .LabelCaption = "Exclude characters:"},
     .Switches = &P::UseExcludeChars,
     .MaximalLength = kMaximalTextLength},
    {.Key = "UseExcludeChars",
     .Field = &P::UseExcludeChars,
     .Default = false,
     .Tab = Tab::Characters,
     .Setting = kAdded,
     .Control = {.Kind = Kind::CheckBox,
                 .Name = "CB_UseExcludeChars",
                 .Hint = "Leave out the characters typed beside.",
                 .Label = "Label_UseExcludeChars"}},
    {.Key = "PasswordRules",
     .Field = &P::PasswordRules,
     .Default = "",
     .Tab = Tab::Characters,
     .Setting = kAdded,
     .Option = {.Name = "rules", .Help = &rsCommandLineHelpRules},
     .Control = {.Kind = Kind::LineEdit,
                 .Name = "Edit_PasswordRules",
                 .Hint = "The rules a site states for its passwords, in the passwordrules form: "
                         "rules separated by semicolons, such as minlength: 12; maxlength: 20; "
                         "required: lower; required: upper; required: digit; required: [-!@#]; "
                         "max-consecutive: 2. They replace the kinds of characters, the custom "
                         "characters and the format.",
                 .Label = "Label_PasswordRules",
                 .LabelCaption = "Site rules:"},
     .PrintableOnly = true,
     .MaximalLength = kMaximalTextLength},
    // Given on the command line, the count asks for every kind as the box does.
    {.Key = "EveryClassCount",
     .Field = &P::EveryClassCount,
     .Default = 1,
     .Tab = Tab::Characters,
     .Limits = kEveryClassCountRange,
     .Setting = kAdded,
     .Option = {.Name = "at-least", .Help = &rsCommandLineHelpAtLeast},
     .Control = {.Kind = Kind::SpinBox,
                 .Name = "SpinEdit_EveryClassCount",
                 .Hint = "How many characters of every selected kind each password holds at "
                         "least."},
     .Switches = &P::UseEveryClass},
};

// Merges several lambdas into one callable for std::visit. The using declaration is needed because
// the call operators come from different bases: without it, a call would find the name in more
// than one base and be ambiguous. With it, they form one overload set and the argument's type
// picks the handler. std::visit needs a handler for each alternative, so a new type in
// ParameterField does not compile until one is added.
template <typename... Handlers> struct Overloaded : Handlers... { using Handlers::operator()...; };
// Lets the template arguments be deduced from the lambdas in the braces. A lambda's type has no
// name that could be written out, so Overloaded{...} relies on this deduction.
template <typename... Handlers> Overloaded(Handlers...) -> Overloaded<Handlers...>;

} // namespace

// The span takes its length from the array, so a row added to the table is seen by every loop over
// it with no count to keep in step. The array has static storage: the span, and pointers to its
// rows, stay valid until the program ends, and callers must not free them.
std::span<const ParameterDeclaration> ParameterDeclarations() {
    return kParameters;
}

// Finds a row by the member it describes, for example &PasswordParameters::WordCase, so a caller
// does not depend on the key's spelling or the row's position. It searches from the front and
// returns the first match, so a second row for the same member would never be found here.
const ParameterDeclaration* DeclarationOf(const ParameterField& field) {
    // Comparing two variants first compares which alternative they hold, then the pointers to
    // member. An int member therefore never matches a bool or QString member, and no separate type
    // check is needed.
    const auto found = std::find_if(
        std::begin(kParameters), std::end(kParameters),
        [&field](const ParameterDeclaration& declaration) { return declaration.Field == field; });
    // The end of the array is not a row and must not be dereferenced, so it is turned into
    // nullptr; callers that may pass an undeclared field have to test for that.
    return found == std::end(kParameters) ? nullptr : &*found;
}

// Safe to call for a row of any type: a number's or a flag's default gives an empty text, not an
// exception. A text row declared by mistake with a number as its default would thus yield an empty
// text without any error.
QString DefaultText(const ParameterDeclaration& declaration) {
    // The pointer form of get_if returns nullptr when another alternative is held, where std::get
    // would throw.
    const char* const* text = std::get_if<const char*>(&declaration.Default);
    return text != nullptr ? QString::fromUtf8(*text) : QString();
}

// Builds the record from the rows alone, starting from the struct's zeros. Each row writes just
// its own member, so the order of the rows does not matter here. Switches is not followed either:
// EveryClassCount becomes 1 while UseEveryClass stays false, because that flag has a row with its
// own default.
PasswordParameters DefaultParameters() {
    PasswordParameters parameters;
    for (const ParameterDeclaration& declaration : kParameters) {
        // The type of the member selects the handler, and the handler fetches the default of the
        // same type. For NumberOfPasswords the field is an int member and the default holds 5, so
        // the first handler stores 5. The two must agree in every row: a flag declared with 1
        // instead of true would hold an int, and std::get<bool> would throw
        // std::bad_variant_access as soon as the defaults are built.
        std::visit(
            Overloaded{
                [&](int P::*field) { parameters.*field = std::get<int>(declaration.Default); },
                [&](bool P::*field) { parameters.*field = std::get<bool>(declaration.Default); },
                [&](QString P::*field) { parameters.*field = DefaultText(declaration); },
            },
            declaration.Field);
    }
    return parameters;
}
