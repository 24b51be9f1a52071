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
#include "ui/windows/fMain.h"

#include <QAction>
#include <QDialog>
#include <QFontInfo>
#include <QLabel>
#include <QMenu>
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
    // The menu as it is when opened: some fill themselves then.
    QMenu* Opened(const char* menu) {
        auto* found = Find<QMenu>(menu);
        Q_EMIT found->aboutToShow();
        return found;
    }

    // What Command Line Use showed when opened from the Help menu: its title, its
    // options' labels in order (and whether each was in a fixed-pitch font), the
    // options' descriptions, and the text of every label.
    struct CommandLineUseShown {
        QString Title;
        QStringList Usages;
        bool UsagesInFixedPitch = true;
        QStringList Descriptions;
        QStringList Texts;
    };
    CommandLineUseShown OpenCommandLineUse() {
        CommandLineUseShown shown;
        const auto texts = [](const QDialog& dialog, const QString& name) {
            QStringList found;
            for (const QLabel* label : dialog.findChildren<QLabel*>(name)) {
                found.append(label->text());
            }
            return found;
        };
        m_dialogs.onExecute = [&](QDialog& dialog) {
            shown.Title = dialog.windowTitle();
            shown.Usages = texts(dialog, QStringLiteral("Label_HelpUsage"));
            for (const QLabel* usage :
                 dialog.findChildren<QLabel*>(QStringLiteral("Label_HelpUsage"))) {
                shown.UsagesInFixedPitch &= QFontInfo(usage->font()).fixedPitch();
            }
            shown.Descriptions = texts(dialog, QStringLiteral("Label_HelpDescription"));
            shown.Texts = texts(dialog, QString());
            return QDialog::Accepted;
        };
        Trigger("MI_CommandLineHelp");
        m_dialogs.onExecute = nullptr;
        return shown;
    }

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
