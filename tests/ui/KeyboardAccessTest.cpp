// The main window for keyboard users, on the offscreen platform: access keys unique
// per menu and per shown page in every shipped language, F10 and Alt with a title's key
// open menus, Enter presses the focused button, Tab leaves the password list, and the
// window's shortcuts win over a control that claims their keys. (The same keys on a
// real X server, with Qt's X11 key bindings, are tests/e2e/KeyboardTest.cpp.)

#include "CaseTables.h"
#include "MainWindowFixture.h"
#include "i18n/uTranslationKit.h"
#include "ui/keyboard/AccessKeyScope.h"
#include "ui/keyboard/ShortcutOverrideGuard.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class KeyboardAccessTest : public MainWindowFixture {
protected:
    // Focus and shortcuts work only in an active window, so tests that press keys call this first.
    // A failed ASSERT leaves only this function; the calling test still runs on.
    void ShowActive() {
        Form().show();
        QApplication::setActiveWindow(&Form());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Form()));
    }
};

// The captions sharing keys while each tab page is shown: menu titles, tabs, the
// labels that name a field and the buttons and check boxes no label names, outside
// the tabs and on that page; by the page's name.
QMap<QString, QStringList> WindowScopeCaptions(QMainWindow& window) {
    // Captions visible whichever page is shown. They are collected apart and joined to each page
    // at the end, because they compete with the keys of both.
    QStringList always;
    for (const QAction* title : window.menuBar()->actions()) {
        always.append(title->text());
    }
    QMap<QString, QStringList> pages;
    const auto* tabs = window.findChild<QTabWidget*>();
    for (int index = 0; index < tabs->count(); ++index) {
        always.append(tabs->tabText(index));
        // Entered even while empty, so a page without captions of its own still counts as a scope.
        pages.insert(tabs->widget(index)->objectName(), {});
    }
    // Files a caption under the page that contains its control, or under the shared ones when no
    // page does.
    const auto add = [&](const QWidget& control, const QString& caption) {
        for (int index = 0; index < tabs->count(); ++index) {
            if (tabs->widget(index)->isAncestorOf(&control)) {
                pages[tabs->widget(index)->objectName()].append(caption);
                return;
            }
        }
        always.append(caption);
    };
    // Fields that a label already names. The label pass must come before the button pass, which
    // skips these: the box " 1234567890" has no key of its own because its label "Use &digits:"
    // carries it.
    QList<const QWidget*> named;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        // findChildren also descends into dialogs owned by the window; comparing window() keeps
        // their captions out, since they form scopes of their own.
        if (label->window() == &window && label->buddy() != nullptr) {
            add(*label, label->text());
            named.append(label->buddy());
        }
    }
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (button->window() == &window && !named.contains(button)) {
            add(*button, button->text());
        }
    }
    // Done last, when the shared list is complete. Empty captions, as of buttons that show only a
    // picture, are dropped.
    for (QStringList& page : pages) {
        page += always;
        page.removeAll(QString());
    }
    return pages;
}

// No key repeats, and a caption goes without one only when every letter and digit of
// it is another caption's key; the complaint names the scope.
QString KeyProblems(const QString& scope, const QStringList& captions) {
    // Two passes are needed: whether a letter is still free for a caption without a key can be
    // told only once the keys of all captions are known, including those further down the list.
    QString problems;
    QStringList keys;
    for (const QString& caption : captions) {
        const qsizetype index = AccessKeyScope::KeyIndex(caption);
        if (index < 0) {
            continue;
        }
        // Case is folded because Alt with a letter does not tell capitals apart: "&File" and
        // "o&ffset" would both claim f.
        const QString key = caption.mid(index, 1).toCaseFolded();
        if (keys.contains(key)) {
            problems += scope + QStringLiteral(": \"") + key + QStringLiteral("\" again in \"") +
                        caption + QStringLiteral("\"\n");
        }
        keys.append(key);
    }
    for (const QString& caption : captions) {
        if (AccessKeyScope::KeyIndex(caption) >= 0) {
            continue;
        }
        for (qsizetype index = 0; index < caption.size(); ++index) {
            const QChar character = caption.at(index);
            // CanCarryKey leaves out characters that may not be a key at all, such as punctuation
            // or joined Arabic letters, so a caption made only of those is no problem.
            if (AccessKeyScope::CanCarryKey(caption, index) &&
                !keys.contains(QString(character).toCaseFolded())) {
                problems += scope + QStringLiteral(": no key in \"") + caption +
                            QStringLiteral("\" though \"") + character +
                            QStringLiteral("\" is free\n");
                // One free letter is enough to report the caption; naming the others would only
                // repeat it.
                break;
            }
        }
    }
    return problems;
}

