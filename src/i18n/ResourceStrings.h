/*
 * Declares the texts as constants and the functions that list, translate, read and fill them. Each
 * constant pairs a lookup key with its English default; the translations are kept apart from them,
 * so the constants themselves never change. Slots written "%s" carry no number or name, which
 * makes the order of the arguments part of each text's contract: the calling code, the English
 * text and its translations have to agree on it.
 */
#pragma once
// The program's translatable texts: each has an identifier of the form
// unit.identifier (the key translation files use) and a built-in English text.
// Code reads them through ResourceText, so a text read after the translation is
// applied at start-up is in the chosen language.

#include <QString>
#include <initializer_list>
#include <span>

struct ResourceString {
    // Must be written in lower case, because ResourceText looks it up unchanged among lower-case
    // keys.
    const char* Identifier;
    // Read as UTF-8. It serves as the text whenever no translation is set, so it has to make sense
    // with the same arguments as the translations.
    const char* English;
};

// clang-format off
inline constexpr ResourceString rsFilterWordList{"fmain.sfilterwordlist", "Word list"};
inline constexpr ResourceString rsFilterTextFiles{"fmain.sfiltertextfiles", "Text files"};
inline constexpr ResourceString rsFilterAllFiles{"fmain.sfilterallfiles", "All files"};
inline constexpr ResourceString rsNoWordListSelected{"fmain.snowordlistselected", "No word list selected."};
// The slot takes the file that was looked for.
inline constexpr ResourceString rsWordListFileNotFound{"fmain.swordlistfilenotfound", "Word list file not found: %s"};
inline constexpr ResourceString rsWordListIsEmpty{"fmain.swordlistisempty", "Word list is empty."};
inline constexpr ResourceString rsNoPasswordCharacters{"fmain.snopasswordcharacters", "Selected parameters do not allow any characters to be used for generation of passwords."};
// The needed number comes first and the present one second: "3" and "2" give "at least 3 drawn
// characters" and "but have 2". A translation that turns the sentence round would swap the
// numbers, since slots are filled from left to right.
inline constexpr ResourceString rsTooShortForEveryClass{"fmain.stooshortforeveryclass", "Passwords need at least %s drawn characters to hold every selected kind of character, but have %s."};
// The slot stands in mid-sentence before "are left", so it needs a lower-case plural such as
// rsKindDigits: "no digits are left".
inline constexpr ResourceString rsEveryClassKindEmptied{"fmain.severyclasskindemptied", "Passwords cannot hold every selected kind of character: no %s are left once look-alikes and excluded characters are removed."};
inline constexpr ResourceString rsEveryClassTooUnlikely{"fmain.severyclasstoounlikely", "The selected kinds of characters are too rare in the set to appear together in a password of this length: make the passwords longer, or give the rarest kind more characters."};
// Takes a position, the text found there and a reason, in that order. It has no full stop of its
// own because the reason brings one: "5", ":" and rsRulesExpectedName give: The password rules
// cannot be read at character 5 (":"): a rule's name is missing.
inline constexpr ResourceString rsRulesMalformed{"fmain.srulesmalformed", "The password rules cannot be read at character %s (\"%s\"): %s"};
// From here to rsRulesMisplacedHyphen the texts are reasons that fit the last slot of
// rsRulesMalformed. That is why they start in lower case and end with a full stop, and
// translations need the same shape.
inline constexpr ResourceString rsRulesExpectedName{"fmain.srulesexpectedname", "a rule's name is missing."};
inline constexpr ResourceString rsRulesExpectedColon{"fmain.srulesexpectedcolon", "a rule's name must be followed by a colon."};
inline constexpr ResourceString rsRulesExpectedSemicolon{"fmain.srulesexpectedsemicolon", "rules must be separated by semicolons."};
inline constexpr ResourceString rsRulesExpectedNumber{"fmain.srulesexpectednumber", "a whole number of 0 or more is expected."};
// The class names are keywords of the passwordrules syntax, so a translation has to leave them in
// English. The same list stands in rsRulesUnknownClass, and the two must be changed together.
inline constexpr ResourceString rsRulesExpectedClass{"fmain.srulesexpectedclass", "a class of characters is expected: upper, lower, digit, special, ascii-printable, unicode or characters in brackets."};
inline constexpr ResourceString rsRulesUnknownClass{"fmain.srulesunknownclass", "unknown class of characters; the classes are upper, lower, digit, special, ascii-printable, unicode and characters in brackets."};
inline constexpr ResourceString rsRulesUnclosedClass{"fmain.srulesunclosedclass", "the characters in brackets are not closed with ]."};
inline constexpr ResourceString rsRulesEmptyClass{"fmain.srulesemptyclass", "there are no characters in the brackets."};
inline constexpr ResourceString rsRulesMisplacedHyphen{"fmain.srulesmisplacedhyphen", "a hyphen in brackets must come first."};
// A whole sentence again, like the texts that follow it, and not a reason for rsRulesMalformed.
inline constexpr ResourceString rsRulesNoCharacters{"fmain.srulesnocharacters", "The password rules leave no character to draw from."};
inline constexpr ResourceString rsRulesClassEmptied{"fmain.srulesclassemptied", "No character of the required class %s is left once look-alikes and excluded characters are removed."};
// The minimum comes first, then the maximum: "20" and "10" read "at least 20 characters but at
// most 10".
inline constexpr ResourceString rsRulesLengthRange{"fmain.sruleslengthrange", "The password rules ask for at least %s characters but at most %s."};
// The range 1 to 1000 is written into the text itself, not passed in as it is for
// rsCommandLineHelpLength. A different limit means changing this text and its translations.
inline constexpr ResourceString rsRulesLengthOutOfReach{"fmain.sruleslengthoutofreach", "The password rules allow no length from 1 to 1000 characters."};
// Needed length first, actual length second, the same order as in rsTooShortForEveryClass.
inline constexpr ResourceString rsRulesTooShort{"fmain.srulestooshort", "Passwords need at least %s characters to meet every required rule, but have %s."};
inline constexpr ResourceString rsRulesCannotBeMet{"fmain.srulescannotbemet", "No password of %s characters meets the rules: allow more characters, or more of the same in a row."};
inline constexpr ResourceString rsRulesTooManyRequired{"fmain.srulestoomanyrequired", "The password rules require too many different classes of characters to be served exactly."};
// The strength asked for comes first, the highest one that can be reached second.
inline constexpr ResourceString rsStrengthUnreachable{"fmain.sstrengthunreachable", "A strength of %s bits cannot be reached with these parameters: at most %s bits."};
// The batch's possible size comes first and the limit second. Both are bare numbers in MiB, since
// the unit is part of the text.
inline constexpr ResourceString rsBatchTooLarge{"fmain.sbatchtoolarge", "A batch of these passwords may take up to %s MiB, more than the %s MiB a batch may take: make fewer or shorter passwords."};
// Ends in a colon but has no slot, so the duplicated password has to be added after it;
// FormatResourceText would ignore it as an argument.
inline constexpr ResourceString rsFoundDuplicated{"fmain.sfoundduplicated", "Found at least one duplicated password:"};
inline constexpr ResourceString rsPasswordsAreUnique{"fmain.spasswordsareunique", "No duplicated passwords have been found."};
inline constexpr ResourceString rsCommandLineParameters{"uconfig.scommandlineparameters", "Command line parameters:"};
// The switch is an argument while <filename> is plain text. Renaming a switch that is passed in
// this way leaves the translations valid.
inline constexpr ResourceString rsCommandLineHelpGenerateToFile{"uconfig.scommandlinehelp_generatetofile", "%s <filename> - generate passwords and store them in the specified file."};
inline constexpr ResourceString rsCommandLineHelpGenerateToClipboard{"uconfig.scommandlinehelp_generatetoclipboard", "%s - generate passwords and copy them into the clipboard."};
inline constexpr ResourceString rsCommandLineHelpGenerateToStdout{"uconfig.scommandlinehelp_generatetostdout", "%s - generate passwords and write them to standard output, one per line."};
inline constexpr ResourceString rsCommandLineHelpHelp{"uconfig.scommandlinehelp_help", "%s - show this help."};
inline constexpr ResourceString rsCommandLineHelpVersion{"uconfig.scommandlinehelp_version", "%s - show the version."};
// Takes three switches. The second is followed by <filename>, so the one that writes to a file
// belongs there.
inline constexpr ResourceString rsCommandLineOptions{"uconfig.scommandlineoptions", "Options after %s, %s <filename> or %s, for this run only (they are never saved):"};
// Takes the option, the lowest value and the highest value: "X", "1" and "9" give "X=N -
// characters per password, 1 to 9." The other help texts with "%s to %s" use the same order.
inline constexpr ResourceString rsCommandLineHelpLength{"uconfig.scommandlinehelp_length", "%s=N - characters per password, %s to %s."};
inline constexpr ResourceString rsCommandLineHelpCount{"uconfig.scommandlinehelp_count", "%s=N - passwords in the batch, %s to %s."};
// The option that turns the setting on comes first and the one that turns it off second, matching
// "use ..., or not". The other help texts that begin with "%s, %s" follow this order.
inline constexpr ResourceString rsCommandLineHelpLower{"uconfig.scommandlinehelp_lower", "%s, %s - use lower-case letters, or not."};
inline constexpr ResourceString rsCommandLineHelpUpper{"uconfig.scommandlinehelp_upper", "%s, %s - use upper-case letters, or not."};
inline constexpr ResourceString rsCommandLineHelpDigits{"uconfig.scommandlinehelp_digits", "%s, %s - use digits, or not."};
inline constexpr ResourceString rsCommandLineHelpDoubleDigits{"uconfig.scommandlinehelp_doubledigits", "%s, %s - make digits twice as likely, or not."};
// The look-alikes are spelled out here, so a change to the set that is left out has to be repeated
// in this text and its translations.
inline constexpr ResourceString rsCommandLineHelpSimilar{"uconfig.scommandlinehelp_similar", "%s, %s - allow the look-alike characters 1, i, I, l, 0, o and O, or leave them out."};
inline constexpr ResourceString rsCommandLineHelpCustom{"uconfig.scommandlinehelp_custom", "%s=CHARS - add these characters to the set (empty: none)."};
inline constexpr ResourceString rsCommandLineHelpExclude{"uconfig.scommandlinehelp_exclude", "%s=CHARS - remove these characters from the set, whatever kind they are (empty: none)."};
inline constexpr ResourceString rsCommandLineHelpFormat{"uconfig.scommandlinehelp_format", "%s=PATTERN - lay each password out in this pattern, such as 4-*-4 (empty: no pattern)."};
inline constexpr ResourceString rsCommandLineHelpEveryClass{"uconfig.scommandlinehelp_everyclass", "%s, %s - put every selected kind of character in each password at least once, or not."};
inline constexpr ResourceString rsCommandLineHelpWords{"uconfig.scommandlinehelp_words", "%s=N - pass phrases of N words, %s to %s."};
inline constexpr ResourceString rsCommandLineHelpList{"uconfig.scommandlinehelp_list", "%s=NAME - the word list: a name from the Words folder, or a file."};
inline constexpr ResourceString rsCommandLineHelpDelimiter{"uconfig.scommandlinehelp_delimiter", "%s=TEXT - the text between the words."};
// The second slot takes the accepted values as one ready-made text, because the number of slots is
// fixed.
inline constexpr ResourceString rsCommandLineHelpCase{"uconfig.scommandlinehelp_case", "%s=%s - the case of the words."};
inline constexpr ResourceString rsCommandLineHelpDigitSymbol{"uconfig.scommandlinehelp_digitsymbol", "%s, %s - add a random digit and a random symbol to each pass phrase, or not."};
// The quoted example is passwordrules syntax; its keywords and punctuation have to survive
// translation, or a user who copies it gets rules that cannot be read.
inline constexpr ResourceString rsCommandLineHelpRules{"uconfig.scommandlinehelp_rules", "%s=RULES - passwords that meet a site's rules in the passwordrules form, such as \"minlength: 12; required: digit; max-consecutive: 2\" (empty: none)."};
inline constexpr ResourceString rsCommandLineHelpProfile{"uconfig.scommandlinehelp_profile", "%s=NAME - start from the saved profile NAME instead of the saved parameters; later options still apply."};
inline constexpr ResourceString rsCommandLineHelpTargetBits{"uconfig.scommandlinehelp_targetbits", "%s=N - the shortest length, or fewest words, whose strength reaches N bits, %s to %s."};
inline constexpr ResourceString rsCommandLineHelpStrength{"uconfig.scommandlinehelp_strength", "%s - print the strength of one password in bits, for the saved parameters and the options; nothing is generated."};
inline constexpr ResourceString rsCommandLineHelpProfiles{"uconfig.scommandlinehelp_profiles", "%s - list the saved profiles, one name per line."};
inline constexpr ResourceString rsRulesLengthUsed{"fmain.sruleslengthused", "Passwords of %s characters meet these rules."};
// Option, lowest and highest value, as in rsCommandLineHelpLength. Here --clipboard is written
// into the text, so renaming that switch means editing this text and its translations.
inline constexpr ResourceString rsCommandLineHelpClearAfter{"uconfig.scommandlinehelp_clearafter", "%s=N - with --clipboard: clear the clipboard after N seconds if it still holds the passwords, %s to %s (0: never)."};
// The slot is followed by " 20", so the sentence only makes sense with an option that takes a
// number.
inline constexpr ResourceString rsCommandLineHelpOptionValues{"uconfig.scommandlinehelp_optionvalues", "A value may also follow its option as the next parameter, as in %s 20. Options of the Characters tab ask for character passwords, options of the Words tab for pass phrases."};
inline constexpr ResourceString rsOriginal{"upasswordgenerator.soriginal", "Original"};
inline constexpr ResourceString rsLowerCase{"upasswordgenerator.slowercase", "Lower case"};
inline constexpr ResourceString rsUpperCase{"upasswordgenerator.suppercase", "Upper case"};
inline constexpr ResourceString rsCapitalizeWords{"upasswordgenerator.scapitalizewords", "Capitalize words"};
// One choice covers the whole word, which is how PassPhraseBits counts it: "apple" turns into
// "apple" or "APPLE", each with half the weight, and never into a mixture.
inline constexpr ResourceString rsRandomCasePerWord{"upasswordgenerator.srandomcaseperword", "Random case per word"};
// The sign before the number is not ASCII, so this text depends on ResourceText decoding the
// English as UTF-8.
inline constexpr ResourceString rsStrength{"fmain.sstrength", "\u2248 %s bits"};
// The first slot suits an amount such as a filled rsStrength, the second a rating such as
// rsStrengthGood. Filled texts can be nested like this because FormatResourceText does not search
// its arguments for slots.
inline constexpr ResourceString rsStrengthCaption{"fmain.sstrengthcaption", "Strength: %s (%s)"};
inline constexpr ResourceString rsStrengthPoor{"fmain.sstrengthpoor", "Poor"};
inline constexpr ResourceString rsStrengthWeak{"fmain.sstrengthweak", "Weak"};
inline constexpr ResourceString rsStrengthGood{"fmain.sstrengthgood", "Good"};
inline constexpr ResourceString rsStrengthExcellent{"fmain.sstrengthexcellent", "Excellent"};
// Carries its own "Strength:" and therefore replaces rsStrengthCaption; used as an argument of it,
// the word would appear twice.
inline constexpr ResourceString rsStrengthNone{"fmain.sstrengthnone", "Strength: no password can be made"};
inline constexpr ResourceString rsPasswordListName{"fmain.spasswordlistname", "Generated passwords"};
inline constexpr ResourceString rsCopyPassword{"fmain.scopypassword", "Copy password"};
inline constexpr ResourceString rsCopyAllPasswords{"fmain.scopyallpasswords", "Copy all passwords"};
inline constexpr ResourceString rsClipboardClearsIn{"fmain.sclipboardclearsin", "Clipboard clears in %s s"};
// This and the next three are sentence parts, not labels: lower-case plurals that fit "no %s are
// left" in rsEveryClassKindEmptied and rsHintKindEmptied.
inline constexpr ResourceString rsKindLowerLetters{"fmain.skindlowerletters", "lower letters"};
inline constexpr ResourceString rsKindUpperLetters{"fmain.skindupperletters", "upper letters"};
inline constexpr ResourceString rsKindDigits{"fmain.skinddigits", "digits"};
inline constexpr ResourceString rsKindCustomCharacters{"fmain.skindcustomcharacters", "custom characters"};
inline constexpr ResourceString rsHintKindEmptied{"fmain.shintkindemptied", "No %s are left: the look-alikes and the excluded characters removed them all."};
// The number the format asks for comes first, the password length second.
inline constexpr ResourceString rsHintFormatNeedsMore{"fmain.shintformatneedsmore", "The format asks for %s characters, but passwords have %s."};
inline constexpr ResourceString rsStrengthTargetPrompt{"fmain.sstrengthtargetprompt", "Strength to reach, in bits:"};
inline constexpr ResourceString rsProfileNamePrompt{"fmain.sprofilenameprompt", "Name of the profile:"};
inline constexpr ResourceString rsProfileToDeletePrompt{"fmain.sprofiletodeleteprompt", "Profile to delete:"};
inline constexpr ResourceString rsClipboardClearNever{"fsettings.sclipboardclearnever", "Never"};
// The leading space belongs to the text, so that "30" and this unit join to "30 s". It survives a
// PO file, because QuotedString keeps blanks inside the quotes and Translate removes nothing but a
// line end.
inline constexpr ResourceString rsSecondsUnit{"fsettings.ssecondsunit", " s"};
inline constexpr ResourceString rsWordListsFound{"fmain.swordlistsfound", "Lists found: %s"};
inline constexpr ResourceString rsNoWordListsFound{"fmain.snowordlistsfound", "No list found in the Words folder"};
// The toolkit's own texts, translated from Languages/LCLStrConsts/lclstrconsts.<code>.po.
inline constexpr ResourceString rsButtonOk{"lclstrconsts.rsmbok", "OK"};
// The two line ends put the path in a paragraph of its own. In a PO file they are written as
// escapes, which QuotedString decodes, and Translate leaves them alone because they are not at the
// end.
inline constexpr ResourceString rsShellExecuteError{"ufunctions.msg_shell_execute_error", "Could not open the following file:\r\n\r\n%s"};
// clang-format on

// Every resource string of the program, for the translator to walk.
std::span<const ResourceString* const> AllResourceStrings();

// The text in the interface language: the translation when one is set, otherwise the English text.
QString ResourceText(const ResourceString& resource);

// Replaces the text of the resource string with this identifier (compared in lower case).
void SetResourceTranslation(const QString& identifier, const QString& text);
// Brings back the English texts for later reads. Strings already returned by ResourceText are
// separate values and keep their language until they are fetched again.
void ClearResourceTranslations();

// The text with each "%s" replaced by the next argument, in order.
QString FormatResourceText(const ResourceString& resource,
                           std::initializer_list<QString> arguments);
