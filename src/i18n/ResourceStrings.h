/*
 * Turns one table of rows into named constants that code can pass around and into a list that can
 * be walked, and gives access to their texts in the current language. The same table macro is
 * expanded twice with different helpers: here into the constants, and in the source file into an
 * array of their addresses. Translations are kept apart from the constants, in one table for the
 * whole program, so the constants never change and clearing that table is enough to return to
 * English. A caller passes a constant to ResourceText for a plain text, or to FormatResourceText
 * with its arguments for one that has slots.
 */
#pragma once
// The program's translatable texts: each has an identifier of the form
// unit.identifier (the key translation files use) and a built-in English text.
// Each is declared once, as a row of BRINDLE_RESOURCE_STRINGS, which makes both its
// constant and its entry in AllResourceStrings, so none can miss being translated.
// Code reads them through ResourceText, so a text read after the translation is
// applied at start-up is in the chosen language.

#include <QString>
#include <initializer_list>
#include <span>

// One row of the table as a constant. It holds two pointers to string literals, which last for the
// whole run, so nothing is owned or freed and copies are cheap. It has to stay a plain aggregate
// that can be built at compile time, because the constants below are constexpr and are filled by
// position. Both members have the same type, so swapping their order here, or the two strings in a
// row, would still compile: the English text would then be used as the lookup key and the
// identifier shown to the user.
struct ResourceString {
    // Must be written in lower case, as in "fmain.sfilterwordlist". SetResourceTranslation lowers
    // the identifier it is given before storing it, but ResourceText looks this one up exactly as
    // written, so a row spelled "fmain.sFilterWordList" would never match a stored key and would
    // stay English in every language. It is read as Latin-1, so plain ASCII is the form to keep
    // to. It must also be unique in the table: two rows sharing an identifier would share one
    // translation, even where their English texts differ.
    const char* Identifier;
    const char* English;
};

