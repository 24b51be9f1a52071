/*
 * Parses a rules text in a single pass with a cursor and works out the password length the rules
 * lead to. The reader takes one rule at a time, merges repeated rules into the record as it goes,
 * and tidies the allowed characters once at the end. The first malformed place ends the reading
 * with an exception, so no partly filled record gets out.
 */
#include "siterules/SiteRules.h"

#include "i18n/ResourceStrings.h"
#include "parameters/GenerationError.h"
#include "parameters/PasswordParameters.h"
#include "text/CodePoints.h"

#include <algorithm>
#include <climits>

namespace {

const std::u32string kLower = U"abcdefghijklmnopqrstuvwxyz";
const std::u32string kUpper = U"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
const std::u32string kDigits = U"0123456789";
const std::u32string kSpecial = U"!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~";
// Must stay below the four sets it joins: globals in one source file are initialized in the order
// they are written.
const std::u32string kAsciiPrintable = kLower + kUpper + kDigits + kSpecial;

// How many characters of the text a message quotes after the place it points at.
constexpr std::size_t kQuotedLength = 12;

std::u32string Normalized(std::u32string characters) {
    // The space is dropped here, for required and allowed sets alike.
    std::erase(characters, U' ');
    // unique removes only neighbouring duplicates, so the sort has to come first: "baa" becomes
    // "aab", then "ab".
    std::sort(characters.begin(), characters.end());
    characters.erase(std::unique(characters.begin(), characters.end()), characters.end());
    return characters;
}

bool IsBlank(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r';
}

char32_t Lower(char32_t c) {
    return c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c;
}

// Reads the text left to right; every method leaves m_at on the first character it
// did not take.
class Reader final {
public:
    explicit Reader(const QString& text) : m_text(ToCodePoints(text)) {}

    SiteRules Read() {
        SiteRules rules;
        // Set by the first `required` or `allowed` rule; without one, every printable character is
        // allowed.
        bool anyClass = false;
        for (;;) {
            SkipBlanks();
            if (AtEnd()) {
                break;
            }
            // Empty rules are skipped, so ";;" and a trailing ';' are fine.
            if (Peek() == U';') {
                ++m_at;
                continue;
            }
            ReadRule(rules, anyClass);
            SkipBlanks();
            if (!AtEnd()) {
                // A value reader stops at the first character it cannot use, so "minlength: 8 x"
                // fails here, pointing at the 'x'.
                if (Peek() != U';') {
                    Fail(rsRulesExpectedSemicolon);
                }
                ++m_at;
            }
        }
        rules.Allowed =
            anyClass ? Normalized(std::move(rules.Allowed)) : Normalized(kAsciiPrintable);
        rules.Ignored = m_ignored;
        return rules;
    }

private:
    bool AtEnd() const { return m_at >= m_text.size(); }
    char32_t Peek() const { return m_text[m_at]; }
    void SkipBlanks() {
        while (!AtEnd() && IsBlank(Peek())) {
            ++m_at;
        }
    }

    [[noreturn]] void Fail(const ResourceString& reason) const { FailAt(m_at, reason); }
    [[noreturn]] void FailAt(std::size_t at, const ResourceString& reason) const {
        // An error at the end of the text has nothing to quote; its position is then one past the
        // last character.
        const std::u32string near =
            at < m_text.size() ? m_text.substr(at, kQuotedLength) : std::u32string();
        throw GenerationError(
            FormatResourceText(rsRulesMalformed, {QString::number(at + 1), FromCodePoints(near),
                                                  ResourceText(reason)}));
    }

    void ReadRule(SiteRules& rules, bool& anyClass) {
        const std::size_t nameStart = m_at;
        std::u32string name;
        while (!AtEnd() && Peek() != U':' && Peek() != U';') {
            name += Lower(Peek());
            ++m_at;
        }
        // Allows blanks before the colon, as in "minlength : 8".
        while (!name.empty() && IsBlank(name.back())) {
            name.pop_back();
        }
        // Read has already skipped blanks and ';', so the name is empty only when the rule opens
        // with ':'.
        if (name.empty()) {
            FailAt(nameStart, rsRulesExpectedName);
        }
        if (AtEnd() || Peek() != U':') {
            Fail(rsRulesExpectedColon);
        }
        ++m_at;
        SkipBlanks();
        if (name == U"minlength") {
            const int value = ReadNumber();
            // Repeated rules keep the strictest value: minlengths of 8 and 12 give 12, while
            // maxlengths of 20 and 16 give 16.
            rules.MinLength = std::max(rules.MinLength.value_or(0), value);
        } else if (name == U"maxlength") {
            const int value = ReadNumber();
            rules.MaxLength = std::min(rules.MaxLength.value_or(INT_MAX), value);
        } else if (name == U"max-consecutive") {
            const int value = ReadNumber();
            if (value >= 1) { // 0 would otherwise cancel a real limit
                rules.MaxConsecutive = std::min(rules.MaxConsecutive.value_or(INT_MAX), value);
            }
        } else if (name == U"required") {
            const std::size_t start = m_at;
            const std::u32string characters = ReadClasses();
            // Cut from the text itself, so the name keeps its original case and brackets.
            // ReadClasses also skips blanks while looking for a comma, hence the trimming.
            std::u32string written = m_text.substr(start, m_at - start);
            while (!written.empty() && IsBlank(written.back())) {
                written.pop_back();
            }
            rules.Required.append({FromCodePoints(written), Normalized(characters)});
            // A required class is allowed as well. Duplicates may pile up here, since Read
            // normalizes the union at the end.
            rules.Allowed += characters;
            anyClass = true;
        } else if (name == U"allowed") {
            rules.Allowed += ReadClasses();
            anyClass = true;
        } else {
            SkipValue();
        }
    }

