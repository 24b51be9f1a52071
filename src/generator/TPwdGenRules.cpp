#include "generator/TPwdGenRules.h"

#include "text/CodePoints.h"

#include <algorithm>

QString TPwdGenRules::DoGenerate() {
    m_password.clear();
    m_counter->Draw(Source(), m_password);
    return FromCodePoints(m_password);
}

bool TPwdGenRules::DoAppendUtf8(QByteArray& batch) {
    if (m_counter->AllAscii()) {
        // Drawn as code points, then narrowed in one tight loop: a store through a
        // char pointer could alias anything and would slow every draw.
        m_password.resize(static_cast<std::size_t>(m_counter->MaxLength()));
        m_counter->DrawInto(Source(), m_password.data());
        const qsizetype start = batch.size();
        batch.resize(start + static_cast<qsizetype>(m_password.size()));
        std::transform(m_password.begin(), m_password.end(), batch.data() + start,
                       [](char32_t c) { return static_cast<char>(c); });
        return true;
    }
    m_password.clear();
    m_counter->Draw(Source(), m_password);
    batch += FromCodePoints(m_password).toUtf8();
    return true;
}
