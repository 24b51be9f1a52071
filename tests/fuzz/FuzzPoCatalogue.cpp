// Translation files: any bytes read; a lookup by an entry's identifier answers with
// that entry's own text (or the English when it is fuzzy), never another entry's;
// the header reader reads any text.

#include "FuzzCheck.h"
#include "i18n/PoCatalogue.h"
#include "i18n/uLanguages.h"

#include <QSet>
#include <cstddef>
#include <cstdint>

namespace {

QString WithoutOneLineEnd(QString text) {
    if (text.size() > 2 && text.endsWith(QLatin1String("\r\n"))) {
        text.chop(2);
    } else if (text.size() > 1 && !text.endsWith(QLatin1String("\r\n")) &&
               (text.endsWith(QLatin1Char('\r')) || text.endsWith(QLatin1Char('\n')))) {
        text.chop(1);
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const PoCatalogue catalogue = PoCatalogue::Parse(bytes);
    const QString probe = QStringLiteral("\u0001probe");
    QSet<QString> seen;
    for (const PoCatalogue::Entry& entry : catalogue.Entries()) {
        if (entry.Identifier.isEmpty() || seen.contains(entry.Identifier)) {
            continue; // only the first entry of an identifier answers for it
        }
        seen.insert(entry.Identifier);
        const QString answer = catalogue.Translate(entry.Identifier, probe);
        const QString own =
            entry.Fuzzy || entry.BadFormat
                ? probe
                : WithoutOneLineEnd(entry.Translation.isEmpty() ? entry.Source : entry.Translation);
        FUZZ_CHECK(answer == own);
    }
    QStringList header;
    ReadPoHeaderText(QString::fromUtf8(bytes), header);
    return 0;
}