class AccessKeysPerLanguageTest : public MainWindowFixture,
                                  public testing::WithParamInterface<const char*> {
protected:
    // The translation applies to the whole process. Resetting it in the destructor also covers a
    // test that stopped early, so the next one starts in English.
    ~AccessKeysPerLanguageTest() override { ResetTranslation(); }
};

// Problems from the pages, the settings dialog and the menus are gathered into one string and
// checked at the end, so a single run lists every clash in a language. The counts of pages,
// captions and menus guard against a lookup that finds nothing and would pass with an empty list.
// They have to be changed together with the window.
TEST_P(AccessKeysPerLanguageTest, UniqueInEachMenuAndOnEachPage) {
    const QString code = QLatin1String(GetParam());
    if (code != QLatin1String("en")) {
        ApplyTranslationFile(QStringLiteral(BRINDLE_LANGUAGES_FOLDER "/Brindle.") + code +
                             QStringLiteral(".po"));
    }
    QString problems;
    const QMap<QString, QStringList> pages = WindowScopeCaptions(Form());
    for (auto page = pages.begin(); page != pages.end(); ++page) {
        problems += KeyProblems(page.key(), page.value());
    }
    EXPECT_EQ(pages.size(), 2);
    QStringList settingsCaptions;
    // The settings dialog is looked up only after this action has opened it.
    Trigger("ActionSettings");
    const auto* settings = Find<QDialog>("TFormSettings");
    // Unlike in the main window, all buttons count here, including one that a label might name.
    for (const QAbstractButton* button : settings->findChildren<QAbstractButton*>()) {
        settingsCaptions.append(button->text());
    }
    for (const QLabel* label : settings->findChildren<QLabel*>()) {
        if (label->buddy() != nullptr) {
            settingsCaptions.append(label->text());
        }
    }
    EXPECT_EQ(settingsCaptions.size(), 4);
    problems += KeyProblems(QStringLiteral("Settings"), settingsCaptions);
    int menus = 0;
    for (const QAction* title : Form().menuBar()->actions()) {
        QStringList items;
        Q_EMIT title->menu()->aboutToShow(); // as it is when opened
        for (const QAction* item : title->menu()->actions()) {
            if (!item->isSeparator()) {
                items.append(item->text());
            }
        }
        // Each menu is a scope of its own, so the same key may appear in two menus but not twice
        // in one.
        problems += KeyProblems(title->text(), items);
        ++menus;
    }
    EXPECT_EQ(menus, 5);
    EXPECT_TRUE(problems.isEmpty()) << problems.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, AccessKeysPerLanguageTest,
                         testing::Values("en", "de", "fr", "es", "pt_BR", "ru", "ar"));

struct CaptionCase {
    const char* name;
    const char* object;
    const char* caption; // as shown, with its access key
    friend void PrintTo(const CaptionCase& c, std::ostream* out) {
        PrintCase(out, c.name, "object", c.object, "caption", c.caption);
    }
};

class WindowCaptionTest : public MainWindowFixture,
                          public testing::WithParamInterface<CaptionCase> {};

// The object's type decides where its caption is read from. QWidget has to be tried last, because
// menus, buttons and labels are widgets too; what reaches it is taken for a tab page, whose
// caption belongs to the tab widget. An unknown name leaves the text empty and fails the
// comparison.
TEST_P(WindowCaptionTest, CarriesItsAccessKey) {
    const QString object = QLatin1String(GetParam().object);
    QString shown;
    if (auto* menu = Form().findChild<QMenu*>(object)) {
        shown = menu->title();
    } else if (auto* button = Form().findChild<QAbstractButton*>(object)) {
        shown = button->text();
    } else if (auto* label = Form().findChild<QLabel*>(object)) {
        shown = label->text();
    } else if (auto* page = Form().findChild<QWidget*>(object)) {
        auto* tabs = Find<QTabWidget>("PageControl_Parameters");
        shown = tabs->tabText(tabs->indexOf(page));
    }
    EXPECT_EQ(shown, QString::fromUtf8(GetParam().caption));
}

