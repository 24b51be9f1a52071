// The program's own file dialogs, driven on the offscreen platform: they start at the
// path they are given, the word list picker takes a file that does not exist, the
// save dialog still asks before replacing a file, and Qt's own texts follow the
// interface language (Debian's qt6-translations-l10n).

#include "ui/platform/QtDialogService.h"

#include "CaseTables.h"
#include "TempFolder.h"
#include "ui/platform/QtOwnTranslation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTimer>
#include <QTranslator>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Each pair is a caption and its wildcard pattern; the tests below hand the same list to the
// service's open and save calls.
const FileFilters kFilters{{QStringLiteral("Text files"), QStringLiteral("*.txt")},
                           {QStringLiteral("All files"), QStringLiteral("*.*")}};

// Runs the action on the file dialog once it is shown, while the service waits in it.
// A dialog still open after five seconds is closed, so a failing test never hangs.
class DialogDriver {
public:
    // Create the driver before calling the service: that call blocks in the dialog's event loop,
    // and the timer set here fires inside it. The timers keep a pointer to the driver, so it has
    // to live until the call returns.
    explicit DialogDriver(std::function<void(QFileDialog&)> action) {
        QTimer::singleShot(0, [this, action] { Poll(action, 0); });
    }

private:
    void Poll(const std::function<void(QFileDialog&)>& action, int attempt) {
        // Null, or a modal widget of another kind, counts as not shown yet and is polled again.
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog != nullptr && dialog->isVisible()) {
            action(*dialog);
            return;
        }
        // Attempts 0 to 99 each schedule another look 50 ms later, so the driver gives up after
        // 101 looks, about five seconds.
        if (attempt < 100) {
            QTimer::singleShot(50, [this, action, attempt] { Poll(action, attempt + 1); });
        }
    }
};

void CloseEverythingLater() {
    QTimer::singleShot(5000, [] {
        // Modal windows can be stacked, such as a question over the file dialog. Closing the top
        // one makes the next active, so the loop goes on until none is left and the blocked
        // service call can return.
        while (QWidget* modal = QApplication::activeModalWidget()) {
            modal->close();
        }
    });
}

QStringList ButtonTexts(QFileDialog& dialog) {
    QStringList texts;
    for (QAbstractButton* button : dialog.findChild<QDialogButtonBox*>()->buttons()) {
        texts.append(button->text().remove(QLatin1Char('&')));
    }
    // The order of the buttons depends on the platform's layout, so they are sorted to compare
    // alike everywhere.
    texts.sort();
    return texts;
}

// The buttons of the save dialog as the service shows it, sorted, without access keys.
QStringList SaveDialogButtons() {
    // Stays empty if the driver never finds the dialog, which makes the caller's comparison fail.
    QStringList buttons;
    const DialogDriver driver([&](QFileDialog& dialog) {
        buttons = ButtonTexts(dialog);
        dialog.reject();
    });
    CloseEverythingLater();
    TempFolder folder;
    QtDialogService service;
    service.AskSaveFileName(nullptr, folder.Path(), kFilters, QStringLiteral("txt"));
    return buttons;
}

// The items of the password list's context menu, as a plain text edit builds it.
QStringList ContextMenuItems() {
    QPlainTextEdit edit;
    edit.setPlainText(QStringLiteral("text"));
    edit.selectAll();
    // The caller owns the menu. Being declared after the edit, it is destroyed before it.
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList items;
    for (const QAction* action : menu->actions()) {
        // A menu text may carry its shortcut after a tab: "&Copy\tCtrl+C" becomes "Copy".
        items.append(action->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0));
    }
    return items;
}

TEST(QtDialogServiceTest, SaveDialogStartsAtTheFileChosenLast) {
    TempFolder folder;
    // The file is never created; the dialog only has to split the path into a folder and a name.
    const QString last = folder.FilePath(QStringLiteral("batch.txt"));
    QString shownFolder;
    QString shownName;
    const DialogDriver driver([&](QFileDialog& dialog) {
        shownFolder = dialog.directory().absolutePath();
        // This is the object name Qt gives the name field in its own file dialog, so the lookup
        // depends on the service not using a native one.
        shownName = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
        dialog.reject();
    });
    CloseEverythingLater();
    QtDialogService service;
    // A rejected dialog gives an empty path.
    EXPECT_EQ(service.AskSaveFileName(nullptr, last, kFilters, QStringLiteral("txt")), QString());
    EXPECT_EQ(shownFolder, QDir(folder.Path()).absolutePath());
    EXPECT_EQ(shownName, QStringLiteral("batch.txt"));
}

