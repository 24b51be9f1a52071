// Word list files: any bytes read, every entry is non-empty and trimmed, and the
// one-pass reading gives exactly what splitting, removing the header and cleaning
// step by step give.

#include "FuzzCheck.h"
#include "text/Lines.h"
#include "wordlists/WordLists.h"

#include <QStringDecoder>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QStringList words = WordListFromBytes(bytes);
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    QStringList steps = SplitLines(decoder(bytes));
    if (!steps.isEmpty() && steps.last().isEmpty()) {
        steps.removeLast();
    }
    RemoveWordListHeader(steps);
    CleanWordList(steps);
    FUZZ_CHECK(words == steps);
    for (const QString& word : words) {
        FUZZ_CHECK(!word.isEmpty());
        FUZZ_CHECK(word.front().unicode() > 32 && word.back().unicode() > 32);
    }
    return 0;
}