// Keys depend on what the other captions have taken, so a new or renamed caption can move them. In
// "Add &random digit and symbol" the A is already the key of "&Actions", so the next word start,
// r, is used.
INSTANTIATE_TEST_SUITE_P(
    English, WindowCaptionTest,
    testing::Values(CaptionCase{"FileMenu", "MI_File", "&File"},
                    CaptionCase{"ActionsMenu", "MI_Actions", "&Actions"},
                    CaptionCase{"LanguageMenu", "MI_Language", "&Language"},
                    CaptionCase{"HelpMenu", "MI_Help", "&Help"},
                    CaptionCase{"CharactersTab", "TabSheet_Characters", "&Characters"},
                    CaptionCase{"WordsTab", "TabSheet_Words", "&Words"},
                    CaptionCase{"GenerateButton", "BB_Generate", "&Generate passwords"},
                    // A sample takes no key: its label gives it one.
                    CaptionCase{"DigitsBox", "CB_UseDigits", " 1234567890"},
                    CaptionCase{"DigitsLabel", "Label_UseDigits", "Use &digits:"},
                    CaptionCase{"LengthLabel", "Label_PasswordLength", "Pa&ssword length:"},
                    CaptionCase{"AddDigitAndSymbolBox", "CheckBox_AddRandomDigitAndSymbol",
                                "Add &random digit and symbol"}),
    CaseName);

struct MenuKeyCase {
    const char* name;
    QKeyCombination keys;
    const char* menu; // the menu that opens
    friend void PrintTo(const MenuKeyCase& c, std::ostream* out) {
        PrintCase(out, c.name, "menu", c.menu);
    }
};

class MenuKeyTest : public KeyboardAccessTest, public testing::WithParamInterface<MenuKeyCase> {};

// The key goes to the password list, not to the menu bar, so the test also shows that the text
// field does not swallow it.
TEST_P(MenuKeyTest, OpensTheMenuFromThePasswordList) {
    ShowActive();
    List()->setFocus();
    QTest::keyClick(List(), GetParam().keys.key(), GetParam().keys.keyboardModifiers());
    auto* menu = Find<QMenu>(GetParam().menu);
    // Runs the event loop until the menu is visible, for two seconds at most, so a menu that opens
    // a little later still passes.
    EXPECT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000));
    EXPECT_EQ(Form().menuBar()->activeAction(), menu->menuAction());
    // An open popup takes the keyboard input, so it is closed before the test ends.
    menu->close();
}

INSTANTIATE_TEST_SUITE_P(
    Keys, MenuKeyTest,
    testing::Values(MenuKeyCase{"F10", QKeyCombination(Qt::Key_F10), "MI_File"},
                    MenuKeyCase{"AltF", QKeyCombination(Qt::AltModifier, Qt::Key_F), "MI_File"},
                    MenuKeyCase{"AltA", QKeyCombination(Qt::AltModifier, Qt::Key_A), "MI_Actions"},
                    MenuKeyCase{"AltL", QKeyCombination(Qt::AltModifier, Qt::Key_L), "MI_Language"},
                    MenuKeyCase{"AltH", QKeyCombination(Qt::AltModifier, Qt::Key_H), "MI_Help"}),
    CaseName);

// Qt has separate codes for the two keys: Key_Return on the main block and Key_Enter on the
// keypad. Handling one does not cover the other.
struct EnterCase {
    const char* name;
    Qt::Key key;
    friend void PrintTo(const EnterCase& c, std::ostream* out) { PrintCase(out, c.name); }
};

class EnterKeyTest : public KeyboardAccessTest, public testing::WithParamInterface<EnterCase> {};

TEST_P(EnterKeyTest, PressesTheFocusedGenerateButton) {
    ShowActive();
    auto* generate = Find<QAbstractButton>("BB_Generate");
    generate->setFocus();
    ASSERT_TRUE(generate->hasFocus());
    QTest::keyClick(generate, GetParam().key);
    // An empty list would split into one empty string, so five pieces mean that a batch of five
    // passwords was made.
    EXPECT_EQ(ListText().split(QLatin1Char('\n')).size(), 5) << ListText().toStdString();
}

