/*
 * Draws passwords character by character from a set assembled from the options, either as text or
 * directly as UTF-8 bytes. The set is built on demand: GetCharacters fills the member strings and
 * the class tables together, and a changed option makes the next password rebuild them. Both
 * generating methods therefore call GetCharacters before reading any of those fields. When every
 * class is required, whole passwords are drawn and tested until one passes, after a check that
 * passing is possible at all.
 */
#include "generator/TPwdGenCharacters.h"

#include "generator/EveryClass.h"
#include "random/RandomSource.h"
#include "text/CodePoints.h"

#include <algorithm>
#include <bit>
#include <span>

namespace {

// Fills every place of out with a member of chars, first place first, one draw each.
template <typename Char>
void FillRandomly(std::span<Char> out, std::basic_string_view<Char> chars, RandomSource& source) {
    const auto size = static_cast<std::int32_t>(chars.size());
    for (Char& character : out) {
        // The draw is 1-based, hence the minus one. A character that stands twice in the set is
        // twice as likely: with "ab11", draws 3 and 4 both give "1". The set must not be empty,
        // which callers check first.
        character = chars[static_cast<std::size_t>(RandomInRange(source, 1, size) - 1)];
    }
}

} // namespace

std::u32string RandomString(int length, std::u32string_view chars, RandomSource& source) {
    if (length <= 0 || chars.empty()) {
        return {};
    }
    std::u32string result(static_cast<std::size_t>(length), U'\0');
    FillRandomly(std::span(result), chars, source);
    return result;
}

QString RandomStringUTF8(int length, const QString& chars, RandomSource& source) {
    return FromCodePoints(RandomString(length, ToCodePoints(chars), source));
}

const QString& TPwdGenCharacters::GetCharacters() {
    if (!m_charactersValid) {
        BuildCharacters();
    }
    return m_characters;
}

void TPwdGenCharacters::BuildCharacters() {
    m_characters = AssembleCharacterSet(m_options);
    m_members = ToCodePoints(m_characters);
    m_asciiMembers.clear();
    // An empty set passes this test too and leaves m_asciiMembers empty, so emptiness alone does
    // not prove a non-ASCII member.
    if (std::all_of(m_members.begin(), m_members.end(), [](char32_t c) { return c < 0x80; })) {
        m_asciiMembers.assign(m_members.begin(), m_members.end());
    }
    // Must follow the filling of m_members, whose class combinations it collects.
    BuildClasses();
    m_charactersValid = true;
}

void TPwdGenCharacters::BuildClasses() {
    const QList<std::u32string> classes = CharacterClassesOf(m_options);
    m_classCount = static_cast<int>(classes.size());
    // The tables are filled by OR-ing bits in, so bits of the previous set have to be cleared
    // first.
    m_asciiClasses.fill(0);
    m_otherClasses.clear();
    for (int index = 0; index < m_classCount; ++index) {
        // One bit per class in a byte, so there is room for eight classes; a character in classes
        // 0 and 2 ends up with mask 5.
        const auto bit = static_cast<std::uint8_t>(1U << index);
        for (const char32_t member : classes.at(index)) {
            if (member < m_asciiClasses.size()) {
                m_asciiClasses.at(member) |= bit;
            } else {
                m_otherClasses[member] |= bit;
            }
        }
    }
    // Only the distinct class masks matter for the minimum length, so members sharing a mask are
    // listed once.
    QList<unsigned> memberClasses;
    for (const char32_t member : m_members) {
        if (!memberClasses.contains(ClassesOf(member))) {
            memberClasses.append(ClassesOf(member));
        }
    }
    m_fewestForEveryClass =
        FewestCharactersForEveryClass(memberClasses, m_classCount, m_everyClassCount);
}

void TPwdGenCharacters::InvalidateCharacters() {
    if (m_charactersValid) {
        m_characters.clear();
        m_members.clear();
        m_asciiMembers.clear();
        m_charactersValid = false;
    }
}

void TPwdGenCharacters::DoPrepare() {
    // The cached count depends on the custom format, whose setters in the base class do not reset
    // it.
    m_keptCharacters.reset();
}

int TPwdGenCharacters::KeptCharacters() {
    if (!m_keptCharacters) {
        m_keptCharacters =
            KeptCharacterCount(UsePasswordFormat(), PasswordFormat(), m_passwordLength);
    }
    return *m_keptCharacters;
}

std::uint8_t TPwdGenCharacters::ClassesOf(char32_t character) const {
    return character < m_asciiClasses.size() ? m_asciiClasses.at(character)
                                             : m_otherClasses.value(character, 0);
}

