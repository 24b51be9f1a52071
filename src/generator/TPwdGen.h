#pragma once
// The common base of the password generators: the custom format option and the
// one operation asked of a generator per password.

#include "generator/uPasswordFormat.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <string>

class RandomSource;

class TPwdGen {
public:
    explicit TPwdGen(RandomSource& source) : m_source(source) {}
    TPwdGen(const TPwdGen&) = delete;
    TPwdGen& operator=(const TPwdGen&) = delete;
    virtual ~TPwdGen() = default;

    bool UsePasswordFormat() const { return m_usePasswordFormat; }
    void SetUsePasswordFormat(bool value) { m_usePasswordFormat = value; }

    const QString& PasswordFormat() const { return m_passwordFormat; }
    void SetPasswordFormat(const QString& value) {
        m_passwordFormat = value;
        m_parsedFormat.reset();
    }

    // Called once per batch, after the properties are set and before the first Generate.
    void Prepare() { DoPrepare(); }

    // One password, laid out in the custom format when that is switched on (an
    // empty format then yields an empty password).
    QString Generate();
    // The password Generate would give for the same draws, appended to a batch as UTF-8.
    void AppendGenerated(QByteArray& batch);

protected:
    virtual void DoPrepare() {}
    virtual QString DoGenerate() = 0;
    // A generator that can write an unformatted password straight as UTF-8 appends
    // it and returns true; the text of a whole batch then never exists as UTF-16.
    virtual bool DoAppendUtf8(QByteArray& /*batch*/) { return false; }

    RandomSource& Source() { return m_source; }

private:
    RandomSource& m_source;
    bool m_usePasswordFormat = false;
    QString m_passwordFormat;
    // The format parsed for the last password length: passwords of a batch share one
    // length, so a long pattern is parsed once per batch, not once per password.
    struct ParsedFormat {
        std::int32_t PasswordLength = 0;
        TPwdFormat Format;
        std::u32string Literals;
    };
    std::optional<ParsedFormat> m_parsedFormat;
};