TEST_P(EnterKeyTest, PressesTheFocusedWordListPicker) {
    ShowActive();
    // A control on a hidden page cannot take the focus, so the page with the picker is shown
    // first.
    Find<QTabWidget>("PageControl_Parameters")->setCurrentIndex(1);
    auto* picker = Find<QToolButton>("SpeedButton_SelectWordListFile");
    picker->setFocus();
    ASSERT_TRUE(picker->hasFocus());
    QTest::keyClick(picker, GetParam().key);
    // Exactly one request for a path: the key pressed the button, and only once.
    EXPECT_EQ(m_dialogs.askedPaths.size(), 1);
}

// The counterpart of the two tests above: inside the list the same keys must edit the text and
// press no button.
TEST_P(EnterKeyTest, StaysInTheListAsALineBreak) {
    ShowActive();
    List()->setFocus();
    QTest::keyClicks(List(), QStringLiteral("ab"));
    QTest::keyClick(List(), GetParam().key);
    EXPECT_EQ(ListText(), QStringLiteral("ab\n"));
    EXPECT_TRUE(m_dialogs.askedPaths.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Keys, EnterKeyTest,
                         testing::Values(EnterCase{"Return", Qt::Key_Return},
                                         EnterCase{"Enter", Qt::Key_Enter}),
                         [](const testing::TestParamInfo<EnterCase>& enter) {
                             return std::string(enter.param.name);
                         });

// Follows label keys in three steps: one that clicks a check box, one that moves the focus to a
// number field, and one that labels on both pages share. The steps build on each other, as the box
// switched off first must still be off at the end.
TEST_F(KeyboardAccessTest, ALabelsKeyOnTheShownPageClicksItsCheckBoxOrFocusesItsField) {
    ShowActive();
    // Gives the label's key as a lower-case Latin-1 character, or zero when the caption marks
    // none. That is enough for the English captions used here.
    const auto keyOf = [this](const char* labelName) {
        const QString caption = Find<QLabel>(labelName)->text();
        const qsizetype index = AccessKeyScope::KeyIndex(caption);
        return index < 0 ? '\0' : caption.at(index).toLower().toLatin1();
    };
    const auto press = [this](char key) { QTest::keyClick(&Form(), key, Qt::AltModifier); };
    auto* lowerLetters = Find<QCheckBox>("CB_UseLowerLetters");
    ASSERT_TRUE(lowerLetters->isChecked());
    press(keyOf("Label_UseLowerLetters"));
    // The click is animated and lands a moment after the key, so the box is polled instead of read
    // at once.
    EXPECT_TRUE(QTest::qWaitFor([lowerLetters] { return !lowerLetters->isChecked(); }, 2000));
    EXPECT_EQ(QApplication::focusWidget(), lowerLetters);
    press(keyOf("Label_PasswordLength"));
    EXPECT_EQ(QApplication::focusWidget(), Find<QSpinBox>("SpinEdit_PasswordLength"));

    // The pages share a key: only the page shown answers it.
    const char shared = keyOf("Label_WordDelimiter");
    // The premise of the rest: both labels use d. If the captions ever stopped sharing a key, the
    // checks below would prove nothing, so the test stops here.
    ASSERT_EQ(shared, keyOf("Label_UseDigits"));
    Find<QTabWidget>("PageControl_Parameters")->setCurrentIndex(1);
    press(shared);
    EXPECT_EQ(QApplication::focusWidget(), Find<QLineEdit>("Edit_WordDelimiter"));
    // A click the key started on the hidden page would land before an animated click
    // started after it: once that later click has landed, the earlier one would have.
    auto* marker = Find<QCheckBox>("CheckBox_AddRandomDigitAndSymbol");
    // The box is compared with its earlier state, so the wait works whether it started checked or
    // not.
    const bool markedBefore = marker->isChecked();
    marker->animateClick();
    EXPECT_TRUE(QTest::qWaitFor(
        [marker, markedBefore] { return marker->isChecked() != markedBefore; }, 2000));
    // Had the hidden page answered too, this box would have been switched off by its label's key.
    EXPECT_TRUE(Find<QCheckBox>("CB_UseDigits")->isChecked());
    EXPECT_FALSE(lowerLetters->isChecked());
}

TEST_F(KeyboardAccessTest, TabAndShiftTabLeaveThePasswordListAsItWas) {
    ShowActive();
    List()->setPlainText(QStringLiteral("first\nsecond"));
    // The list needs the focus again in each round, because the key before has just moved it away.
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        List()->setFocus();
        QTest::keyClick(List(), key);
        EXPECT_NE(QApplication::focusWidget(), List()) << "key " << key;
    }
    // Around the whole window twice, both ways.
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
        for (int press = 0; press < 60; ++press) {
            // Each press goes to whichever widget has the focus by then, so the list is entered
            // and left by Tab itself, and any tab character it took in would show in the text
            // below.
            QTest::keyClick(QApplication::focusWidget(), key);
        }
    }
    EXPECT_EQ(ListText(), QStringLiteral("first\nsecond"));
}

