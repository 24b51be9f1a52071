#pragma once
// Passwords as strings of characters drawn from a set assembled from letter,
// digit and custom-character options, optionally holding every selected kind of
// character at least once.

#include "generator/TPwdGen.h"
#include "parameters/CharacterSet.h"

#include <QHash>
#include <QList>
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Length characters, each one draw of RandomInRange(1, size of chars), first
// character first. Empty, with no draws, for a length below 1 or an empty set.
std::u32string RandomString(int length, std::u32string_view chars, RandomSource& source);

// The same over the program's text, whose members are counted as code points.
QString RandomStringUTF8(int length, const QString& chars, RandomSource& source);

class TPwdGenCharacters final : public TPwdGen {
public:
    using TPwdGen::TPwdGen;

    int PasswordLength() const { return m_passwordLength; }
    void SetPasswordLength(int value) {
        m_passwordLength = value;
        m_keptCharacters.reset();
    }

    bool UseLowerLetters() const { return m_options.UseLowerLetters; }
    void SetUseLowerLetters(bool value) { Change(m_options.UseLowerLetters, value); }
    bool UseUpperLetters() const { return m_options.UseUpperLetters; }
    void SetUseUpperLetters(bool value) { Change(m_options.UseUpperLetters, value); }
    bool UseDigits() const { return m_options.UseDigits; }
    void SetUseDigits(bool value) { Change(m_options.UseDigits, value); }
    bool DoubleProbabilityOfDigits() const { return m_options.DoubleProbabilityOfDigits; }
    void SetDoubleProbabilityOfDigits(bool value) {
        Change(m_options.DoubleProbabilityOfDigits, value);
    }
    bool NoSimilarChars() const { return m_options.NoSimilarChars; }
    void SetNoSimilarChars(bool value) { Change(m_options.NoSimilarChars, value); }
    bool UseCustomChars() const { return m_options.UseCustomChars; }
    void SetUseCustomChars(bool value) { Change(m_options.UseCustomChars, value); }
    const QString& CustomChars() const { return m_options.CustomChars; }
    void SetCustomChars(const QString& value) { Change(m_options.CustomChars, value); }
    void SetCharacterSetOptions(const CharacterSetOptions& options) { Change(m_options, options); }

    // Every password holds at least one character of every class of CharacterClassesOf,
    // among the characters the custom format keeps (its literals do not count): the
    // whole password is drawn again while a class is missing, so every such password
    // stays exactly as likely as it is among the free draws. Where too few characters
    // are kept to hold every class, every password is empty and nothing is drawn.
    bool UseEveryClass() const { return m_useEveryClass; }
    void SetUseEveryClass(bool value) { m_useEveryClass = value; }
    // With UseEveryClass, how many characters of every class each password holds at
    // least (1 and up); a character of two classes counts for both.
    int EveryClassCount() const { return m_everyClassCount; }
    void SetEveryClassCount(int value) { Change(m_everyClassCount, std::max(value, 1)); }

    // AssembleCharacterSet of the options, built once and kept until an option changes.
    const QString& GetCharacters();

protected:
    // Forgets how many drawn characters the custom format keeps: the first password
    // with every class works it out again, once for the batch.
    void DoPrepare() override;
    QString DoGenerate() override;
    bool DoAppendUtf8(QByteArray& batch) override;

private:
    template <typename T> void Change(T& field, const T& value) {
        if (field != value) {
            field = value;
            InvalidateCharacters();
        }
    }
    void InvalidateCharacters();
    void BuildCharacters();
    void BuildClasses();
    // One free draw of a password into the text, which a redraw reuses.
    void DrawPassword(QString& password);
    // Whether the first kept characters of the password hold every class
    // EveryClassCount times.
    template <typename Char>
    bool HoldsEveryClass(std::basic_string_view<Char> password, int kept) const;
    bool HoldsEveryClass(const QString& password, int kept) const;
    std::uint8_t ClassesOf(char32_t character) const;
    int KeptCharacters();

    CharacterSetOptions m_options;
    int m_passwordLength = 0;
    bool m_useEveryClass = false;
    int m_everyClassCount = 1;
    std::optional<int> m_keptCharacters; // worked out by the first password with every class

    QString m_characters;
    std::u32string m_members;   // m_characters as code points, drawn from directly
    std::string m_asciiMembers; // the same as bytes when every member is ASCII, else empty
    bool m_charactersValid = false;

    // The classes of each member, one bit per class of CharacterClassesOf.
    int m_classCount = 0;
    int m_fewestForEveryClass = 0; // the fewest kept characters that can hold every class enough
    std::array<std::uint8_t, 128> m_asciiClasses{};
    QHash<char32_t, std::uint8_t> m_otherClasses;
};
