#pragma once
// The program's translatable texts: each has an identifier of the form
// unit.identifier (the key translation files use) and a built-in English text.
// Code reads them through ResourceText, so a text read after the translation is
// applied at start-up is in the chosen language.

#include <QString>
#include <initializer_list>
#include <span>

struct TResourceString {
    const char* Identifier;
    const char* English;
};

// clang-format off
inline constexpr TResourceString rsFilterWordList{"fmain.sfilterwordlist", "Word list"};
inline constexpr TResourceString rsFilterTextFiles{"fmain.sfiltertextfiles", "Text files"};
inline constexpr TResourceString rsFilterAllFiles{"fmain.sfilterallfiles", "All files"};
inline constexpr TResourceString rsNoWordListSelected{"fmain.snowordlistselected", "No word list selected."};
inline constexpr TResourceString rsWordListFileNotFound{"fmain.swordlistfilenotfound", "Word list file not found: %s"};
inline constexpr TResourceString rsWordListIsEmpty{"fmain.swordlistisempty", "Word list is empty."};
inline constexpr TResourceString rsNoPasswordCharacters{"fmain.snopasswordcharacters", "Selected parameters do not allow any characters to be used for generation of passwords."};
inline constexpr TResourceString rsFoundDuplicated{"fmain.sfoundduplicated", "Found at least one duplicated password:"};
inline constexpr TResourceString rsPasswordsAreUnique{"fmain.spasswordsareunique", "No duplicated passwords have been found."};
inline constexpr TResourceString rsCommandLineParameters{"uconfig.scommandlineparameters", "Command line parameters:"};
inline constexpr TResourceString rsCommandLineHelpGenerateToFile{"uconfig.scommandlinehelp_generatetofile", "%s <filename> - generate passwords and store them in the specified file."};
inline constexpr TResourceString rsCommandLineHelpGenerateToClipboard{"uconfig.scommandlinehelp_generatetoclipboard", "%s - generate passwords and copy them into the clipboard."};
inline constexpr TResourceString rsCommandLineHelpGenerateToStdout{"uconfig.scommandlinehelp_generatetostdout", "%s - generate passwords and write them to standard output, one per line."};
inline constexpr TResourceString rsCommandLineHelpHelp{"uconfig.scommandlinehelp_help", "%s - show this help."};
inline constexpr TResourceString rsCommandLineHelpVersion{"uconfig.scommandlinehelp_version", "%s - show the version."};
inline constexpr TResourceString rsOriginal{"upasswordgenerator.soriginal", "Original"};
inline constexpr TResourceString rsLowerCase{"upasswordgenerator.slowercase", "Lower case"};
inline constexpr TResourceString rsUpperCase{"upasswordgenerator.suppercase", "Upper case"};
inline constexpr TResourceString rsCapitalizeWords{"upasswordgenerator.scapitalizewords", "Capitalize words"};
inline constexpr TResourceString rsRandomCasePerWord{"upasswordgenerator.srandomcaseperword", "Random case per word"};
inline constexpr TResourceString rsStrength{"fmain.sstrength", "\u2248 %s bits"};
// The toolkit's own texts, translated from Languages/LCLStrConsts/lclstrconsts.<code>.po.
inline constexpr TResourceString rsButtonOk{"lclstrconsts.rsmbok", "OK"};
inline constexpr TResourceString rsShellExecuteError{"ufunctions.msg_shell_execute_error", "Could not open the following file:\r\n\r\n%s"};
// clang-format on

// Every resource string of the program, for the translator to walk.
std::span<const TResourceString* const> AllResourceStrings();

// The text in the interface language: the translation when one is set, otherwise the English text.
QString ResourceText(const TResourceString& resource);

// Replaces the text of the resource string with this identifier (compared in lower case).
void SetResourceTranslation(const QString& identifier, const QString& text);
void ClearResourceTranslations();

// The text with each "%s" replaced by the next argument, in order.
QString FormatResourceText(const TResourceString& resource,
                           std::initializer_list<QString> arguments);
