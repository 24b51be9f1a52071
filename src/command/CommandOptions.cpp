#include "command/CommandOptions.h"

#include "command/ExitStatus.h"
#include "generator/StrengthTarget.h"
#include "i18n/ResourceStrings.h"
#include "parameters/ParameterDeclarations.h"
#include "siterules/SiteAddress.h"
#include "storage/Profiles.h"
#include "text/CodePoints.h"

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

namespace {

using P = PasswordParameters;

enum class ValueType {
    Switch, // no value; its negation "no-<name>" switches off
    Number, // a whole number within the row's range
    Text,   // any text, the empty one included
    Choice, // one of the row's choices
    Site,   // a site's domain or address
};

struct OptionValue {
    bool On = true;
    int Number = 0;
    QString Text;
};

// What an option does: set its parameter, or shape the run as a whole.
enum class OptionKind {
    Parameter,  // sets its parameter's field
    Profile,    // starts from a saved profile instead of the saved parameters
    TargetBits, // the length or word count is fitted to a strength, after every other option
    ClearAfter, // the clipboard's time, no generation parameter
    Site,       // the rules published for a site, in place of the rules field
};

// An option is mostly a parameter's declaration seen from the command line.
struct OptionRow {
    const char* Name;
    ValueType Type;
    ParameterTab AppliesTo;
    const ResourceString* Help;
    IntRange Range;
    std::span<const char* const> Choices{};
    const ParameterDeclaration* Parameter = nullptr;
    OptionKind Kind = OptionKind::Parameter;
};

constexpr IntRange kTargetBitsRange{1, 65536};

// The options that shape a run rather than set one parameter.
const OptionRow kRunOptions[] = {
    {"profile",
     ValueType::Text,
     ParameterTab::Any,
     &rsCommandLineHelpProfile,
     {},
     {},
     nullptr,
     OptionKind::Profile},
    {"target-bits",
     ValueType::Number,
     ParameterTab::Any,
     &rsCommandLineHelpTargetBits,
     kTargetBitsRange,
     {},
     nullptr,
     OptionKind::TargetBits},
    {"site",
     ValueType::Site,
     ParameterTab::Characters,
     &rsCommandLineHelpSite,
     {},
     {},
     nullptr,
     OptionKind::Site},
    {"clear-after",
     ValueType::Number,
     ParameterTab::Clipboard,
     &rsCommandLineHelpClearAfter,
     kClipboardClearSecondsRange,
     {},
     nullptr,
     OptionKind::ClearAfter},
};

ValueType TypeOf(const ParameterDeclaration& parameter) {
    if (std::holds_alternative<bool P::*>(parameter.Field)) {
        return ValueType::Switch;
    }
    if (std::holds_alternative<QString P::*>(parameter.Field)) {
        return ValueType::Text;
    }
    return parameter.Option.Choices.empty() ? ValueType::Number : ValueType::Choice;
}

// The options in the order of their help: those of any run, then each tab's, then
// the clipboard's; within each, the run's own first, then as the parameters are declared.
const std::vector<OptionRow>& Options() {
    static const std::vector<OptionRow> rows = [] {
        std::vector<OptionRow> all;
        for (const ParameterTab tab : {ParameterTab::Any, ParameterTab::Characters,
                                       ParameterTab::Words, ParameterTab::Clipboard}) {
            for (const OptionRow& row : kRunOptions) {
                if (row.AppliesTo == tab) {
                    all.push_back(row);
                }
            }
            for (const ParameterDeclaration& parameter : ParameterDeclarations()) {
                if (parameter.Option.Name != nullptr && parameter.Tab == tab) {
                    all.push_back({parameter.Option.Name, TypeOf(parameter), tab,
                                   parameter.Option.Help, parameter.Limits,
                                   parameter.Option.Choices, &parameter, OptionKind::Parameter});
                }
            }
        }
        return all;
    }();
    return rows;
}

void Apply(const OptionRow& row, P& parameters, const OptionValue& value) {
    const ParameterDeclaration& parameter = *row.Parameter;
    if (const auto* flag = std::get_if<bool P::*>(&parameter.Field)) {
        parameters.** flag = value.On != parameter.Option.Inverted;
    } else if (const auto* number = std::get_if<int P::*>(&parameter.Field)) {
        parameters.** number = value.Number;
        if (parameter.Switches != nullptr) {
            parameters.*parameter.Switches = true;
        }
    } else {
        parameters.*std::get<QString P::*>(parameter.Field) = value.Text;
        // A text switches its use on when not empty, as typing it into the window does.
        if (parameter.Switches != nullptr) {
            parameters.*parameter.Switches = !value.Text.isEmpty();
        }
    }
}

const QString kPrefix = QStringLiteral("--");
const QString kNegation = QStringLiteral("no-");

QString Switch(const char* name) {
    return kPrefix + QLatin1String(name);
}

// The row an option names, and whether the name is the switch's negation.
struct Named {
    const OptionRow* Row = nullptr;
    bool Negated = false;
};

Named Find(const QString& name) {
    for (const OptionRow& row : Options()) {
        if (name == QLatin1String(row.Name)) {
            return {&row, false};
        }
        if (row.Type == ValueType::Switch && name.startsWith(kNegation) &&
            name.mid(kNegation.size()) == QLatin1String(row.Name)) {
            return {&row, true};
        }
    }
    return {};
}

QString ChoicesText(const OptionRow& row, const QString& separator, const QString& last) {
    QStringList choices;
    for (const char* choice : row.Choices) {
        choices.append(QLatin1String(choice));
    }
    const QString lastChoice = choices.takeLast();
    return choices.join(separator) + last + lastChoice;
}

// "a, b or c": the word before the last choice is the language's.
QString ChoicesInWords(const OptionRow& row) {
    QStringList choices;
    for (const char* choice : row.Choices) {
        choices.append(QLatin1String(choice));
    }
    const QString lastChoice = choices.takeLast();
    return FormatResourceText(rsUsageLastChoice, {choices.join(QStringLiteral(", ")), lastChoice});
}

// What the option takes, for the messages: "a whole number from 1 to 1000".
QString Expected(const OptionRow& row) {
    switch (row.Type) {
    case ValueType::Number:
        return FormatResourceText(rsUsageWholeNumber,
                                  {QString::number(row.Range.Min), QString::number(row.Range.Max)});
    case ValueType::Choice:
        return FormatResourceText(rsUsageOneOf, {ChoicesInWords(row)});
    case ValueType::Text:
        return ResourceText(rsUsageAnyText);
    case ValueType::Site:
        return ResourceText(rsUsageSiteName);
    case ValueType::Switch:
        break;
    }
    return QStringLiteral("no value");
}

std::optional<int> NumberOf(const QString& text, const IntRange& range) {
    // ASCII digits only: no sign, no blanks, nothing after; a dozen of them fit a qlonglong.
    if (text.isEmpty() || text.size() > 12 || !std::all_of(text.begin(), text.end(), [](QChar c) {
            return c >= QLatin1Char('0') && c <= QLatin1Char('9');
        })) {
        return std::nullopt;
    }
    const qlonglong number = text.toLongLong();
    if (number < range.Min || number > range.Max) {
        return std::nullopt;
    }
    return static_cast<int>(number);
}

// The value of an option as given; throws UsageError when the row does not take it.
OptionValue ValueOf(const Named& named, const QString& name, const QString& text) {
    const OptionRow& row = *named.Row;
    const auto refuse = [&]() -> OptionValue {
        throw UsageError(
            FormatResourceText(rsUsageTakesNot, {kPrefix + name, Expected(row), text}));
    };
    OptionValue value;
    value.On = !named.Negated;
    value.Text = text;
    if (row.Type == ValueType::Number) {
        const std::optional<int> number = NumberOf(text, row.Range);
        if (!number) {
            return refuse();
        }
        value.Number = *number;
    } else if (row.Type == ValueType::Choice) {
        const auto found =
            std::find_if(row.Choices.begin(), row.Choices.end(),
                         [&text](const char* c) { return text == QLatin1String(c); });
        if (found == row.Choices.end()) {
            return refuse();
        }
        value.Number = static_cast<int>(found - row.Choices.begin());
    } else if (row.Type == ValueType::Site && !SiteDomainOf(text)) {
        return refuse();
    }
    return value;
}

bool IsLanguageOption(const QString& parameter) {
    return parameter.compare(QStringLiteral("--LANG"), Qt::CaseInsensitive) == 0;
}

bool IsLanguageOptionWithValue(const QString& parameter) {
    return parameter.startsWith(QStringLiteral("--LANG="), Qt::CaseInsensitive);
}

// Options of both kinds of password cannot be served by one batch.
void CheckOneKind(const QList<CommandOption>& options) {
    QString characters;
    QString words;
    for (const CommandOption& option : options) {
        const ParameterTab scope = Find(option.Name).Row->AppliesTo;
        QString& first = scope == ParameterTab::Characters ? characters : words;
        if ((scope == ParameterTab::Characters || scope == ParameterTab::Words) &&
            first.isEmpty()) {
            first = kPrefix + option.Name;
        }
    }
    if (!characters.isEmpty() && !words.isEmpty()) {
        throw UsageError(FormatResourceText(rsUsageOneKind, {characters, words}));
    }
}

// A site's rules take the place of the rules field: both at once say two things.
void CheckSiteOrRules(const QList<CommandOption>& options) {
    const auto given = [&options](const char* name) {
        return std::any_of(options.begin(), options.end(), [name](const CommandOption& option) {
            return option.Name == QLatin1String(name);
        });
    };
    if (given("site") && given("rules")) {
        throw UsageError(
            FormatResourceText(rsUsageSiteWithRules, {Switch("site"), Switch("rules")}));
    }
}

// The value of a switch (none) or of an option that takes one: after "=", or the
// next parameter, which index then moves past.
QString ValueText(const Named& named, const QString& name, const QStringList& parameters,
                  qsizetype& index) {
    const QString& parameter = parameters.at(index);
    const qsizetype equals = parameter.indexOf(QLatin1Char('='));
    if (named.Row->Type == ValueType::Switch) {
        if (equals >= 0) {
            throw UsageError(FormatResourceText(rsUsageTakesNoValue, {kPrefix + name}));
        }
        return {};
    }
    if (equals >= 0) {
        return parameter.mid(equals + 1);
    }
    if (index + 1 < parameters.size()) {
        return parameters.at(++index);
    }
    throw UsageError(FormatResourceText(rsUsageNeedsValue, {kPrefix + name, Expected(*named.Row)}));
}

// A text that ends up in passwords is whole Unicode without control characters; any
// other text but a file's name is whole Unicode.
void CheckText(const OptionRow& row, const QString& name, const QString& text) {
    if (row.Type != ValueType::Text) {
        return;
    }
    if (row.Parameter != nullptr && row.Parameter->MaximalLength > 0 &&
        text.size() > row.Parameter->MaximalLength) {
        throw UsageError(QStringLiteral("%1 takes at most %2 characters.")
                             .arg(kPrefix + name)
                             .arg(row.Parameter->MaximalLength));
    }
    const bool fileName =
        row.Parameter != nullptr && row.Parameter->Field == ParameterField(&P::WordListName);
    if (!fileName && HasBrokenText(text)) {
        throw UsageError(FormatResourceText(rsUsageNotUtf8, {kPrefix + name}));
    }
    if (row.Parameter != nullptr && row.Parameter->PrintableOnly && HasControlCharacters(text)) {
        throw UsageError(FormatResourceText(rsUsageControlCharacter, {kPrefix + name}));
    }
}

// The option at index, checked; index moves past its value when that follows it.
CommandOption ReadOption(const QStringList& parameters, qsizetype& index, bool toClipboard) {
    const QString& parameter = parameters.at(index);
    if (!parameter.startsWith(kPrefix)) {
        throw UsageError(FormatResourceText(rsUsageUnexpectedParameter, {parameter}));
    }
    const QString name = parameter.mid(kPrefix.size()).section(QLatin1Char('='), 0, 0);
    const Named named = Find(name);
    if (named.Row == nullptr) {
        throw UsageError(FormatResourceText(rsUsageUnknownOption, {kPrefix + name}));
    }
    const QString text = ValueText(named, name, parameters, index);
    ValueOf(named, name, text);
    CheckText(*named.Row, name, text);
    if (named.Row->Kind == OptionKind::Profile) {
        try {
            CheckProfileName(text);
        } catch (const ProfileError& error) {
            throw UsageError(QStringLiteral("%1: %2").arg(kPrefix + name, error.Message()));
        }
    }
    if (named.Row->AppliesTo == ParameterTab::Clipboard && !toClipboard) {
        throw UsageError(FormatResourceText(rsUsageClipboardOnly, {kPrefix + name}));
    }
    return {name, text};
}

} // namespace

