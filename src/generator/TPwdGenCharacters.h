#pragma once
// Passwords as strings of characters drawn from a set assembled from letter,
// digit and custom-character options.

#include "generator/TPwdGen.h"

#include <string>
#include <string_view>

// Length characters, each one draw of RandomInRange(1, size of chars), first
// character first. Empty, with no draws, for a length below 1 or an empty set.
std::u32string RandomString(int length, std::u32string_view chars, RandomSource& source);

// The same over the program's text, whose members are counted as code points.
QString RandomStringUTF8(int length, const QString& chars, RandomSource& source);

// What a character set is assembled from: the letter and digit classes, the
// look-alike filter and the user's own characters.
struct CharacterSetOptions {
    bool UseLowerLetters = false;
    bool UseUpperLetters = false;
    bool UseDigits = false;
    bool DoubleProbabilityOfDigits = false;
    bool NoSimilarChars = false;
    bool UseCustomChars = false;
    QString CustomChars;

    friend bool operator==(const CharacterSetOptions&, const CharacterSetOptions&) = default;
};

// The character set: every occurrence is one equally likely member, so duplicates
// weigh double. Pure: the generator and the strength both use it.
QString AssembleCharacterSet(const CharacterSetOptions& options);

class TPwdGenCharacters final : public TPwdGen {
public:
    using TPwdGen::TPwdGen;

    int PasswordLength() const { return m_passwordLength; }
    void SetPasswordLength(int value) { m_passwordLength = value; }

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

    // AssembleCharacterSet of the options, built once and kept until an option changes.
    const QString& GetCharacters();

protected:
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

    CharacterSetOptions m_options;
    int m_passwordLength = 0;

    QString m_characters;
    std::u32string m_members;   // m_characters as code points, drawn from directly
    std::string m_asciiMembers; // the same as bytes when every member is ASCII, else empty
    bool m_charactersValid = false;
};
