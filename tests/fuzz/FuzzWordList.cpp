// Word list files: any bytes read, and every entry is non-empty and trimmed.

#include "FuzzCheck.h"
#include "wordlists/WordLists.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QStringList words = WordListFromBytes(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    for (const QString& word : words) {
        FUZZ_CHECK(!word.isEmpty());
        FUZZ_CHECK(word.front().unicode() > 32 && word.back().unicode() > 32);
    }
    return 0;
}