QList<CommandOption> ParseCommandOptions(const QStringList& parameters, bool toClipboard) {
    QList<CommandOption> options;
    for (qsizetype index = 0; index < parameters.size(); ++index) {
        const QString& parameter = parameters.at(index);
        if (IsLanguageOption(parameter)) {
            // Its code follows; an option in its place is no code.
            const QString code = parameters.value(++index);
            if (code.isEmpty() || code.startsWith(kPrefix)) {
                throw UsageError(FormatResourceText(rsUsageLanguageCode, {parameter, code}));
            }
        } else if (!IsLanguageOptionWithValue(parameter)) {
            options.append(ReadOption(parameters, index, toClipboard));
        }
    }
    CheckOneKind(options);
    CheckSiteOrRules(options);
    return options;
}

PasswordParameters WithCommandOptions(PasswordParameters parameters,
                                      const QList<CommandOption>& options) {
    std::optional<int> targetBits;
    for (const CommandOption& option : options) {
        const Named named = Find(option.Name);
        const OptionValue value = ValueOf(named, option.Name, option.Value);
        switch (named.Row->Kind) {
        case OptionKind::Profile:
            try {
                parameters = LoadProfile(option.Value);
            } catch (const ProfileError& error) {
                throw UsageError(QStringLiteral("--profile: %1").arg(error.Message()));
            }
            break;
        case OptionKind::TargetBits:
            targetBits = value.Number;
            break;
        case OptionKind::ClearAfter:
            break;
        case OptionKind::Site:
            // The field reads a site's name as its rules (siterules/RulesField.h).
            parameters.PasswordRules = option.Value;
            parameters.GeneratorType = gtCharacters;
            break;
        case OptionKind::Parameter:
            Apply(*named.Row, parameters, value);
            if (named.Row->AppliesTo == ParameterTab::Characters) {
                parameters.GeneratorType = gtCharacters;
            } else if (named.Row->AppliesTo == ParameterTab::Words) {
                parameters.GeneratorType = gtWords;
            }
            break;
        }
    }
    // Fitted last, to the parameters every other option made.
    return targetBits ? WithStrengthTarget(parameters, *targetBits) : parameters;
}

