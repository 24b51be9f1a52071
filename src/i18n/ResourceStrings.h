#pragma once
// The program's translatable texts: each has an identifier of the form
// unit.identifier (the key translation files use) and a built-in English text.
// Code reads them through ResourceText, so a text read after the translation is
// applied at start-up is in the chosen language.

#include <QString>
#include <initializer_list>
#include <span>

struct ResourceString {
    const char* Identifier;
    const char* English;
};

// clang-format off
inline constexpr ResourceString rsFilterWordList{"fmain.sfilterwordlist", "Word list"};
inline constexpr ResourceString rsFilterTextFiles{"fmain.sfiltertextfiles", "Text files"};
inline constexpr ResourceString rsFilterAllFiles{"fmain.sfilterallfiles", "All files"};
inline constexpr ResourceString rsNoWordListSelected{"fmain.snowordlistselected", "No word list selected."};
inline constexpr ResourceString rsWordListFileNotFound{"fmain.swordlistfilenotfound", "Word list file not found: %s"};
inline constexpr ResourceString rsWordListIsEmpty{"fmain.swordlistisempty", "Word list is empty."};
inline constexpr ResourceString rsNoPasswordCharacters{"fmain.snopasswordcharacters", "Selected parameters do not allow any characters to be used for generation of passwords."};
inline constexpr ResourceString rsFoundDuplicated{"fmain.sfoundduplicated", "Found at least one duplicated password:"};
inline constexpr ResourceString rsPasswordsAreUnique{"fmain.spasswordsareunique", "No duplicated passwords have been found."};
inline constexpr ResourceString rsCommandLineParameters{"uconfig.scommandlineparameters", "Command line parameters:"};
inline constexpr ResourceString rsCommandLineHelpGenerateToFile{"uconfig.scommandlinehelp_generatetofile", "%s <filename> - generate passwords and store them in the specified file."};
inline constexpr ResourceString rsCommandLineHelpGenerateToClipboard{"uconfig.scommandlinehelp_generatetoclipboard", "%s - generate passwords and copy them into the clipboard."};
inline constexpr ResourceString rsCommandLineHelpGenerateToStdout{"uconfig.scommandlinehelp_generatetostdout", "%s - generate passwords and write them to standard output, one per line."};
inline constexpr ResourceString rsCommandLineHelpHelp{"uconfig.scommandlinehelp_help", "%s - show this help."};
inline constexpr ResourceString rsCommandLineHelpVersion{"uconfig.scommandlinehelp_version", "%s - show the version."};
inline constexpr ResourceString rsOriginal{"upasswordgenerator.soriginal", "Original"};
inline constexpr ResourceString rsLowerCase{"upasswordgenerator.slowercase", "Lower case"};
inline constexpr ResourceString rsUpperCase{"upasswordgenerator.suppercase", "Upper case"};
inline constexpr ResourceString rsCapitalizeWords{"upasswordgenerator.scapitalizewords", "Capitalize words"};
inline constexpr ResourceString rsRandomCasePerWord{"upasswordgenerator.srandomcaseperword", "Random case per word"};
inline constexpr ResourceString rsStrength{"fmain.sstrength", "\u2248 %s bits"};
// The toolkit's own texts, translated from Languages/LCLStrConsts/lclstrconsts.<code>.po.
inline constexpr ResourceString rsButtonOk{"lclstrconsts.rsmbok", "OK"};
inline constexpr ResourceString rsShellExecuteError{"ufunctions.msg_shell_execute_error", "Could not open the following file:\r\n\r\n%s"};
// clang-format on

// Every resource string of the program, for the translator to walk.
std::span<const ResourceString* const> AllResourceStrings();

// The text in the interface language: the translation when one is set, otherwise the English text.
QString ResourceText(const ResourceString& resource);

// Replaces the text of the resource string with this identifier (compared in lower case).
void SetResourceTranslation(const QString& identifier, const QString& text);
void ClearResourceTranslations();

// The text with each "%s" replaced by the next argument, in order.
QString FormatResourceText(const ResourceString& resource,
                           std::initializer_list<QString> arguments);
