// Storage.ini templates: macros and environment references expand without failing,
// and a text without "#" or "%" comes back unchanged.

#include "FakeStoragePlatform.h"
#include "FuzzCheck.h"
#include "storage/StorageLocations.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FakeStoragePlatform platform;
    // Both values name themselves again, so an expansion that read its own output a second time
    // would never finish on %HOME% or %A%.
    platform.environment.insert(QStringLiteral("HOME"), QStringLiteral("/home/%HOME%#APPDIR#"));
    platform.environment.insert(QStringLiteral("A"), QStringLiteral("%A%"));
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (const bool removeUnknown : {false, true}) {
        const QString macros = ExpandStorageMacros(
            text, QStringLiteral("Kelvane"), QStringLiteral("Brindle"), removeUnknown, platform);
        // The macro step's output is the input here, so a percent sign that a macro brings in is
        // read as part of a reference too.
        const QString expanded = ExpandEnvironmentVariables(macros, removeUnknown, platform);
        if (!text.contains(QLatin1Char('#')) && !text.contains(QLatin1Char('%'))) {
            FUZZ_CHECK(expanded == text);
        }
    }
    return 0;
}
