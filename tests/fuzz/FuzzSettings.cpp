// Settings.ini reading: any file reads without failing, and what is written from the
// values read reads back to the same values.

#include "FuzzCheck.h"
#include "storage/uSettings.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TSettings first;
    first.ResetDefaults();
    first.ReadValues(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    const QByteArray written = first.WriteValues();
    TSettings second;
    second.ResetDefaults();
    second.ReadValues(written);
    FUZZ_CHECK(second.WriteValues() == written);
    return 0;
}