// X(constant, identifier, English text) for each; a new text is a new row here and an
// entry in brindle.pot and every PO file (the translation files test names what lacks).
// clang-format off
#define BRINDLE_RESOURCE_STRINGS(X) \
    X(rsFilterWordList, "fmain.sfilterwordlist", "Word list") \
    X(rsFilterTextFiles, "fmain.sfiltertextfiles", "Text files") \
    X(rsFilterAllFiles, "fmain.sfilterallfiles", "All files") \
    X(rsNoWordListSelected, "fmain.snowordlistselected", "No word list selected.") \
    X(rsWordListFileNotFound, "fmain.swordlistfilenotfound", "Word list file not found: %s") \
    X(rsWordListIsEmpty, "fmain.swordlistisempty", "Word list is empty.") \
    X(rsNoPasswordCharacters, "fmain.snopasswordcharacters", "Selected parameters do not allow any characters to be used for generation of passwords.") \
    X(rsTooShortForEveryClass, "fmain.stooshortforeveryclass", "Passwords need at least %s drawn characters to hold every selected kind of character, but have %s.") \
    X(rsTooShortForEachClassCount, "fmain.stooshortforeachclasscount", "Passwords need at least %s drawn characters to hold %s of every selected kind of character, but have %s.") \
    X(rsEveryClassKindEmptied, "fmain.severyclasskindemptied", "Passwords cannot hold every selected kind of character: no %s are left once look-alikes and excluded characters are removed.") \
    X(rsEveryClassTooUnlikely, "fmain.severyclasstoounlikely", "The selected kinds of characters are too rare in the set to appear together in a password of this length: make the passwords longer, or give the rarest kind more characters.") \
    X(rsRulesMalformed, "fmain.srulesmalformed", "The password rules cannot be read at character %s (\"%s\"): %s") \
    X(rsRulesExpectedName, "fmain.srulesexpectedname", "a rule's name is missing.") \
    X(rsRulesExpectedColon, "fmain.srulesexpectedcolon", "a rule's name must be followed by a colon.") \
    X(rsRulesExpectedSemicolon, "fmain.srulesexpectedsemicolon", "rules must be separated by semicolons.") \
    X(rsRulesExpectedNumber, "fmain.srulesexpectednumber", "a whole number of 0 or more is expected.") \
    X(rsRulesExpectedClass, "fmain.srulesexpectedclass", "a class of characters is expected: upper, lower, digit, special, ascii-printable, unicode or characters in brackets.") \
    X(rsRulesUnknownClass, "fmain.srulesunknownclass", "unknown class of characters; the classes are upper, lower, digit, special, ascii-printable, unicode and characters in brackets.") \
    X(rsRulesUnclosedClass, "fmain.srulesunclosedclass", "the characters in brackets are not closed with ].") \
    X(rsRulesEmptyClass, "fmain.srulesemptyclass", "there are no characters in the brackets.") \
    X(rsRulesMisplacedHyphen, "fmain.srulesmisplacedhyphen", "a hyphen in brackets must come first.") \
    X(rsRulesNoCharacters, "fmain.srulesnocharacters", "The password rules leave no character to draw from.") \
    X(rsRulesClassEmptied, "fmain.srulesclassemptied", "No character of the required class %s is left once look-alikes and excluded characters are removed.") \
    X(rsRulesLengthRange, "fmain.sruleslengthrange", "The password rules ask for at least %s characters but at most %s.") \
    X(rsRulesLengthOutOfReach, "fmain.sruleslengthoutofreach", "The password rules allow no length from 1 to 1000 characters.") \
    X(rsRulesTooShort, "fmain.srulestooshort", "Passwords need at least %s characters to meet every required rule, but have %s.") \
    X(rsRulesCannotBeMet, "fmain.srulescannotbemet", "No password of %s characters meets the rules: allow more characters, or more of the same in a row.") \
    X(rsRulesTooManyRequired, "fmain.srulestoomanyrequired", "The password rules require too many different classes of characters to be served exactly.") \
    X(rsRulesIgnoredCharacters, "fmain.srulesignoredcharacters", "The password rules' brackets hold characters other than printable ASCII, which are ignored: %s") \
    X(rsStrengthUnreachable, "fmain.sstrengthunreachable", "A strength of %s bits cannot be reached with these parameters: at most %s bits.") \
    X(rsBatchTooLarge, "fmain.sbatchtoolarge", "A batch of these passwords may take up to %s MiB, more than the %s MiB a batch may take: make fewer or shorter passwords.") \
    X(rsFoundDuplicated, "fmain.sfoundduplicated", "Found at least one duplicated password:") \
    X(rsPasswordsAreUnique, "fmain.spasswordsareunique", "No duplicated passwords have been found.") \
    X(rsCommandLineParameters, "uconfig.scommandlineparameters", "Command line parameters:") \
    X(rsCommandLineHelpGenerateToFile, "uconfig.scommandlinehelp_generatetofile", "%s <filename> - generate passwords and store them in the specified file.") \
    X(rsCommandLineHelpGenerateToClipboard, "uconfig.scommandlinehelp_generatetoclipboard", "%s - generate passwords and copy them into the clipboard.") \
    X(rsCommandLineHelpGenerateToStdout, "uconfig.scommandlinehelp_generatetostdout", "%s - generate passwords and write them to standard output, one per line.") \
    X(rsCommandLineHelpHelp, "uconfig.scommandlinehelp_help", "%s - show this help.") \
    X(rsCommandLineHelpVersion, "uconfig.scommandlinehelp_version", "%s - show the version.") \
    X(rsCommandLineOptions, "uconfig.scommandlineoptions", "Options after %s, %s <filename> or %s, for this run only (they are never saved):") \
    X(rsCommandLineHelpLength, "uconfig.scommandlinehelp_length", "%s=N - characters per password, %s to %s.") \
    X(rsCommandLineHelpCount, "uconfig.scommandlinehelp_count", "%s=N - passwords in the batch, %s to %s.") \
    X(rsCommandLineHelpLower, "uconfig.scommandlinehelp_lower", "%s, %s - use lower-case letters, or not.") \
    X(rsCommandLineHelpUpper, "uconfig.scommandlinehelp_upper", "%s, %s - use upper-case letters, or not.") \
    X(rsCommandLineHelpDigits, "uconfig.scommandlinehelp_digits", "%s, %s - use digits, or not.") \
    X(rsCommandLineHelpDoubleDigits, "uconfig.scommandlinehelp_doubledigits", "%s, %s - make digits twice as likely, or not.") \
    X(rsCommandLineHelpSimilar, "uconfig.scommandlinehelp_similar", "%s, %s - allow the look-alike characters 1, i, I, l, 0, o and O, or leave them out.") \
    X(rsCommandLineHelpCustom, "uconfig.scommandlinehelp_custom", "%s=CHARS - add these characters to the set (empty: none).") \
    X(rsCommandLineHelpExclude, "uconfig.scommandlinehelp_exclude", "%s=CHARS - remove these characters from the set, whatever kind they are (empty: none).") \
    X(rsCommandLineHelpFormat, "uconfig.scommandlinehelp_format", "%s=PATTERN - lay each password out in this pattern, such as 4-*-4 (empty: no pattern).") \
    X(rsCommandLineHelpEveryClass, "uconfig.scommandlinehelp_everyclass", "%s, %s - put every selected kind of character in each password at least once, or not.") \
    X(rsCommandLineHelpAtLeast, "uconfig.scommandlinehelp_atleast", "%s=N - put at least N characters of every selected kind in each password, %s to %s; this switches --every-class on.") \
    X(rsCommandLineHelpWords, "uconfig.scommandlinehelp_words", "%s=N - pass phrases of N words, %s to %s.") \
    X(rsCommandLineHelpList, "uconfig.scommandlinehelp_list", "%s=NAME - the word list: a name from the Words folder, or a file.") \
    X(rsCommandLineHelpDelimiter, "uconfig.scommandlinehelp_delimiter", "%s=TEXT - the text between the words.") \
    X(rsCommandLineHelpCase, "uconfig.scommandlinehelp_case", "%s=%s - the case of the words.") \
    X(rsCommandLineHelpDigitSymbol, "uconfig.scommandlinehelp_digitsymbol", "%s, %s - add a random digit and a random symbol to each pass phrase, or not.") \
    X(rsCommandLineHelpRules, "uconfig.scommandlinehelp_rules", "%s=RULES - passwords that meet a site's rules in the passwordrules form, such as \"minlength: 12; required: digit; max-consecutive: 2\" (empty: none).") \
    X(rsCommandLineHelpSite, "uconfig.scommandlinehelp_site", "%s=NAME - passwords that meet the published rules of the site NAME, a domain or an address such as https://login.example.com/; a site not listed needs none (not with --rules).") \
    X(rsCommandLineHelpProfile, "uconfig.scommandlinehelp_profile", "%s=NAME - start from the saved profile NAME instead of the saved parameters; later options still apply.") \
    X(rsCommandLineHelpTargetBits, "uconfig.scommandlinehelp_targetbits", "%s=N - the shortest length, or fewest words, whose strength reaches N bits, %s to %s.") \
    X(rsCommandLineHelpStrength, "uconfig.scommandlinehelp_strength", "%s - print the strength of one password in bits, for the saved parameters and the options; nothing is generated.") \
    X(rsCommandLineHelpQrCode, "uconfig.scommandlinehelp_qrcode", "%s - generate one password and print it as a QR code for a phone to scan, without its text.") \
    X(rsCommandLineHelpProfiles, "uconfig.scommandlinehelp_profiles", "%s - list the saved profiles, one name per line.") \
    X(rsCommandLineHelpSites, "uconfig.scommandlinehelp_sites", "%s - list the sites whose published rules are known, one domain per line.") \
    X(rsRulesLengthUsed, "fmain.sruleslengthused", "Passwords of %s characters meet these rules.") \
    X(rsRulesOfSite, "fmain.srulesofsite", "The rules published for %s: %s") \
    X(rsSiteNotListed, "fmain.ssitenotlisted", "%s is not among the sites with published rules: it needs none, and passwords follow the other settings.") \
    X(rsCommandLineHelpClearAfter, "uconfig.scommandlinehelp_clearafter", "%s=N - with --clipboard: clear the clipboard after N seconds if it still holds the passwords, %s to %s (0: never).") \
    X(rsCommandLineHelpOptionValues, "uconfig.scommandlinehelp_optionvalues", "A value may also follow its option as the next parameter, as in %s 20. Options of the Characters tab ask for character passwords, options of the Words tab for pass phrases.") \
    /* The command line's usage errors; "--" and the options' names are never translated. */ \
    X(rsUsageUnexpectedParameter, "uconfig.susage_unexpectedparameter", "unexpected parameter \"%s\"; options begin with --, and --help lists them.") \
    X(rsUsageUnknownOption, "uconfig.susage_unknownoption", "unknown option %s; --help lists the options.") \
    X(rsUsageTakesNot, "uconfig.susage_takesnot", "%s takes %s, not \"%s\".") \
    X(rsUsageWholeNumber, "uconfig.susage_wholenumber", "a whole number from %s to %s") \
    X(rsUsageOneOf, "uconfig.susage_oneof", "one of %s") \
    X(rsUsageLastChoice, "uconfig.susage_lastchoice", "%s or %s") \
    X(rsUsageAnyText, "uconfig.susage_anytext", "a text, which may be empty") \
    X(rsUsageSiteName, "uconfig.susage_sitename", "a site's domain or address, such as example.com") \
    X(rsUsageOneKind, "uconfig.susage_onekind", "%s asks for character passwords and %s for pass phrases: give options of one kind.") \
    X(rsUsageSiteWithRules, "uconfig.susage_sitewithrules", "%s and %s cannot be given together: the site's rules take the place of the rules given.") \
    X(rsUsageTakesNoValue, "uconfig.susage_takesnovalue", "%s takes no value.") \
    X(rsUsageNeedsValue, "uconfig.susage_needsvalue", "%s needs a value: %s.") \
    X(rsUsageNotUtf8, "uconfig.susage_notutf8", "%s takes text in UTF-8, and its value holds bytes that are not.") \
    X(rsUsageControlCharacter, "uconfig.susage_controlcharacter", "%s cannot hold a line break or another control character: each password is one line of printable characters.") \
    X(rsUsageClipboardOnly, "uconfig.susage_clipboardonly", "%s applies to --clipboard only.") \
    X(rsUsageLanguageCode, "uconfig.susage_languagecode", "%s needs a language code, not \"%s\".") \
    X(rsUsageOptionAsFileName, "uconfig.susage_optionasfilename", "--file needs the name of the file to write, not the option \"%s\"; a file of that name is written as ./%s.") \
    X(rsUsageFileNameMissing, "uconfig.susage_filenamemissing", "--file needs the name of the file to write.") \
    X(rsOriginal, "upasswordgenerator.soriginal", "Original") \
    X(rsLowerCase, "upasswordgenerator.slowercase", "Lower case") \
    X(rsUpperCase, "upasswordgenerator.suppercase", "Upper case") \
    X(rsCapitalizeWords, "upasswordgenerator.scapitalizewords", "Capitalize words") \
    X(rsRandomCasePerWord, "upasswordgenerator.srandomcaseperword", "Random case per word") \
    X(rsStrength, "fmain.sstrength", "\u2248 %s bits") \
    X(rsStrengthCaption, "fmain.sstrengthcaption", "Strength: %s (%s)") \
    X(rsStrengthPoor, "fmain.sstrengthpoor", "Poor") \
    X(rsStrengthWeak, "fmain.sstrengthweak", "Weak") \
    X(rsStrengthGood, "fmain.sstrengthgood", "Good") \
    X(rsStrengthExcellent, "fmain.sstrengthexcellent", "Excellent") \
    X(rsStrengthNone, "fmain.sstrengthnone", "Strength: no password can be made") \
    X(rsStrengthAtLeast, "fmain.sstrengthatleast", "\u2265 %s bits") \
    X(rsStrengthMeaning, "fmain.sstrengthmeaning", "The Shannon entropy of one password, in bits.") \
    X(rsStrengthMinEntropy, "fmain.sstrengthminentropy", "Min-entropy (the likeliest password): %s bits.") \
    X(rsStrengthReadMoreWays, "fmain.sstrengthreadmoreways", "A lower bound: words can be read more than one way with this delimiter.") \
    X(rsStrengthNoWordList, "fmain.sstrengthnowordlist", \
      "No password can be made: choose a word list") \
    X(rsPasswordListName, "fmain.spasswordlistname", "Generated passwords") \
    X(rsCopyPassword, "fmain.scopypassword", "Copy password") \
    X(rsCopyAllPasswords, "fmain.scopyallpasswords", "Copy all passwords") \
    X(rsShowQrCode, "fmain.sshowqrcode", "Show as QR code") \
    X(rsQrCodeTitle, "fqrcode.sqrcodetitle", "Password as QR code") \
    X(rsQrCodeWarning, "fqrcode.sqrcodewarning", "A phone's scanner app may keep a history of what it reads: delete the password there after use.") \
    X(rsQrCodeClosesIn, "fqrcode.sqrcodeclosesin", "This window closes in %s s.") \
    X(rsQrCodeTooLong, "fqrcode.sqrcodetoolong", "The password is too long for a QR code.") \
    X(rsClipboardClearsIn, "fmain.sclipboardclearsin", "Clipboard clears in %s s") \
    X(rsKindLowerLetters, "fmain.skindlowerletters", "lower letters") \
    X(rsKindUpperLetters, "fmain.skindupperletters", "upper letters") \
    X(rsKindDigits, "fmain.skinddigits", "digits") \
    X(rsKindCustomCharacters, "fmain.skindcustomcharacters", "custom characters") \
    X(rsHintKindEmptied, "fmain.shintkindemptied", "No %s are left: the look-alikes and the excluded characters removed them all.") \
    X(rsHintFormatNeedsMore, "fmain.shintformatneedsmore", "The format asks for %s characters, but passwords have %s.") \
    X(rsStrengthTargetPrompt, "fmain.sstrengthtargetprompt", "Strength to reach, in bits:") \
    X(rsProfileNamePrompt, "fmain.sprofilenameprompt", "Name of the profile:") \
    X(rsProfileToDeletePrompt, "fmain.sprofiletodeleteprompt", "Profile to delete:") \
    X(rsClipboardClearNever, "fsettings.sclipboardclearnever", "Never") \
    X(rsSecondsUnit, "fsettings.ssecondsunit", " s") \
    X(rsWordListsFound, "fmain.swordlistsfound", "Lists found: %s") \
    X(rsNoWordListsFound, "fmain.snowordlistsfound", "No list found in the Words folder") \
    X(rsPresetAllPunctuation, "fmain.spresetallpunctuation", "All ASCII punctuation") \
    X(rsPresetCommonSymbols, "fmain.spresetcommonsymbols", "Symbols most sites accept") \
    X(rsPresetUrlAndShellSafe, "fmain.spreseturlandshellsafe", "Safe in URLs and shells") \
    X(rsPresetsHint, "fmain.spresetshint", "Symbol presets (Alt+Down)") \
    X(rsHintFitToStrength, "fmain.shintfittostrength", "For stronger passwords, try \"Fit to strength…\" in the Actions menu.") \
    X(rsNoticePasswordsSaved, "fmain.snoticepasswordssaved", "Saved to %s (passwords: %s).") \
    X(rsNoticeProfileSaved, "fmain.snoticeprofilesaved", "Profile \"%s\" saved.") \
    X(rsNoticeProfileLoaded, "fmain.snoticeprofileloaded", "Profile \"%s\" loaded.") \
    X(rsProfileReplacePrompt, "fmain.sprofilereplaceprompt", "A profile named \"%s\" exists already. Replace it?") \
    X(rsNoticeClipboardKept, "fmain.snoticeclipboardkept", "Copied. The clipboard is not cleared: Settings sets a time.") \
    /* The toolkit's own texts, translated from Languages/LCLStrConsts/lclstrconsts.<code>.po. */ \
    X(rsButtonOk, "lclstrconsts.rsmbok", "OK") \
    X(rsShellExecuteError, "ufunctions.msg_shell_execute_error", "Could not open the following file:\r\n\r\n%s")
