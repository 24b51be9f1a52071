#pragma once
// Passwords as strings of characters drawn from a set assembled from letter,
// digit and custom-character options.

#include "TPwdGen.h"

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
    void SetPasswordLength(int value) { m_passwordLength = value; }

    bool UseLowerLetters() const { return m_useLowerLetters; }
    void SetUseLowerLetters(bool value) { Change(m_useLowerLetters, value); }
    bool UseUpperLetters() const { return m_useUpperLetters; }
    void SetUseUpperLetters(bool value) { Change(m_useUpperLetters, value); }
    bool UseDigits() const { return m_useDigits; }
    void SetUseDigits(bool value) { Change(m_useDigits, value); }
    bool DoubleProbabilityOfDigits() const { return m_doubleProbabilityOfDigits; }
    void SetDoubleProbabilityOfDigits(bool value) { Change(m_doubleProbabilityOfDigits, value); }
    bool NoSimilarChars() const { return m_noSimilarChars; }
    void SetNoSimilarChars(bool value) { Change(m_noSimilarChars, value); }
    bool UseCustomChars() const { return m_useCustomChars; }
    void SetUseCustomChars(bool value) { Change(m_useCustomChars, value); }
    const QString& CustomChars() const { return m_customChars; }
    void SetCustomChars(const QString& value) { Change(m_customChars, value); }

    // The character set: every occurrence is one equally likely member, so
    // duplicates weigh double. Built once and kept until an option changes.
    const QString& GetCharacters();

protected:
    QString DoGenerate() override;

private:
    template <typename T> void Change(T& field, const T& value) {
        if (field != value) {
            field = value;
            InvalidateCharacters();
        }
    }
    void InvalidateCharacters();
    void BuildCharacters();

    bool m_useLowerLetters = false;
    bool m_useUpperLetters = false;
    bool m_useDigits = false;
    bool m_doubleProbabilityOfDigits = false;
    bool m_noSimilarChars = false;
    bool m_useCustomChars = false;
    QString m_customChars;
    int m_passwordLength = 0;

    QString m_characters;
    std::u32string m_members; // m_characters as code points, drawn from directly
    bool m_charactersValid = false;
};