TEST(QtDialogServiceTest, SaveDialogAsksBeforeReplacingAFile) {
    TempFolder folder;
    folder.Write(QStringLiteral("old.txt"), "keep me");
    bool asked = false;
    const DialogDriver driver([&](QFileDialog& dialog) {
        dialog.selectFile(folder.FilePath(QStringLiteral("old.txt")));
        // The timer must be set before accept(), which blocks in the question's own event loop;
        // after it, nothing would be left to press No.
        QTimer::singleShot(200, [&asked] {
            if (auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                asked = true;
                question->button(QMessageBox::No)->click();
            }
        });
        // QFileDialog declares accept() protected, while in QDialog it is public. The cast only
        // gets past the access check: the call is virtual and still runs the file dialog's
        // version, with its question.
        static_cast<QDialog&>(dialog).accept(); // returns once the question is answered
        // Answering No returns to the file dialog, so it is rejected here to let the service call
        // end with an empty path.
        if (dialog.isVisible()) {
            dialog.reject();
        }
    });
    CloseEverythingLater();
    QtDialogService service;
    EXPECT_EQ(service.AskSaveFileName(nullptr, folder.Path(), kFilters, QStringLiteral("txt")),
              QString());
    EXPECT_TRUE(asked);
    EXPECT_EQ(folder.Read(QStringLiteral("old.txt")), QByteArray("keep me"));
}

TEST(QtDialogServiceTest, WordListPickerTakesAFileThatDoesNotExist) {
    TempFolder folder;
    const QString missing = folder.FilePath(QStringLiteral("typed later.wordlist"));
    const DialogDriver driver([&](QFileDialog& dialog) {
        // The name contains a space and no file behind it; the path has to come back unchanged,
        // without a message that would keep the dialog open.
        dialog.selectFile(missing);
        static_cast<QDialog&>(dialog).accept();
    });
    CloseEverythingLater();
    QtDialogService service;
    EXPECT_EQ(service.AskOpenFileName(nullptr, folder.Path(), kFilters), missing);
}

// One interface language and the texts Qt itself should then show: dialog buttons, a key name and
// a menu item.
struct QtLanguageCase {
    const char* name;
    const char* code;
    QStringList saveButtons; // sorted, without access keys
    const char* ctrlS;
    const char* copyItem; // of a text field's context menu, without its access key
    friend void PrintTo(const QtLanguageCase& c, std::ostream* out) {
        PrintCase(out, c.name, "code", c.code, "saveButtons", c.saveButtons, "ctrlS", c.ctrlS,
                  "copyItem", c.copyItem);
    }
};

class QtOwnTranslationTest : public testing::TestWithParam<QtLanguageCase> {};

TEST_P(QtOwnTranslationTest, SaveDialogButtonsAndKeyNames) {
    const QtLanguageCase& c = GetParam();
    QTranslator translator; // removed from the application when it goes
    // Installed before any widget is built, because the menu and the dialog fetch their texts when
    // they are created.
    ASSERT_TRUE(InstallQtOwnTranslation(translator, QString::fromLatin1(c.code)));
    // NativeText is the form that gets translated, "Strg+S" in German; PortableText would stay
    // "Ctrl+S" in each language.
    EXPECT_EQ(QKeySequence(Qt::CTRL | Qt::Key_S).toString(QKeySequence::NativeText),
              QString::fromUtf8(c.ctrlS));
    EXPECT_TRUE(ContextMenuItems().contains(QString::fromUtf8(c.copyItem)))
        << testing::PrintToString(ContextMenuItems());
    EXPECT_EQ(SaveDialogButtons(), c.saveButtons);
}

// The capitals and Austrian cases expect exactly the German texts, so the code is matched
// regardless of case and a region without its own translation falls back to its language.
INSTANTIATE_TEST_SUITE_P(
    Languages, QtOwnTranslationTest,
    testing::Values(QtLanguageCase{"German",
                                   "de",
                                   {QStringLiteral("Abbrechen"), QStringLiteral("Speichern")},
                                   "Strg+S",
                                   "Kopieren"},
                    QtLanguageCase{"GermanInCapitals",
                                   "DE",
                                   {QStringLiteral("Abbrechen"), QStringLiteral("Speichern")},
                                   "Strg+S",
                                   "Kopieren"},
                    QtLanguageCase{"AustrianFallsBackToGerman",
                                   "de_AT",
                                   {QStringLiteral("Abbrechen"), QStringLiteral("Speichern")},
                                   "Strg+S",
                                   "Kopieren"},
                    QtLanguageCase{"French",
                                   "fr",
                                   {QStringLiteral("Annuler"), QStringLiteral("Enregistrer")},
                                   "Ctrl+S",
                                   "Copier"}),
    CaseName);

TEST(QtOwnTranslationFallbackTest, WithoutATranslationQtStaysEnglish) {
    QTranslator translator;
    // An unknown code and an empty one must both report failure and leave Qt's built-in English
    // texts. The translators of the earlier cases are gone by now, since each was local to its
    // test.
    EXPECT_FALSE(InstallQtOwnTranslation(translator, QStringLiteral("xx")));
    EXPECT_FALSE(InstallQtOwnTranslation(translator, QString()));
    EXPECT_EQ(SaveDialogButtons(), (QStringList{QStringLiteral("Cancel"), QStringLiteral("Save")}));
    EXPECT_TRUE(ContextMenuItems().contains(QStringLiteral("Copy")));
}

} // namespace