// A field that claims every key before a shortcut can have it, as Qt's text fields
// do on X11 with Ctrl+U.
class ClaimingEdit final : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    // Qt sends ShortcutOverride to the focused widget before it looks for a matching shortcut.
    // Accepting it claims the key, which then arrives as an ordinary key press while the shortcut
    // stays silent.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        return QLineEdit::event(event);
    }
};

class ShortcutOverrideGuardTest : public testing::Test {
protected:
    // Builds a window with a Ctrl+U action and a field that claims the key, focused and holding a
    // known text. EXPECT is used because ASSERT returns a value-less return, which a constructor
    // does not allow. No guard is installed here, so each test chooses its own.
    ShortcutOverrideGuardTest() {
        m_action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_U));
        m_window.addAction(m_action);
        QObject::connect(m_action, &QAction::triggered, [this] { ++m_triggered; });
        m_window.setCentralWidget(m_edit);
        m_edit->setText(QStringLiteral("kept"));
        m_window.show();
        QApplication::setActiveWindow(&m_window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&m_window));
        m_edit->setFocus();
    }
    void PressCtrlU() { QTest::keyClick(m_edit, Qt::Key_U, Qt::ControlModifier); }

    // The window must stay declared before the action, which takes it as parent during
    // initialization. The window deletes the action, and also the edit once that is its central
    // widget, so the pointers are not deleted here.
    QMainWindow m_window;
    QAction* m_action = new QAction(&m_window);
    ClaimingEdit* m_edit = new ClaimingEdit;
    int m_triggered = 0;
};

// The baseline: it proves that the field really takes the key, without which the next test would
// pass even if the guard did nothing.
TEST_F(ShortcutOverrideGuardTest, WithoutItTheFieldKeepsTheKey) {
    PressCtrlU();
    EXPECT_EQ(m_triggered, 0);
}

// The count must be exactly 1, so a guard that ran the action in addition to the normal shortcut
// would fail. The unchanged text shows that the field did not act on the key as well.
TEST_F(ShortcutOverrideGuardTest, TheWindowsShortcutRunsAndTheFieldKeepsItsText) {
    new ShortcutOverrideGuard(m_window);
    PressCtrlU();
    EXPECT_EQ(m_triggered, 1);
    EXPECT_EQ(m_edit->text(), QStringLiteral("kept"));
}

// A disabled action cannot run, so taking the key from the field for it would leave the key
// without effect.
TEST_F(ShortcutOverrideGuardTest, ADisabledShortcutLeavesTheKeyToTheField) {
    new ShortcutOverrideGuard(m_window);
    m_action->setEnabled(false);
    PressCtrlU();
    m_action->setEnabled(true);
    EXPECT_EQ(m_triggered, 0);
}

// Both windows have an action on Ctrl+U, but the guard belongs to the one that is not shown. The
// result must equal the one without a guard: the focused field keeps the key.
TEST_F(ShortcutOverrideGuardTest, AnotherWindowsGuardChangesNothing) {
    QMainWindow other;
    auto* otherAction = new QAction(&other);
    otherAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_U));
    other.addAction(otherAction);
    new ShortcutOverrideGuard(other);
    PressCtrlU();
    EXPECT_EQ(m_triggered, 0);
}

} // namespace
