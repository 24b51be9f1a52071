#include "generator/TPwdGen.h"

#include "generator/uPasswordFormat.h"

QString TPwdGen::Generate() {
    QString password = DoGenerate();
    if (m_usePasswordFormat) {
        password = FormatPassword(m_passwordFormat, password);
    }
    return password;
}

void TPwdGen::AppendGenerated(QByteArray& batch) {
    if (m_usePasswordFormat || !DoAppendUtf8(batch)) {
        batch += Generate().toUtf8();
    }
}
