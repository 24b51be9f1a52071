#pragma once
// One declaration per generation parameter: its settings key and default, its
// limits, its command-line option with help, and the window control that shows it.
// The settings file, the option parser, --help, the window's controls and the
// limits check are all driven by these rows, so a parameter is declared once.

#include "parameters/PasswordParameters.h"

#include <span>
#include <variant>

struct ResourceString;

using ParameterField = std::variant<int PasswordParameters::*, bool PasswordParameters::*,
                                    QString PasswordParameters::*>;
// A number, a flag or a text (UTF-8), by the field's type.
using ParameterDefault = std::variant<int, bool, const char*>;

// The tab a parameter belongs to: an option of a tab asks for that kind of password.
enum class ParameterTab { Any, Characters, Words, Clipboard };

// How a parameter is kept in Settings.ini.
struct SettingKeyDeclaration {
    // Written between double quotes, so that blanks at its ends survive.
    bool Quoted = false;
    // Keys added after the documented ones are written only where they differ from
    // their defaults, so a file of defaults stays as earlier versions wrote it.
    bool OnlyUnlessDefault = false;
};

// How a number outside its limits is brought back within them.
enum class OutOfLimits { Clamp, Default };

// The parameter's option after --stdout, --file NAME or --clipboard.
struct OptionDeclaration {
    const char* Name = nullptr; // without the leading "--"; none: no option
    const ResourceString* Help = nullptr;
    bool Inverted = false;                  // the switch means the flag's opposite
    std::span<const char* const> Choices{}; // a number given by its name
};

// The kind of control the window shows a parameter in.
enum class ControlKind {
    None,         // not shown (or shown elsewhere, as the tab)
    SpinBox,      // a number within the limits
    CheckBox,     // a flag
    LineEdit,     // a text exactly as typed
    EditableList, // a text typed or picked from a list
    ChoiceList,   // a number picked by its name
};

struct ControlDeclaration {
    ControlKind Kind = ControlKind::None;
    const char* Name = nullptr;    // the object name, which the window translator looks up
    const char* Caption = nullptr; // a check box's own caption (English)
    const char* Hint = nullptr;    // the tooltip (English)
    const char* Label = nullptr;   // the object name of the label naming it, or none
    const char* LabelCaption = nullptr;
};

// The longest text a text parameter takes, counted in UTF-16 units as the window's
// fields count: what a field takes is always read back, and what is read is never cut
// by a field. Long enough for any site's rules; short enough that laying out a field
// or generating a batch stays quick.
inline constexpr qsizetype kMaximalTextLength = 4096;
// Put between every two words of every pass phrase, so kept far shorter.
inline constexpr qsizetype kMaximalDelimiterLength = 64;

struct ParameterDeclaration {
    const char* Key; // the settings key, named as the field
    ParameterField Field;
    ParameterDefault Default;
    ParameterTab Tab = ParameterTab::Any;
    IntRange Limits{0, 0}; // numbers only
    OutOfLimits Outside = OutOfLimits::Clamp;
    SettingKeyDeclaration Setting{};
    OptionDeclaration Option{};
    ControlDeclaration Control{};
    // A text that, typed or given, switches this flag on when not empty; a number
    // given as an option switches it on.
    bool PasswordParameters::*Switches = nullptr;
    // A text whose characters end up in passwords: printable characters only, no line
    // break or other control character.
    bool PrintableOnly = false;
    // Texts only: the longest value taken from the settings, a profile, an option or a
    // field.
    qsizetype MaximalLength = 0;
};

// Every parameter, in the order of their keys in Settings.ini.
std::span<const ParameterDeclaration> ParameterDeclarations();

// The declaration of a field; nullptr for a field no row declares.
const ParameterDeclaration* DeclarationOf(const ParameterField& field);

// Every parameter at its default.
PasswordParameters DefaultParameters();

// The value of a text-valued default.
QString DefaultText(const ParameterDeclaration& declaration);
