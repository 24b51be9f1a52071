// The placement text: any text parses, and the text written from it is stable.

#include "FuzzCheck.h"
#include "storage/TFormLocation.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TFormLocation location;
    location.LoadFromString(
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    const QString written = location.SaveToString();
    TFormLocation again;
    again.LoadFromString(written);
    FUZZ_CHECK(again.SaveToString() == written);
    FUZZ_CHECK(again.Remember == location.Remember && again.HasBounds == location.HasBounds);
    return 0;
}
