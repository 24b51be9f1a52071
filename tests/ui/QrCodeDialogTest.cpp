// "Show as QR code": from the Actions menu and the list's context menu, the dialog
// shows the password at the caret as a code that a scanner reads back exactly,
// with the warning, and closes itself when the clipboard would clear.

#include "ui/windows/QrCodeDialog.h"

#include "MainWindowFixture.h"
#include "QrDecoding.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QPixmap>
#include <QTextBlock>
#include <functional>

namespace {

// Processes events until the condition holds, for ten seconds at the most.
bool Eventually(const std::function<bool()>& condition) {
    // The condition is tested before the clock, so one that already holds returns true without
    // processing a single event.
    QElapsedTimer waited;
    waited.start();
    while (!condition()) {
        if (waited.elapsed() > 10000) {
            return false;
        }
        // Events are handled here because the menu or dialog waited for can only appear or close
        // while timers and posted events are delivered.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// A missing label yields a text with its name instead of a null dereference, so the comparison in
// the test fails and says which label was absent.
QString LabelText(const QDialog& dialog, const char* name) {
    const auto* label = dialog.findChild<QLabel*>(QLatin1String(name));
    return label != nullptr ? label->text()
                            : QStringLiteral("(no label %1)").arg(QLatin1String(name));
}

class QrCodeDialogTest : public MainWindowFixture {
protected:
    // The list's second line under the caret.
    void ShowList(const QString& text) {
        List()->setPlainText(text);
        // Blocks are counted from 0, so number 1 is the second line; each text passed in therefore
        // needs at least two lines.
        List()->setTextCursor(QTextCursor(List()->document()->findBlockByNumber(1)));
    }

    // Opens the list's context menu from the keyboard and triggers its item.
    void TriggerInContextMenu(const char* name) {
        const QPoint caret = List()->cursorRect().center();
        // The event carries the caret twice, in the viewport's coordinates and on the screen, and
        // goes to the viewport because that is the widget the list's contents are drawn in.
        QContextMenuEvent event(QContextMenuEvent::Keyboard, caret, List()->mapToGlobal(caret));
        QCoreApplication::sendEvent(List()->viewport(), &event);
        QMenu* menu = nullptr;
        ASSERT_TRUE(Eventually([&] {
            // A popup menu is a window of its own, so it is looked for among the top-level widgets
            // rather than below the form.
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* shown = qobject_cast<QMenu*>(widget); shown && shown->isVisible()) {
                    menu = shown;
                }
            }
            return menu != nullptr;
        }));
        auto* item = menu->findChild<QAction*>(QLatin1String(name));
        // A failed assertion leaves only this helper, not the test; the test then stops at its own
        // check that one dialog was shown.
        ASSERT_NE(item, nullptr) << name;
        // The menu is closed first because the dialog is executed from within trigger(), and the
        // popup should not be open over it.
        menu->close();
        item->trigger();
    }

    // What the dialog showed: the text scanned from its screenshot and its labels.
    struct Shown {
        // Stays 0 when no dialog is executed, which is what the refusal and empty line tests
        // check.
        int Dialogs = 0;
        QByteArray Scanned;
        QString Title;
        QString Warning;
        QString ClosesIn;
    };
    Shown m_shown;

    void RecordDialogs() {
        // The handler stands in for the user: it copies out what the tests compare later, then
        // answers as if the dialog had been cancelled. It has to be set before the action is
        // triggered.
        m_dialogs.onExecute = [this](QDialog& dialog) {
            ++m_shown.Dialogs;
            const QString image = m_folder.FilePath(QStringLiteral("dialog.png"));
            EXPECT_TRUE(dialog.grab().save(image));
            m_shown.Scanned = DecodedQrCode(image);
            m_shown.Title = dialog.windowTitle();
            m_shown.Warning = LabelText(dialog, "Label_QrCodeWarning");
            m_shown.ClosesIn = LabelText(dialog, "Label_QrCodeClosesIn");
            return QDialog::Rejected;
        };
    }

    TempFolder m_folder;
};

class QrCodeDialogOpenedTest : public QrCodeDialogTest,
                               public testing::WithParamInterface<const char*> {};

TEST_P(QrCodeDialogOpenedTest, ShowsThePasswordAtTheCaretForAScannerWithTheWarning) {
    // With 0 the clipboard is never cleared, so the dialog falls back to the 60 seconds expected
    // in its label below.
    m_settings.ClipboardClearSeconds = 0;
    Form();
    // The umlaut and the sharp s take two bytes each in UTF-8, so the 11 characters must scan as
    // 13 bytes; a code made in another encoding would fail the comparison.
    ShowList(QStringLiteral("first\nGr\u00fc\u00dfe 7#q-Z\nthird"));
    RecordDialogs();
    const QString opener = QLatin1String(GetParam());
    if (opener == QStringLiteral("ActionShowQrCode")) {
        Trigger("ActionShowQrCode");
    } else {
        TriggerInContextMenu("ActionShowQrCodeOfPassword");
    }
    ASSERT_EQ(m_shown.Dialogs, 1);
    EXPECT_EQ(m_shown.Scanned, QStringLiteral("Gr\u00fc\u00dfe 7#q-Z").toUtf8());
    EXPECT_EQ(m_shown.Title, QStringLiteral("Password as QR code"));
    EXPECT_EQ(m_shown.Warning, QStringLiteral("A phone's scanner app may keep a history of what "
                                              "it reads: delete the password there after use."));
    EXPECT_EQ(m_shown.ClosesIn, QStringLiteral("This window closes in 60 s."));
    EXPECT_TRUE(m_dialogs.boxes.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Openers, QrCodeDialogOpenedTest,
                         testing::Values("ActionShowQrCode", "ActionShowQrCodeOfPassword"));

TEST_F(QrCodeDialogTest, ActionsMenuOffersItWithAnAccessKey) {
    auto* actions = Find<QMenu>("MI_Actions");
    auto* show = Find<QAction>("ActionShowQrCode");
    ASSERT_TRUE(actions->actions().contains(show));
    // text() returns a copy, so removing the ampersand leaves the action unchanged. Which letter
    // is the access key is left open; the next check only wants one.
    EXPECT_EQ(show->text().remove(QLatin1Char('&')), QStringLiteral("Show as QR code"));
    EXPECT_TRUE(show->text().contains(QLatin1Char('&'))) << show->text().toStdString();
}

TEST_F(QrCodeDialogTest, ClosesItselfWhenTheClipboardWouldClear) {
    // One second is the shortest nonzero setting and keeps the wait below brief.
    m_settings.ClipboardClearSeconds = 1;
    Form();
    ShowList(QStringLiteral("first\nsecond"));
    bool closedItself = false;
    QString closesIn;
    m_dialogs.onExecute = [&](QDialog& dialog) {
        closesIn = LabelText(dialog, "Label_QrCodeClosesIn");
        // The handler runs the event loop itself while the dialog is being executed, so the
        // dialog's own timer can fire and hide it.
        closedItself = Eventually([&] { return dialog.isHidden(); });
        return dialog.result();
    };
    Trigger("ActionShowQrCode");
    EXPECT_EQ(closesIn, QStringLiteral("This window closes in 1 s."));
    EXPECT_TRUE(closedItself);
}

TEST_F(QrCodeDialogTest, StaysAMinuteWhenTheClipboardIsNeverCleared) {
    EXPECT_EQ(QrCodeDialog::SecondsShown(0), 60);
    EXPECT_EQ(QrCodeDialog::SecondsShown(25), 25);
}

TEST_F(QrCodeDialogTest, APasswordTooLongForACodeIsRefusedWithAMessage) {
    Form();
    // These 2400 bytes exceed the 2331 that the largest QR code holds at error correction level M,
    // but not the 2953 at level L, so the refusal expected here depends on a limit below that of
    // level L.
    ShowList(QStringLiteral("first\n") + QString(2400, QLatin1Char('x')));
    RecordDialogs();
    Trigger("ActionShowQrCode");
    EXPECT_EQ(m_shown.Dialogs, 0);
    const QList<RecordingDialogService::Box> expected{
        {QStringLiteral("error"), QStringLiteral("The password is too long for a QR code.")}};
    EXPECT_EQ(m_dialogs.boxes, expected);
}

TEST_F(QrCodeDialogTest, AnEmptyLineShowsNothing) {
    Form();
    // The caret lands on the empty second line; neither a dialog nor a message box may follow.
    ShowList(QStringLiteral("first\n\nthird"));
    RecordDialogs();
    Trigger("ActionShowQrCode");
    EXPECT_EQ(m_shown.Dialogs, 0);
    EXPECT_TRUE(m_dialogs.boxes.isEmpty());
}

} // namespace
