/*
 * Chooses the character a caption's "&" marks and keeps its folded form in a set, so that later
 * captions avoid it. Reserve records a key already present; Assign does the same, or searches for
 * a free character. Existing keys should be reserved before the first Assign, or an earlier
 * caption could take a later one's key.
 */
#include "ui/keyboard/AccessKeyScope.h"

namespace {

bool StartsWord(const QString& caption, qsizetype index) {
    return index == 0 || !caption.at(index - 1).isLetterOrNumber();
}

// Joining types name the sides of right-to-left text: Joining_Left connects toward the next
// character, Joining_Right toward the previous one.
bool JoinsForward(QChar character) {
    const QChar::JoiningType type = character.joiningType();
    return type == QChar::Joining_Dual || type == QChar::Joining_Left ||
           type == QChar::Joining_Causing;
}

bool JoinsBackward(QChar character) {
    const QChar::JoiningType type = character.joiningType();
    return type == QChar::Joining_Dual || type == QChar::Joining_Right ||
           type == QChar::Joining_Causing;
}

bool IsTransparent(QChar character) {
    return character.joiningType() == QChar::Joining_Transparent;
}

// Whether the character is drawn joined to a neighbour, as letters of a cursive script
// such as Arabic are; marks between two letters do not part them.
bool IsJoined(const QString& caption, qsizetype index) {
    const QChar character = caption.at(index);
    qsizetype before = index - 1;
    while (before >= 0 && IsTransparent(caption.at(before))) {
        --before;
    }
    qsizetype after = index + 1;
    while (after < caption.size() && IsTransparent(caption.at(after))) {
        ++after;
    }
    // A following mark alone is enough: "e" with a combining accent gives after = index + 2 and
    // takes no key.
    const bool carriesMark = after > index + 1;
    return carriesMark ||
           (before >= 0 && JoinsForward(caption.at(before)) && JoinsBackward(character)) ||
           (after < caption.size() && JoinsForward(character) && JoinsBackward(caption.at(after)));
}

} // namespace

qsizetype AccessKeyScope::KeyIndex(const QString& caption) {
    // The bound leaves a trailing "&" marking nothing. In "A && &B" the pair at 2 and 3 is skipped
    // and 6 is returned.
    for (qsizetype index = 0; index + 1 < caption.size(); ++index) {
        if (caption.at(index) != QLatin1Char('&')) {
            continue;
        }
        if (caption.at(index + 1) != QLatin1Char('&')) {
            return index + 1;
        }
        ++index; // "&&" stands for one "&"
    }
    return -1;
}

// Folding makes "S" and "s" one key.
QString AccessKeyScope::Folded(QChar character) {
    return QString(character).toCaseFolded();
}

bool AccessKeyScope::CanCarryKey(const QString& caption, qsizetype index) {
    return caption.at(index).isLetterOrNumber() && !IsJoined(caption, index);
}

bool AccessKeyScope::IsFree(const QString& caption, qsizetype index) const {
    return CanCarryKey(caption, index) && !m_taken.contains(Folded(caption.at(index)));
}

void AccessKeyScope::Reserve(const QString& caption) {
    const qsizetype index = KeyIndex(caption);
    if (index >= 0) {
        m_taken.insert(Folded(caption.at(index)));
    }
}

QString AccessKeyScope::Assign(const QString& caption) {
    if (KeyIndex(caption) >= 0) {
        Reserve(caption);
        return caption;
    }
    // With "s" taken, "Save as" becomes "Save &as" in the first pass; with "a" taken too, the
    // second pass gives "Sa&ve as".
    for (const bool wordStartsOnly : {true, false}) {
        for (qsizetype index = 0; index < caption.size(); ++index) {
            if (caption.at(index) == QLatin1Char('&') || !IsFree(caption, index) ||
                (wordStartsOnly && !StartsWord(caption, index))) {
                continue;
            }
            m_taken.insert(Folded(caption.at(index)));
            QString withKey = caption;
            withKey.insert(index, QLatin1Char('&'));
            return withKey;
        }
    }
    return caption;
}
