// The main window on the offscreen platform: F5 on the maximal batch (1000
// passwords of 1000 characters) until the list holds it and has handled its events;
// showing the window with the longest site rules a field takes, and repainting
// that field.

#include "parameters/ParameterDeclarations.h"
#include "random/SecureRandom.h"
#include "storage/uSettings.h"
#include "ui/platform/QtDialogService.h"
#include "ui/windows/fMain.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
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

// Site rules as long as a field takes: bracket classes of four characters each.
QString LongestRules() {
    QString rules;
    while (rules.size() + 16 <= kMaximalTextLength) {
        rules += QStringLiteral("required: [ab]; ");
    }
    return rules;
}

// Building and showing the window until it has handled its events: without site
// rules (0), and with the longest a field takes (1).
void BM_WindowShowLongestRules(benchmark::State& state) {
    TSettings settings;
    settings.ResetDefaults();
    settings.PasswordRules = state.range(0) != 0 ? LongestRules() : QString();
    QtDialogService dialogs;
    for (auto _ : state) {
        TFormMain window(settings, dialogs, DefaultRandomSource);
        window.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.isVisible());
    }
}
BENCHMARK(BM_WindowShowLongestRules)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// What each cursor blink costs in the focused field of the longest site rules.
void BM_LongestRulesFieldRepaint(benchmark::State& state) {
    TSettings settings;
    settings.ResetDefaults();
    settings.PasswordRules = LongestRules();
    QtDialogService dialogs;
    TFormMain window(settings, dialogs, DefaultRandomSource);
    window.show();
    QApplication::processEvents();
    auto* field = window.findChild<QLineEdit*>(QStringLiteral("Edit_PasswordRules"));
    field->setFocus();
    for (auto _ : state) {
        field->repaint();
    }
    if (field->text().size() != settings.PasswordRules.size()) {
        state.SkipWithError("the field does not hold the rules");
    }
}
BENCHMARK(BM_LongestRulesFieldRepaint)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
