// The main window on the offscreen platform: F5 on the maximal batch (1000
// passwords of 1000 characters) until the list holds it and has handled its events.

#include "random/SecureRandom.h"
#include "storage/uSettings.h"
#include "ui/platform/QtDialogService.h"
#include "ui/windows/fMain.h"

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <benchmark/benchmark.h>

namespace {

void BM_WindowF5MaximalBatch(benchmark::State& state) {
    TSettings settings;
    settings.ResetDefaults();
    settings.PasswordLength = 1000;
    settings.NumberOfPasswords = 1000;
    QtDialogService dialogs;
    TFormMain window(settings, dialogs, DefaultRandomSource);
    window.show();
    QApplication::processEvents();
    auto* list = window.findChild<QPlainTextEdit*>(QStringLiteral("Memo_Passwords"));
    for (auto _ : state) {
        window.ActionGenerate()->trigger();
        QApplication::processEvents();
        benchmark::DoNotOptimize(list->blockCount());
    }
    if (list->blockCount() != 1000) {
        state.SkipWithError("the list does not hold the batch");
    }
}
BENCHMARK(BM_WindowF5MaximalBatch)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
