// Reading and writing Settings.ini, start-up and shutdown work of every run.

#include "storage/uSettings.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_SettingsSaveToFile(benchmark::State& state) {
    QTemporaryDir folder;
    const QString fileName = folder.filePath(QStringLiteral("Settings.ini"));
    TSettings settings;
    settings.ResetDefaults();
    // The name stays the same, so the first round creates the file and later rounds write over it.
    for (auto _ : state) {
        benchmark::DoNotOptimize(settings.SaveToFile(fileName));
    }
}
BENCHMARK(BM_SettingsSaveToFile)->Unit(benchmark::kMicrosecond);

void BM_SettingsLoadFromFile(benchmark::State& state) {
    QTemporaryDir folder;
    const QString fileName = folder.filePath(QStringLiteral("Settings.ini"));
    TSettings settings;
    settings.ResetDefaults();
    // Saved once before timing, so that every load finds a complete file.
    settings.SaveToFile(fileName);
    for (auto _ : state) {
        // Each load starts from the defaults, not from the values just loaded; the reset is part
        // of the measured time.
        settings.ResetDefaults();
        benchmark::DoNotOptimize(settings.LoadFromFile(fileName));
    }
}
BENCHMARK(BM_SettingsLoadFromFile)->Unit(benchmark::kMicrosecond);

} // namespace
