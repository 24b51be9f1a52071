// Reading a large translation file: 10,000 entries, parsed and then looked up.

#include "i18n/PoCatalogue.h"

#include <benchmark/benchmark.h>

namespace {

QByteArray LargePoFile() {
    // The entry with the empty msgid is the header; it declares the charset that the two-byte
    // letter in each translation needs.
    QByteArray file = "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n";
    for (int index = 0; index < 10'000; ++index) {
        const QByteArray number = QByteArray::number(index);
        // The literal is split after \x9C because a hex escape takes every hex digit that follows,
        // and "be" would join it.
        file += "\n#: unit.identifier" + number + "\nmsgid \"English text number " + number +
                "\"\nmsgstr \"\xC3\x9C"
                "bersetzung Nummer " +
                number + "\"\n";
    }
    return file;
}

void BM_ParseLargePoFile(benchmark::State& state) {
    const QByteArray file = LargePoFile();
    for (auto _ : state) {
        const PoCatalogue catalogue = PoCatalogue::Parse(file);
        benchmark::DoNotOptimize(catalogue.Entries().size());
    }
}
BENCHMARK(BM_ParseLargePoFile)->Unit(benchmark::kMillisecond);

} // namespace