    // A whole number; one too large for an int reads as the largest int, which
    // every length and repeat limit treats alike.
    int ReadNumber() {
        if (AtEnd() || Peek() < U'0' || Peek() > U'9') {
            Fail(rsRulesExpectedNumber);
        }
        long long value = 0;
        while (!AtEnd() && Peek() >= U'0' && Peek() <= U'9') {
            // Capping at each digit keeps the product far inside long long however many digits
            // follow, and the loop still consumes them all.
            value = std::min<long long>(value * 10 + (Peek() - U'0'), INT_MAX);
            ++m_at;
        }
        return static_cast<int>(value);
    }

    // One or more classes separated by commas; the union of their characters.
    std::u32string ReadClasses() {
        std::u32string characters;
        for (;;) {
            SkipBlanks();
            // A comma promises another class, so "upper," fails in ReadClass.
            characters += ReadClass();
            SkipBlanks();
            if (AtEnd() || Peek() != U',') {
                return characters;
            }
            ++m_at;
        }
    }

    std::u32string ReadClass() {
        if (!AtEnd() && Peek() == U'[') {
            return ReadCustomClass();
        }
        const std::size_t start = m_at;
        std::u32string name;
        // The hyphen belongs to the name because of "ascii-printable".
        while (!AtEnd() && ((Lower(Peek()) >= U'a' && Lower(Peek()) <= U'z') || Peek() == U'-')) {
            name += Lower(Peek());
            ++m_at;
        }
        if (name.empty()) {
            Fail(rsRulesExpectedClass);
        }
        if (name == U"upper") {
            return kUpper;
        }
        if (name == U"lower") {
            return kLower;
        }
        if (name == U"digit") {
            return kDigits;
        }
        if (name == U"special") {
            return kSpecial;
        }
        // Passwords are typed into forms that expect ASCII: unicode is served with it.
        if (name == U"ascii-printable" || name == U"unicode") {
            return kAsciiPrintable;
        }
        FailAt(start, rsRulesUnknownClass);
    }

    // After '[': a '-' is a member only first, a ']' only last (the one just before
    // the closing ']'), so "[-a]]" holds '-', 'a' and ']'. Other than printable
    // ASCII is noted and left out, so brackets of nothing else are empty.
    std::u32string ReadCustomClass() {
        // The bracket's own position is kept, because errors about the whole class point at it and
        // not at where reading stopped.
        const std::size_t open = m_at++;
        std::u32string characters;
        for (;;) {
            if (AtEnd()) {
                FailAt(open, rsRulesUnclosedClass);
            }
            const char32_t c = Peek();
            if (c == U']') {
                // Of two closing brackets in a row, the first is a member and both are consumed
                // here: "[]]" holds ']', while "[]" is empty.
                if (m_at + 1 < m_text.size() && m_text[m_at + 1] == U']') {
                    characters += c;
                    ++m_at;
                }
                ++m_at;
                break;
            }
            // There are no ranges: "[a-z]" fails at its hyphen.
            if (c == U'-' && m_at != open + 1) {
                Fail(rsRulesMisplacedHyphen);
            }
            if (c < U' ' || c > U'~') {
                // Checked against the characters noted from earlier classes too, since the list
                // lasts for the whole text.
                if (m_ignored.find(c) == std::u32string::npos) {
                    m_ignored += c;
                }
            } else {
                characters += c;
            }
            ++m_at;
        }
        if (characters.empty()) {
            FailAt(open, rsRulesEmptyClass);
        }
        return characters;
    }

    // The value of a rule this reader does not know: up to the next ';' outside brackets.
    void SkipValue() {
        // A ';' in brackets does not end the value, so in "other: [;]; minlength: 8" the second
        // rule is still read. An unclosed bracket here takes the rest of the text without an
        // error.
        bool inBrackets = false;
        while (!AtEnd() && (inBrackets || Peek() != U';')) {
            if (Peek() == U'[') {
                inBrackets = true;
            } else if (Peek() == U']') {
                inBrackets = false;
            }
            ++m_at;
        }
    }

    // Held as code points, so that positions in messages count a character outside the 16-bit
    // range once.
    std::u32string m_text;
    std::size_t m_at = 0;
    std::u32string m_ignored; // in brackets, not printable ASCII
};

} // namespace

SiteRules ParseSiteRules(const QString& text) {
    return Reader(text).Read();
}

int SiteRulesLength(const SiteRules& rules, int passwordLength) {
    int length = passwordLength;
    if (rules.MinLength) {
        length = std::max(length, *rules.MinLength);
    }
    // Applied after the minimum, so the maximum wins if the two conflict: a request for 10 with
    // minlength 12 and maxlength 8 goes to 12, then to 8.
    if (rules.MaxLength) {
        length = std::min(length, *rules.MaxLength);
    }
    // Comes last because a rule's number may be 0 or as large as INT_MAX, outside the lengths the
    // program accepts.
    return kPasswordLengthRange.Clamp(length);
}