int ClipboardClearSecondsWith(int saved, const QList<CommandOption>& options) {
    for (const CommandOption& option : options) {
        const Named named = Find(option.Name);
        if (named.Row->Kind == OptionKind::ClearAfter) {
            saved = ValueOf(named, option.Name, option.Value).Number;
        }
    }
    return kClipboardClearSecondsRange.Clamp(saved);
}

QString CommandOptionsHelp() {
    QStringList lines{FormatResourceText(rsCommandLineOptions,
                                         {Switch("stdout"), Switch("file"), Switch("clipboard")})};
    for (const OptionRow& row : Options()) {
        const QString name = Switch(row.Name);
        switch (row.Type) {
        case ValueType::Switch:
            lines.append(FormatResourceText(*row.Help,
                                            {name, kPrefix + kNegation + QLatin1String(row.Name)}));
            break;
        case ValueType::Number:
            lines.append(FormatResourceText(
                *row.Help, {name, QString::number(row.Range.Min), QString::number(row.Range.Max)}));
            break;
        case ValueType::Text:
        case ValueType::Site:
            lines.append(FormatResourceText(*row.Help, {name}));
            break;
        case ValueType::Choice:
            lines.append(FormatResourceText(
                *row.Help, {name, ChoicesText(row, QStringLiteral("|"), QStringLiteral("|"))}));
            break;
        }
    }
    lines.append(FormatResourceText(rsCommandLineHelpOptionValues, {Switch("length")}));
    return lines.join(QStringLiteral("\r\n"));
}

QStringList CommandOptionSpellings(bool clipboardOnly) {
    QStringList spellings;
    for (const OptionRow& row : Options()) {
        if ((row.AppliesTo == ParameterTab::Clipboard) != clipboardOnly) {
            continue;
        }
        if (row.Type == ValueType::Switch) {
            spellings << Switch(row.Name) << kPrefix + kNegation + QLatin1String(row.Name);
        } else {
            spellings << Switch(row.Name) + QLatin1Char('=');
        }
    }
    return spellings;
}
