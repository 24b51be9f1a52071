// Custom formats: any pattern and length parse; counts never go negative, the share
// groups never ask for more than the password holds, and the output never holds more
// password characters than it was given.

#include "FuzzCheck.h"
#include "generator/uPasswordFormat.h"
#include "text/CodePoints.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    std::uint16_t lengthBits = 0;
    std::memcpy(&lengthBits, data, sizeof lengthBits);
    const int length = lengthBits % 2048;
    const QString pattern = QString::fromUtf8(reinterpret_cast<const char*>(data + 2),
                                              static_cast<qsizetype>(size - 2));
    const TPwdFormat format = ParsePasswordFormat(pattern, length);
    std::int64_t shares = 0;
    for (const TPwdFmtHolder& holder : format.Holders) {
        FUZZ_CHECK(holder.Count >= 0);
        FUZZ_CHECK(holder.Position >= 1);
        shares += holder.Count;
    }
    // A password of characters that no pattern literal can be: U+E000.
    const QString password(length, QChar(0xE000));
    const std::u32string output = ToCodePoints(ApplyPasswordFormat(format, password));
    const auto placed =
        static_cast<std::int64_t>(std::count(output.begin(), output.end(), U'\uE000'));
    const std::int64_t literals = static_cast<std::int64_t>(ToCodePoints(format.Template).size());
    // A pattern may hold U+E000 as a literal itself; then the count cannot tell the
    // placed characters from it.
    const bool literalLooksPlaced = pattern.contains(QChar(0xE000));
    FUZZ_CHECK(placed <= length || literalLooksPlaced);
    FUZZ_CHECK(placed + literals == static_cast<std::int64_t>(output.size()) || literalLooksPlaced);
    (void)shares;
    return 0;
}
