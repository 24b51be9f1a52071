// The window on a real desktop: Xvfb with a window manager, driven by xdotool as a
// keyboard user drives it. Qt's X11 key bindings and the window manager's focus and
// minimizing exist only here, not on the offscreen platform of the widget tests.

#include "CaseTables.h"
#include "ProgramFolder.h"
#include "X11Desktop.h"

#include <QMap>
#include <QRect>
#include <gtest/gtest.h>
#include <memory>

namespace {

class KeyboardTest : public testing::Test {
protected:
    static void SetUpTestSuite() { s_desktop = std::make_unique<X11Desktop>(); }
    static void TearDownTestSuite() { s_desktop.reset(); }

    void SetUp() override {
        ASSERT_TRUE(s_desktop->Ready()) << s_desktop->Problem().toStdString();
        ASSERT_TRUE(m_program.Ready());
    }
    void TearDown() override {
        if (m_window.state() != QProcess::NotRunning) {
            m_window.kill();
            m_window.waitForFinished();
        }
    }

    // Starts the window and waits until the window manager has given it the focus.
    QByteArray StartWindow(const QStringList& arguments = {}) {
        m_window.setProcessEnvironment(s_desktop->Environment());
        m_window.setWorkingDirectory(m_program.Folder().Path());
        m_window.start(m_program.FilePath(QStringLiteral("brindle")), arguments);
        const QByteArray id = s_desktop->WaitForWindow(QStringLiteral("Brindle"));
        s_desktop->Tool(
            QStringLiteral("xdotool"),
            {QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::fromLatin1(id)});
        return id;
    }

    // Starts the window with these settings lines under [General].
    QByteArray StartWindowWith(const QByteArray& generalSettings) {
        m_program.Folder().Write(QStringLiteral("Settings.ini"), "[General]\r\n" + generalSettings);
        m_windowId = StartWindow();
        const QRect window = s_desktop->Geometry(m_windowId);
        // The list fills the window's right side.
        m_listPoint = QPoint(window.width() - 120, 200);
        return m_windowId;
    }

    void Keys(const QStringList& keys) const { s_desktop->Keys(keys); }
    void ClickList() const { s_desktop->ClickIn(m_windowId, m_listPoint); }

    // The list's text as a user copies it: click into it, select all, copy.
    QString ReadList() const {
        ClickList();
        return CopyFocusedText();
    }

    // Select all and copy in the focused control; the sentinel when it copies nothing.
    // A changed clipboard shows the copy at once; else Alt+F opens the File menu, which
    // shows only once the window has handled the keys before it, whether or not they
    // copied. Escape closes the menu, and a second Escape gives the keyboard back to
    // the control if the menu bar kept it.
    QString CopyFocusedText() const {
        EXPECT_TRUE(s_desktop->SetClipboard(kSentinel)) << "the sentinel did not arrive";
        Keys({QStringLiteral("ctrl+a"), QStringLiteral("ctrl+c")});
        QString copied = s_desktop->Clipboard();
        if (copied != kSentinel) {
            return copied;
        }
        Keys({QStringLiteral("alt+f")});
        const bool handled = WaitUntil([this] { return MenuIsOpen(); }, kBoundMs, kPollMs);
        copied = s_desktop->Clipboard();
        Keys({QStringLiteral("Escape"), QStringLiteral("Escape")});
        EXPECT_TRUE(handled) << "no menu opened after the copy";
        EXPECT_TRUE(WaitUntil([this] { return !MenuIsOpen(); }, kBoundMs, kPollMs))
            << "the menu stayed open";
        return copied;
    }

    // A menu shows as a second visible window of the program.
    bool MenuIsOpen() const { return s_desktop->VisibleWindowsOf(m_window.processId()).size() > 1; }

    // From the list, this many Tabs on.
    void TabFromList(int tabs) const {
        ClickList();
        Keys(QStringList(tabs, QStringLiteral("Tab")));
    }

    // The text fields and spin boxes Tab reaches from the list, by their text, with
    // the number of Tabs that reach each; Tab goes on until it is back in the list,
    // which must not be empty.
    QMap<QString, int> FieldsByTabs(const QString& listText) const {
        QMap<QString, int> fields;
        if (listText == kSentinel) {
            return fields;
        }
        ClickList();
        for (int tabs = 1; tabs <= 40; ++tabs) {
            Keys({QStringLiteral("Tab")});
            const QString text = CopyFocusedText();
            if (text == listText) {
                break;
            }
            if (text != kSentinel) {
                fields.insert(text, tabs);
            }
        }
        return fields;
    }

