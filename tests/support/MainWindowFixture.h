#pragma once
// The main window under test: default settings, a recording dialog service, a
// deterministic random source and a temporary folder. The window is built on first
// use, so a test can change the settings (or the translation) before it exists.

#include "RecordingDialogService.h"
#include "ScriptedRandom.h"
#include "TempFolder.h"
#include "i18n/uLanguages.h"
#include "random/Mt19937.h"
#include "storage/uSettings.h"
#include "ui/fMain.h"

#include <QAction>
#include <QPlainTextEdit>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

class MainWindowFixture : public testing::Test {
protected:
    MainWindowFixture() { m_settings.ResetDefaults(); }

    // The window, built on the first call with the given language catalogue (the
    // program's own unless a test passes m_languages); later calls return the same window.
    TFormMain& Form(TLanguages& languages = Languages) {
        if (!m_form) {
            m_form = std::make_unique<TFormMain>(
                m_settings, m_dialogs, [this]() -> RandomSource& { return Source(); }, languages);
        }
        return *m_form;
    }

    template <typename Widget> Widget* Find(const char* name) {
        auto* widget = Form().findChild<Widget*>(QLatin1String(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    QPlainTextEdit* List() { return Find<QPlainTextEdit>("Memo_Passwords"); }
    QString ListText() { return List()->toPlainText(); }
    void Trigger(const char* action) { Find<QAction>(action)->trigger(); }

    // From now on the window draws exactly these words instead of the seeded engine's.
    ScriptedRandom& Script(std::vector<std::uint32_t> words) {
        return m_script.emplace(std::move(words));
    }

    TempFolder m_folder;
    TSettings m_settings;
    TLanguages m_languages; // a catalogue of the test's own, for Form(m_languages)
    RecordingDialogService m_dialogs;

private:
    RandomSource& Source() {
        if (m_script) {
            return *m_script;
        }
        return m_engine;
    }

    Mt19937 m_engine{7};
    std::optional<ScriptedRandom> m_script;
    // Last, so that the window goes first and never outlives what it was given.
    std::unique_ptr<TFormMain> m_form;
};
