#include "generator/TPwdGenCharacters.h"

#include "random/RandomSource.h"
#include "text/CodePoints.h"

#include <algorithm>
#include <span>

namespace {

const QString kLowerLetters = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
const QString kUpperLetters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
const QString kDigits = QStringLiteral("1234567890");
const QString kSimilarChars = QStringLiteral("1iIl0oO");

// Fills every place of out with a member of chars, first place first, one draw each.
template <typename Char>
void FillRandomly(std::span<Char> out, std::basic_string_view<Char> chars, RandomSource& source) {
    const auto size = static_cast<std::int32_t>(chars.size());
    for (Char& character : out) {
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

QString AssembleCharacterSet(const CharacterSetOptions& options) {
    QString characters;
    if (options.UseLowerLetters) {
        characters += kLowerLetters;
    }
    if (options.UseUpperLetters) {
        characters += kUpperLetters;
    }
    if (options.UseDigits) {
        characters += kDigits;
        if (options.DoubleProbabilityOfDigits) {
            characters += kDigits;
        }
    }
    if (options.NoSimilarChars) {
        characters.removeIf([](QChar c) { return kSimilarChars.contains(c); });
    }
    // Custom characters are taken as typed: the look-alike filter does not touch them.
    if (options.UseCustomChars) {
        characters += options.CustomChars;
    }
    return characters;
}

void TPwdGenCharacters::BuildCharacters() {
    m_characters = AssembleCharacterSet(m_options);
    m_members = ToCodePoints(m_characters);
    m_asciiMembers.clear();
    if (std::all_of(m_members.begin(), m_members.end(), [](char32_t c) { return c < 0x80; })) {
        m_asciiMembers.assign(m_members.begin(), m_members.end());
    }
    m_charactersValid = true;
}

void TPwdGenCharacters::InvalidateCharacters() {
    if (m_charactersValid) {
        m_characters.clear();
        m_members.clear();
        m_asciiMembers.clear();
        m_charactersValid = false;
    }
}

QString TPwdGenCharacters::DoGenerate() {
    GetCharacters();
    const bool allInBasicPlane = m_members.size() == static_cast<std::size_t>(m_characters.size());
    if (!allInBasicPlane || m_passwordLength <= 0 || m_members.empty()) {
        return FromCodePoints(RandomString(m_passwordLength, m_members, Source()));
    }
    // The usual set is all in the Basic Multilingual Plane: there each member is
    // one UTF-16 unit, so the password is drawn straight into its text.
    QString password(m_passwordLength, Qt::Uninitialized);
    const std::u16string_view units(reinterpret_cast<const char16_t*>(m_characters.utf16()),
                                    static_cast<std::size_t>(m_characters.size()));
    FillRandomly(std::span(reinterpret_cast<char16_t*>(password.data()),
                           static_cast<std::size_t>(password.size())),
                 units, Source());
    return password;
}

bool TPwdGenCharacters::DoAppendUtf8(QByteArray& batch) {
    GetCharacters();
    if (m_passwordLength <= 0 || m_members.empty()) {
        return true; // the empty password
    }
    if (m_asciiMembers.empty()) {
        return false;
    }
    // An ASCII set: each member is one UTF-8 byte, drawn straight into the batch.
    const qsizetype start = batch.size();
    batch.resize(start + m_passwordLength);
    FillRandomly(std::span(batch.data() + start, static_cast<std::size_t>(m_passwordLength)),
                 std::string_view(m_asciiMembers), Source());
    return true;
}