    // A window answers keys within milliseconds, or within seconds on a loaded machine.
    static constexpr int kBoundMs = 20000;
    static constexpr int kPollMs = 10;
    static inline const QString kSentinel = QStringLiteral("clipboard before the copy");
    static std::unique_ptr<X11Desktop> s_desktop;
    ProgramFolder m_program;
    QProcess m_window;
    QByteArray m_windowId;
    QPoint m_listPoint; // in the window
};

QStringList Lines(const QString& text) {
    return text.split(QLatin1Char('\n'));
}

std::unique_ptr<X11Desktop> KeyboardTest::s_desktop;

TEST_F(KeyboardTest, MinimizeAndRestoreKeepAMovedWindowWhereItWas) {
    m_program.Folder().Write(QStringLiteral("Settings.ini"),
                             "[Location]\r\nMain=1,300,200,640,480,0\r\n");
    const QByteArray window = StartWindow();
    ASSERT_FALSE(window.isEmpty());
    const QByteArray before = s_desktop->Position(window);
    const auto xdotool = [&](const char* command, QStringList arguments = {}) {
        s_desktop->Tool(QStringLiteral("xdotool"),
                        QStringList{QLatin1String(command), QStringLiteral("--sync"),
                                    QString::fromLatin1(window)} +
                            arguments);
    };
    xdotool("windowmove", {QStringLiteral("700"), QStringLiteral("500")});
    QByteArray moved;
    ASSERT_TRUE(WaitUntil([&] {
        moved = s_desktop->Position(window);
        return moved != before;
    }));
    xdotool("windowminimize");
    ASSERT_TRUE(
        WaitUntil([&] { return s_desktop->VisibleWindows(QStringLiteral("Brindle")).isEmpty(); }));
    xdotool("windowactivate");
    EXPECT_TRUE(WaitUntil([&] { return s_desktop->Position(window) == moved; }))
        << s_desktop->Position(window).toStdString() << " against " << moved.toStdString();
}

constexpr const char* kCharacterSettings = "GeneratorType=1\r\nPasswordLength=17\r\n"
                                           "NumberOfPasswords=3\r\nCustomChars=xyz\r\n"
                                           "UseCustomChars=0\r\nExcludeChars=\"#\"\r\n"
                                           "UseExcludeChars=0\r\nCustomFormat=4-*-4\r\n"
                                           "UseCustomFormat=0\r\n";

TEST_F(KeyboardTest, TabAndShiftTabGoAroundTheWindowAndLeaveTheListAsItWas) {
    ASSERT_FALSE(StartWindowWith(kCharacterSettings).isEmpty());
    Keys({QStringLiteral("F5")});
    const QString before = ReadList();
    ASSERT_EQ(Lines(before).size(), 3) << before.toStdString();
    // From inside the list, around the whole window twice each way.
    Keys(QStringList(40, QStringLiteral("Tab")));
    Keys(QStringList(40, QStringLiteral("shift+Tab")));
    const QString after = ReadList();
    EXPECT_EQ(after, before);
    EXPECT_FALSE(after.contains(QLatin1Char('\t')));
}

struct ShortcutFieldsCase {
    const char* name;
    const char* settings;
    QStringList fields; // the texts of the fields Tab reaches
    friend void PrintTo(const ShortcutFieldsCase& c, std::ostream* out) {
        PrintCase(out, c.name, "fields", c.fields);
    }
};

class KeyboardShortcutTest : public KeyboardTest,
                             public testing::WithParamInterface<ShortcutFieldsCase> {};

// In every field: Ctrl+U, Ctrl+L, Ctrl+R and F5 do their commands on the list, and the
// field's text stays as it was (Qt's X11 binding would have Ctrl+U clear it).
TEST_P(KeyboardShortcutTest, ListCommandsFromEveryFieldKeepTheFieldsText) {
    ASSERT_FALSE(StartWindowWith(GetParam().settings).isEmpty());
    Keys({QStringLiteral("F5")});
    QString list = ReadList();
    ASSERT_EQ(Lines(list).size(), 3) << list.toStdString();
    const QMap<QString, int> fields = FieldsByTabs(list);
    QStringList expectedFields = GetParam().fields;
    expectedFields.sort();
    ASSERT_EQ(fields.keys(), expectedFields);
    for (auto field = fields.cbegin(); field != fields.cend(); ++field) {
        const std::string where = "in the field showing " + field.key().toStdString();
        for (const char* key : {"ctrl+u", "ctrl+l", "ctrl+r", "F5"}) {
            TabFromList(field.value());
            Keys({QLatin1String(key)});
            EXPECT_EQ(CopyFocusedText(), field.key()) << key << ' ' << where;
            const QString previous = list;
            list = ReadList();
            const QString command = QLatin1String(key);
            if (command == QLatin1String("ctrl+u")) {
                EXPECT_EQ(list, previous.toUpper()) << where;
            } else if (command == QLatin1String("ctrl+l")) {
                EXPECT_EQ(list, previous.toLower()) << where;
            } else if (command == QLatin1String("ctrl+r")) {
                EXPECT_EQ(list.toLower(), previous) << where;
                EXPECT_NE(list, previous) << "some letter upper case " << where;
            } else {
                EXPECT_NE(list, previous) << "a new batch " << where;
                EXPECT_EQ(Lines(list).size(), 3) << where;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tabs, KeyboardShortcutTest,
    testing::Values(ShortcutFieldsCase{"Characters",
                                       kCharacterSettings,
                                       {QStringLiteral("17"), QStringLiteral("xyz"),
                                        QStringLiteral("#"), QStringLiteral("4-*-4"),
                                        QStringLiteral("3")}},
                    ShortcutFieldsCase{"Words",
                                       "GeneratorType=2\r\nNumberOfWords=4\r\n"
                                       "NumberOfPasswords=3\r\nWordDelimiter=\"+\"\r\n"
                                       "WordListName=English\r\n",
                                       {QStringLiteral("4"), QStringLiteral("+"),
                                        QStringLiteral("English"), QStringLiteral("3")}}),
    CaseName);

TEST_F(KeyboardTest, EnterAndReturnOnTheFocusedGenerateButtonGenerate) {
    ASSERT_FALSE(StartWindowWith(kCharacterSettings).isEmpty());
    QString list = ReadList();
    for (const char* key : {"Return", "KP_Enter"}) {
        ClickList();
        Keys({QStringLiteral("shift+Tab"), QLatin1String(key)}); // the button is before the list
        const QString previous = list;
        list = ReadList();
        EXPECT_EQ(Lines(list).size(), 3) << key << ": " << list.toStdString();
        EXPECT_NE(list, previous) << key;
    }
}

struct TypedNumberCase {
    const char* name;
    const char* field; // its text before
    const char* typed;
    const char* shown;
    friend void PrintTo(const TypedNumberCase& c, std::ostream* out) {
        PrintCase(out, c.name, "field", c.field, "typed", c.typed, "shown", c.shown);
    }
};

class TypedNumberTest : public KeyboardTest, public testing::WithParamInterface<TypedNumberCase> {};

TEST_P(TypedNumberTest, ShowsTheNearestLimitOnceTheFieldIsLeft) {
    ASSERT_FALSE(StartWindowWith(kCharacterSettings).isEmpty());
    Keys({QStringLiteral("F5")}); // a list to tell the fields from
    const QMap<QString, int> fields = FieldsByTabs(ReadList());
    ASSERT_TRUE(fields.contains(QLatin1String(GetParam().field)));
    TabFromList(fields.value(QLatin1String(GetParam().field)));
    s_desktop->Tool(QStringLiteral("xdotool"),
                    {QStringLiteral("type"), QLatin1String(GetParam().typed)});
    Keys({QStringLiteral("Tab"), QStringLiteral("shift+Tab")});
    EXPECT_EQ(CopyFocusedText(), QLatin1String(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(Cases, TypedNumberTest,
                         testing::Values(TypedNumberCase{"Length5000", "17", "5000", "1000"},
                                         TypedNumberCase{"Length0", "17", "0", "1"},
                                         TypedNumberCase{"Count99999", "3", "99999", "1000"}),
                         CaseName);

TEST_F(KeyboardTest, AltFOpensTheFileMenuWhoseCloseEndsTheProgram) {
    ASSERT_FALSE(StartWindowWith(kCharacterSettings).isEmpty());
    ClickList();
    Keys({QStringLiteral("alt+f"), QStringLiteral("c")});
    ASSERT_TRUE(m_window.waitForFinished(10000)) << "the window is still open";
    EXPECT_EQ(m_window.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_window.exitCode(), 0);
}

TEST_F(KeyboardTest, AltWithALabelsKeyReachesItsField) {
    ASSERT_FALSE(StartWindowWith(kCharacterSettings).isEmpty());
    ClickList();
    Keys({QStringLiteral("alt+s")}); // "Pa&ssword length:"
    EXPECT_EQ(CopyFocusedText(), QStringLiteral("17"));
    Keys({QStringLiteral("alt+n")}); // "&Number of passwords:"
    EXPECT_EQ(CopyFocusedText(), QStringLiteral("3"));
}

TEST_F(KeyboardTest, F10OpensTheMenuBarAndTheArrowsGoOnFromThere) {
    ASSERT_FALSE(StartWindowWith(kCharacterSettings).isEmpty());
    ASSERT_EQ(ReadList(), kSentinel) << "an empty list copies nothing";
    // File, then Actions, then its "Generate passwords" by its key.
    Keys({QStringLiteral("F10"), QStringLiteral("Right"), QStringLiteral("g")});
    // The item's command may run only after the menu has closed: the list is read
    // until it shows the batch.
    QString list;
    WaitUntil([&] {
        list = ReadList();
        return Lines(list).size() == 3;
    });
    EXPECT_EQ(Lines(list).size(), 3) << list.toStdString();
}

} // namespace
