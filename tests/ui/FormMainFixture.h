#pragma once
// The main window with word lists of the test's own (Greek: two words; Blank: none),
// shared by the fMain*Test files, each of which holds one behaviour of the window.

#include "MainWindowFixture.h"
#include "RecordingDialogService.h"
#include "wordlists/WordLists.h"

#include <QString>

class FormMainTest : public MainWindowFixture {
protected:
    FormMainTest() {
        m_folder.Write(QStringLiteral("Greek.wordlist"), "alpha\nbeta\n");
        m_folder.Write(QStringLiteral("Blank.wordlist"), "### header only\n \n");
        SetWordListsFolder(m_folder.Path());
    }
    ~FormMainTest() override { SetWordListsFolder(QString()); }

    void PressF5() { Trigger("ActionGenerate"); }
    RecordingDialogService::Box Warning(const QString& text) {
        return {QStringLiteral("warning"), text};
    }
};
