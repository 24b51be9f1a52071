// The main window's password list: copies to the clipboard and their clearing, the
// context menu, selection by double click and the list's font and zoom.

#include "FormMainFixture.h"
#include "clipboard/qt/ClipboardClearer.h"
#include "ui/widgets/PasswordListEdit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QWheelEvent>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Processes events until the condition holds, for five seconds at the most.
bool Eventually(const std::function<bool()>& condition) {
    // The condition is tested before the clock, so one that already holds returns at once. Running
    // out of time gives false and no failure, which leaves the message to the caller.
    QElapsedTimer waited;
    waited.start();
    while (!condition()) {
        if (waited.elapsed() > 5000) {
            return false;
        }
        // This handles what is pending, for 20 ms at the most, and does not wait for new events,
        // so timers are noticed soon after they fall due.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

TEST_F(FormMainTest, CopiesFromTheListArePlainSecretTextClearedAfterTheSetTime) {
    m_settings.ClipboardClearSeconds = 3;
    auto* clearer = Form().findChild<ClipboardClearer*>();
    ASSERT_NE(clearer, nullptr);
    // A counted second now lasts 20 ms, so the 3 seconds pass in about 60 ms.
    clearer->SetTick(std::chrono::milliseconds(20));
    QClipboard* clipboard = QGuiApplication::clipboard();
    auto* status = Find<QLabel>("Label_ClipboardStatus");
    auto* clearNow = Find<QAction>("ActionClearClipboard");
    EXPECT_FALSE(clearNow->isEnabled());

    List()->setPlainText(QStringLiteral("abc\ndef"));
    List()->selectAll();
    QTest::keyClick(List(), Qt::Key_C, Qt::ControlModifier);
    const QMimeData* copied = clipboard->mimeData();
    // The formats must be exactly these two: no HTML or other rich form of the password, and the
    // hint by which clipboard managers such as Klipper know to keep it out of their history.
    EXPECT_EQ(copied->formats(), QStringList({QStringLiteral("text/plain"),
                                              QStringLiteral("x-kde-passwordManagerHint")}));
    EXPECT_EQ(copied->text(), QStringLiteral("abc\ndef"));
    EXPECT_EQ(copied->data(QStringLiteral("x-kde-passwordManagerHint")), QByteArray("secret"));
    EXPECT_EQ(status->text(), QStringLiteral("Clipboard clears in 3 s"));
    EXPECT_TRUE(clearNow->isEnabled());
    // The countdown is watched on its way, so a label that stayed at 3 until the clearing would
    // fail.
    EXPECT_TRUE(
        Eventually([&] { return status->text() == QStringLiteral("Clipboard clears in 1 s"); }));
    EXPECT_TRUE(Eventually([&] { return clipboard->text().isEmpty(); }));
    EXPECT_EQ(status->text(), QString());
    EXPECT_FALSE(clearNow->isEnabled());

    // A text put there since is left alone.
    QTest::keyClick(List(), Qt::Key_C, Qt::ControlModifier);
    // Taking over the clipboard ends the watch without touching the new text; the clearer must
    // remove only what the list put there.
    clipboard->setText(QStringLiteral("someone else's"));
    EXPECT_TRUE(Eventually([&] { return !clearer->Watching(); }));
    EXPECT_EQ(clipboard->text(), QStringLiteral("someone else's"));

    // Cleared on demand, long before its time.
    m_settings.ClipboardClearSeconds = 3600;
    // Each copy takes the time from the settings as they are at that moment, so a change needs no
    // other call.
    QTest::keyClick(List(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(status->text(), QStringLiteral("Clipboard clears in 3600 s"));
    clearNow->trigger();
    EXPECT_EQ(clipboard->text(), QString());
    EXPECT_FALSE(clearer->Watching());

    m_settings.ClipboardClearSeconds = 0;
    QTest::keyClick(List(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_FALSE(clearer->Watching()) << "0 is never";
    EXPECT_EQ(clipboard->text(), QStringLiteral("abc\ndef"));
    // No clearing is due now, and the clipboard is shared by all tests in the process, so it is
    // emptied by hand.
    clipboard->clear();
}

TEST_F(FormMainTest, ADoubleClickSelectsAWholePassPhrase) {
    List()->setPlainText(QStringLiteral("alpha-beta\ngamma delta-epsilon\nzeta"));
    QTextCursor inSecond(List()->document()->findBlockByNumber(1));
    // Eight characters into the second line is inside "delta". An ordinary double click would
    // select only that word, while the list must take the whole line with its space and hyphen.
    inSecond.setPosition(inSecond.position() + 8);
    const QRect second = List()->cursorRect(inSecond);
    // Mouse events of a scrolling widget go to its viewport, and cursorRect gives the place in the
    // viewport's coordinates.
    QTest::mouseDClick(List()->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(List()->textCursor().selectedText(), QStringLiteral("gamma delta-epsilon"));
}

TEST_F(FormMainTest, TheListsContextMenuCopiesOnePasswordOrAll) {
    m_settings.ClipboardClearSeconds = 10;
    List()->setPlainText(QStringLiteral("first\nsecond\nthird"));
    // The caret is put into the second line with nothing selected, so the single copy has to go by
    // the line the caret is in.
    QTextCursor caret(List()->document()->findBlockByNumber(1));
    List()->setTextCursor(caret);
    const struct {
        const char* action;
        const char* copied;
    } table[]{{"ActionCopyPassword", "second"}, {"ActionCopyAllPasswords", "first\nsecond\nthird"}};
    for (const auto& row : table) {
        // The event is made as if the menu key had been pressed, with its position at the caret.
        QContextMenuEvent event(QContextMenuEvent::Keyboard, List()->cursorRect().center(),
                                List()->mapToGlobal(List()->cursorRect().center()));
        QCoreApplication::sendEvent(List()->viewport(), &event);
        QMenu* menu = nullptr;
        // The menu is a window of its own, so it is searched for among the top-level widgets until
        // a visible one turns up. The pointer is set from inside the condition.
        ASSERT_TRUE(Eventually([&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* shown = qobject_cast<QMenu*>(widget);
                    shown != nullptr && shown->isVisible()) {
                    menu = shown;
                }
            }
            return menu != nullptr;
        }));
        auto* action = menu->findChild<QAction*>(QLatin1String(row.action));
        ASSERT_NE(action, nullptr) << row.action;
        action->trigger();
        menu->close();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8(row.copied))
            << row.action;
        // Copies from the menu must carry the same hint and start the same countdown as those made
        // with the keyboard.
        EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->data(
                      QStringLiteral("x-kde-passwordManagerHint")),
                  QByteArray("secret"));
        EXPECT_EQ(Find<QLabel>("Label_ClipboardStatus")->text(),
                  QStringLiteral("Clipboard clears in 10 s"));
        // The next row looks for any visible menu, so this one has to be gone first or it would be
        // found again.
        EXPECT_TRUE(Eventually([] { return QApplication::activePopupWidget() == nullptr; }));
    }
    QGuiApplication::clipboard()->clear();
}

// The list shows the system's fixed-pitch font at the normal text size; Ctrl+plus,
// Ctrl+minus and Ctrl+wheel zoom it by a point, Ctrl+0 resets it, and the settings
// keep the zoom, clamped to the zoom's range when read.
TEST_F(FormMainTest, ListUsesTheFixedPitchFontAndRemembersItsZoom) {
    const double normal = QApplication::font().pointSizeF();
    const auto shown = [this] { return List()->font().pointSizeF(); };
    EXPECT_EQ(List()->font().family(),
              QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
    EXPECT_DOUBLE_EQ(shown(), normal);

    QStringList steps;
    // Each step notes the change in font size and the stored zoom side by side, such as 1/1, so a
    // font and a setting that drift apart show up.
    const auto press = [&](int key) {
        QTest::keyClick(List(), key, Qt::ControlModifier);
        steps.append(
            QStringLiteral("%1/%2").arg(shown() - normal).arg(m_settings.PasswordListZoom));
    };
    press(Qt::Key_Plus);
    // Ctrl with the equals key must zoom in just as Ctrl with plus does.
    press(Qt::Key_Equal);
    press(Qt::Key_Minus);
    // An angle of 120 is one notch of an ordinary wheel, turned away from the user, and counts as
    // one point.
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(List()->viewport(), &wheel);
    steps.append(QStringLiteral("%1/%2").arg(shown() - normal).arg(m_settings.PasswordListZoom));
    press(Qt::Key_0);
    // Plus gives 1, equals 2, minus 1 again, the wheel 2, and Ctrl+0 goes back to 0.
    EXPECT_EQ(steps,
              (QStringList{QStringLiteral("1/1"), QStringLiteral("2/2"), QStringLiteral("1/1"),
                           QStringLiteral("2/2"), QStringLiteral("0/0")}));

    // Written straight into the settings, past the keys, as a stored value might be; reading it
    // into the controls has to bring it down to the range's maximum.
    m_settings.PasswordListZoom = 99;
    Form().SettingsToControls();
    EXPECT_DOUBLE_EQ(shown(), normal + PasswordListEdit::kZoomRange.Max);
}

} // namespace