template <typename Char>
bool TPwdGenCharacters::HoldsEveryClass(std::basic_string_view<Char> password, int kept) const {
    // With three classes this is binary 111; with no classes it is 0, which any password meets.
    const unsigned every = (1U << m_classCount) - 1;
    const std::basic_string_view<Char> counted = password.substr(0, static_cast<std::size_t>(kept));
    unsigned met = 0;
    if (m_everyClassCount == 1) {
        for (const Char character : counted) {
            met |= ClassesOf(static_cast<char32_t>(character));
            if (met == every) {
                return true;
            }
        }
        return met == every;
    }
    std::array<int, 8> held{}; // one count per class bit
    for (const Char character : counted) {
        // Visits the set bits from lowest to highest, clearing each in turn: mask 5 counts for
        // class 0, then for class 2.
        for (unsigned classes = ClassesOf(static_cast<char32_t>(character)); classes != 0;
             classes &= classes - 1) {
            const int index = std::countr_zero(classes);
            // Equality holds just once per class, at the moment its count reaches the required
            // number.
            if (++held.at(static_cast<std::size_t>(index)) == m_everyClassCount) {
                met |= 1U << index;
            }
        }
        if (met == every) {
            return true;
        }
    }
    return met == every;
}

bool TPwdGenCharacters::HoldsEveryClass(const QString& password, int kept) const {
    // Equal lengths mean that no member needs a surrogate pair.
    if (m_members.size() == static_cast<std::size_t>(m_characters.size())) {
        // Every member is one UTF-16 unit: the text is read as it is.
        return HoldsEveryClass(
            std::u16string_view(reinterpret_cast<const char16_t*>(password.utf16()),
                                static_cast<std::size_t>(password.size())),
            kept);
    }
    return HoldsEveryClass(std::u32string_view(ToCodePoints(password)), kept);
}

void TPwdGenCharacters::DrawPassword(QString& password) {
    const bool allInBasicPlane = m_members.size() == static_cast<std::size_t>(m_characters.size());
    if (!allInBasicPlane || m_passwordLength <= 0 || m_members.empty()) {
        password = FromCodePoints(RandomString(m_passwordLength, m_members, Source()));
        return;
    }
    // The usual set is all in the Basic Multilingual Plane: there each member is
    // one UTF-16 unit, so the password is drawn straight into its text (the same
    // text again on a redraw).
    password.resize(m_passwordLength);
    const std::u16string_view units(reinterpret_cast<const char16_t*>(m_characters.utf16()),
                                    static_cast<std::size_t>(m_characters.size()));
    FillRandomly(std::span(reinterpret_cast<char16_t*>(password.data()),
                           static_cast<std::size_t>(password.size())),
                 units, Source());
}

QString TPwdGenCharacters::DoGenerate() {
    // Called for its effect: it brings m_members and m_fewestForEveryClass up to date.
    GetCharacters();
    QString password;
    if (!m_useEveryClass) {
        DrawPassword(password);
        return password;
    }
    const int kept = KeptCharacters();
    // This test is also what lets the loop below end, since it would otherwise redraw forever.
    if (m_members.empty() || kept < m_fewestForEveryClass) {
        return {}; // no password can hold every class: nothing is drawn
    }
    do {
        DrawPassword(password);
    } while (!HoldsEveryClass(password, kept));
    return password;
}

bool TPwdGenCharacters::DoAppendUtf8(QByteArray& batch) {
    GetCharacters();
    if (m_passwordLength <= 0 || m_members.empty()) {
        return true; // the empty password
    }
    // The set is not empty here, so an empty m_asciiMembers means a non-ASCII member. Returning
    // false happens before any draw or change to the batch.
    if (m_asciiMembers.empty() || (m_useEveryClass && m_passwordLength < m_fewestForEveryClass)) {
        return false;
    }
    // An ASCII set: each member is one UTF-8 byte, drawn straight into the batch.
    const qsizetype start = batch.size();
    batch.resize(start + m_passwordLength);
    // Taken after the resize, which may move the batch's storage; a redraw overwrites these same
    // bytes.
    const std::span drawn(batch.data() + start, static_cast<std::size_t>(m_passwordLength));
    // Without the custom format every drawn character is kept.
    do {
        FillRandomly(drawn, std::string_view(m_asciiMembers), Source());
    } while (m_useEveryClass &&
             !HoldsEveryClass(std::string_view(drawn.data(), drawn.size()), m_passwordLength));
    return true;
}