// clang-format on

#define BRINDLE_DECLARE_RESOURCE_STRING(name, identifier, english)                                 \
    inline constexpr ResourceString name{identifier, english};
// Expands to one definition per row, for example inline constexpr ResourceString
// rsButtonOk{"lclstrconsts.rsmbok", "OK"}; with the semicolon supplied by the helper. The inline
// matters: a constexpr variable without it is private to each source file that includes this
// header, and the addresses in AllResourceStrings would then belong to different objects than the
// ones other files name. The table macro stays defined afterwards because the source file expands
// it again. Inside the table, each row but the last needs its backslash, and remarks must use the
// block form, since a line comment would run on through the continued lines and swallow the rows
// after it.
BRINDLE_RESOURCE_STRINGS(BRINDLE_DECLARE_RESOURCE_STRING)
#undef BRINDLE_DECLARE_RESOURCE_STRING

// Every resource string of the program, for the translator to walk.
std::span<const ResourceString* const> AllResourceStrings();

// The text in the interface language: the translation when one is set, otherwise the English text.
QString ResourceText(const ResourceString& resource);

// Replaces the text of the resource string with this identifier (compared in lower case).
void SetResourceTranslation(const QString& identifier, const QString& text);
// Returns ResourceText to the English texts until translations are set again. Setting a
// translation replaces only the entry with the same identifier, so loading a second language over
// a first without this call would mix them: if the first gave "fmain.sstrengthgood" and the second
// has no such entry, the first language's word would still be shown. Strings already fetched are
// separate copies and keep their language, so whatever displays them has to read them again. Like
// the other calls that touch the translations, it takes no lock and belongs on the GUI thread.
void ClearResourceTranslations();

// The text with each "%s" replaced by the next argument, in order.
QString FormatResourceText(const ResourceString& resource,
                           std::initializer_list<QString> arguments);
