#include "generator/TPwdGenRules.h"

#include "text/CodePoints.h"

#include <algorithm>

QString TPwdGenRules::DoGenerate() {
    m_password.clear();
    m_counter.Draw(Source(), m_password);
    return FromCodePoints(m_password);
}

bool TPwdGenRules::DoAppendUtf8(QByteArray& batch) {
    m_password.clear();
    m_counter.Draw(Source(), m_password);
    if (std::all_of(m_password.begin(), m_password.end(), [](char32_t c) { return c < 0x80; })) {
        batch.reserve(batch.size() + static_cast<qsizetype>(m_password.size()));
        for (const char32_t c : m_password) {
            batch += static_cast<char>(c);
        }
        return true;
    }
    batch += FromCodePoints(m_password).toUtf8();
    return true;
}
