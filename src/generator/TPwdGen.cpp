/*
 * Draws a password through the subclass and, when the custom format is on, lays it out with a
 * pattern parsed once per length.
 */
#include "generator/TPwdGen.h"

#include "text/CodePoints.h"

QString TPwdGen::Generate() {
    QString password = DoGenerate();
    if (!m_usePasswordFormat) {
        return password;
    }
    const auto length = static_cast<std::int32_t>(CodePointCount(password));
    // The parse depends on the length in code points, so a new length parses again.
    if (!m_parsedFormat || m_parsedFormat->PasswordLength != length) {
        TPwdFormat format = ParsePasswordFormat(m_passwordFormat, length);
        std::u32string literals = ToCodePoints(format.Template);
        m_parsedFormat = ParsedFormat{length, std::move(format), std::move(literals)};
    }
    return ApplyPasswordFormat(m_parsedFormat->Format, m_parsedFormat->Literals, password);
}

void TPwdGen::AppendGenerated(QByteArray& batch) {
    // A format needs the finished text, so it bypasses the direct path.
    if (m_usePasswordFormat || !DoAppendUtf8(batch)) {
        batch += Generate().toUtf8();
    }
}
