#pragma once
// The password rules a site states in the `passwordrules` form ("minlength: 8;
// required: lower; required: [-!@#]; max-consecutive: 2"), read into one record.

#include <QList>
#include <QString>
#include <optional>
#include <string>

struct SiteRules {
    // One `required` rule: met by any character of any of its classes.
    struct Requirement {
        QString Name;              // its classes as written, to name it in a message
        std::u32string Characters; // the union of its classes: distinct, ascending, no space
    };

    std::optional<int> MinLength;      // the largest of the `minlength` rules
    std::optional<int> MaxLength;      // the smallest of the `maxlength` rules
    std::optional<int> MaxConsecutive; // the smallest positive `max-consecutive` rule
    QList<Requirement> Required;
    // The union of every `required` and `allowed` class, or all printable ASCII when
    // the text names no class; distinct, ascending, never the space.
    std::u32string Allowed;
    // The characters in brackets that are not printable ASCII, which browsers ignore
    // and so do these rules: distinct, in the order first written.
    std::u32string Ignored;
};

// Reads a rules text. Rules are separated by ';', each "name: value"; names are
// case-insensitive and unknown ones are ignored with their values; the classes are
// upper, lower, digit, special, ascii-printable, unicode (served with printable
// ASCII) and characters in brackets, where '-' is a member only as the first
// character and ']' only as the last, and only printable ASCII counts. A
// `max-consecutive` below 1 is ignored, as the form asks for a positive one. Throws GenerationError
// for a malformed text, naming the character position (from 1, in code points) and the text there.
SiteRules ParseSiteRules(const QString& text);

// The length a password under these rules has: the requested length clamped into
// the rules' minlength and maxlength, then into 1 to 1000.
int SiteRulesLength(const SiteRules& rules, int passwordLength);
