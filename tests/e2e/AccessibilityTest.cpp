// The main window as a screen reader meets it: the real program on Xvfb, with a
// session bus and an accessibility bus of the test's own, its AT-SPI tree read from
// outside by accessibility_tree.py (pyatspi). Every control the keyboard reaches must
// say what it is and what it is called, on both tabs, in English and in German.

#include "CaseTables.h"
#include "Polling.h"
#include "ProgramFolder.h"
#include "TempFolder.h"
#include "X11Desktop.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace {

// A session bus with the AT-SPI bus launcher on it, as a desktop session has, for one
// test: what they start ends with it.
class AccessibilityBus {
public:
    explicit AccessibilityBus(QProcessEnvironment environment) : m_environment(environment) {
        // The accessibility bus's socket goes into the runtime folder: this one.
        m_environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_folder.Path());
        // An accessibility bus named by the caller would take precedence over this one.
        m_environment.remove(QStringLiteral("AT_SPI_BUS_ADDRESS"));
        m_sessionBus.setProcessEnvironment(m_environment);
        m_sessionBus.start(QStringLiteral("dbus-daemon"),
                           {QStringLiteral("--session"), QStringLiteral("--nofork"),
                            QStringLiteral("--print-address=1"),
                            QStringLiteral("--address=unix:dir=") + m_folder.Path()});
        if (!m_sessionBus.waitForReadyRead(20000)) {
            return;
        }
        m_address = QString::fromLatin1(m_sessionBus.readLine().trimmed());
        m_environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_address);
        m_launcher.setProcessEnvironment(m_environment);
        m_launcher.start(QStringLiteral("/usr/libexec/at-spi-bus-launcher"),
                         {QStringLiteral("--launch-immediately")});
        // Once the launcher holds its name, nobody's request starts a second one.
        m_ready = WaitUntil([this] {
            QProcess ask;
            ask.setProcessEnvironment(m_environment);
            ask.start(QStringLiteral("dbus-send"),
                      {QStringLiteral("--session"), QStringLiteral("--print-reply"),
                       QStringLiteral("--dest=org.freedesktop.DBus"), QStringLiteral("/"),
                       QStringLiteral("org.freedesktop.DBus.NameHasOwner"),
                       QStringLiteral("string:org.a11y.Bus")});
            ask.waitForFinished(10000);
            return ask.readAllStandardOutput().contains("boolean true");
        });
    }
    ~AccessibilityBus() {
        for (QProcess* process : {&m_launcher, &m_sessionBus}) {
            process->terminate();
            if (!process->waitForFinished(5000)) {
                process->kill();
                process->waitForFinished();
            }
        }
        // The registry, started by the accessibility bus, leaves with the session bus.
        if (!m_address.isEmpty()) {
            EXPECT_TRUE(WaitUntil([this] { return ProcessesOnTheBus().isEmpty(); }))
                << "still running on the test's bus: " << ProcessesOnTheBus().join(' ').data();
        }
    }
    AccessibilityBus(const AccessibilityBus&) = delete;
    AccessibilityBus& operator=(const AccessibilityBus&) = delete;

    bool Ready() const { return m_ready; }
    // The caller's environment with the session bus and the runtime folder.
    QProcessEnvironment Environment() const { return m_environment; }

private:
    // The processes whose environment names this bus: the launcher's descendants.
    QList<QByteArray> ProcessesOnTheBus() const {
        const QByteArray entry = "DBUS_SESSION_BUS_ADDRESS=" + m_address.toLatin1() + '\0';
        QList<QByteArray> found;
        for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            QFile environ(QStringLiteral("/proc/") + pid + QStringLiteral("/environ"));
            if (pid.front().isDigit() && environ.open(QIODevice::ReadOnly) &&
                environ.readAll().contains(entry)) {
                found.append(pid.toLatin1());
            }
        }
        return found;
    }

    TempFolder m_folder;
    QProcessEnvironment m_environment;
    QProcess m_sessionBus;
    QProcess m_launcher;
    QString m_address;
    bool m_ready = false;
};

struct LanguageCase {
    const char* name;
    const char* languageCode; // LanguageCode in Settings.ini
    const char* charactersTab;
    const char* wordsTab;
    const char* generate;        // the Generate button's name
    const char* passwordList;    // the list's name
    const char* selectWordList;  // the picture-only button beside the word list
    const char* strengthPattern; // what the strength label says, as a regular expression
    const char* lengthField;     // the spin box of the password length, by its name

    friend void PrintTo(const LanguageCase& c, std::ostream* out) {
        PrintCase(out, c.name, "languageCode", c.languageCode, "charactersTab", c.charactersTab,
                  "wordsTab", c.wordsTab, "generate", c.generate, "passwordList", c.passwordList,
                  "selectWordList", c.selectWordList, "strengthPattern", c.strengthPattern,
                  "lengthField", c.lengthField);
    }
};

const LanguageCase kLanguages[] = {
    {"English", "DEFAULT", "Characters", "Words", "Generate passwords", "Generated passwords",
     "Choose a word list file.", "\\d+ bits\\b", "Password length:"},
    {"German", "de", "Zeichen", "W\xC3\xB6rter", "Passw\xC3\xB6rter erzeugen",
     "Erzeugte Passw\xC3\xB6rter", "Eine Wortlistendatei ausw\xC3\xA4hlen.", "\\d+ Bit\\b",
     "Passwortl\xC3\xA4nge:"},
};

class AccessibilityTest : public testing::TestWithParam<LanguageCase> {
protected:
    // The bare server: nothing here needs a window manager.
    static void SetUpTestSuite() {
        s_desktop = std::make_unique<X11Desktop>(X11Desktop::WindowManager::None);
    }
    static void TearDownTestSuite() { s_desktop.reset(); }

    void SetUp() override {
        ASSERT_TRUE(s_desktop->Ready()) << s_desktop->Problem().toStdString();
        ASSERT_TRUE(m_program.Ready());
        m_bus = std::make_unique<AccessibilityBus>(s_desktop->Environment());
        ASSERT_TRUE(m_bus->Ready()) << "the session bus or the AT-SPI bus launcher did not start";
    }
    void TearDown() override {
        if (m_window.state() != QProcess::NotRunning) {
            m_window.kill();
            m_window.waitForFinished();
        }
        m_bus.reset();
    }

    // The bus's environment for the window and the reader: X11 on the test's display
    // whatever the caller's platform, Qt's accessibility on without a desktop asking.
    QProcessEnvironment Environment() const {
        QProcessEnvironment environment = m_bus->Environment();
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"}) {
            environment.remove(QLatin1String(name));
        }
        environment.insert(QStringLiteral("LANG"), QStringLiteral("C"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("QT_ACCESSIBILITY"), QStringLiteral("1"));
        environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        return environment;
    }

    static std::unique_ptr<X11Desktop> s_desktop;
    ProgramFolder m_program;
    std::unique_ptr<AccessibilityBus> m_bus;
    QProcess m_window;
};

std::unique_ptr<X11Desktop> AccessibilityTest::s_desktop;

TEST_P(AccessibilityTest, EveryFocusableControlIsNamedOnBothTabs) {
    const LanguageCase& language = GetParam();
    m_program.Folder().Write(QStringLiteral("Settings.ini"),
                             QByteArray("[General]\r\nLanguageCode=") + language.languageCode +
                                 "\r\n");
    m_window.setProcessEnvironment(Environment());
    m_window.setWorkingDirectory(m_program.Folder().Path());
    m_window.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_window.start(m_program.FilePath(QStringLiteral("brindle")), QStringList());
    ASSERT_TRUE(m_window.waitForStarted(20000));

    const QString characters = QString::fromUtf8(language.charactersTab);
    const QString words = QString::fromUtf8(language.wordsTab);
    const auto expect = [](const QString& tab, const char* role, const char* name) {
        return QStringLiteral("--expect=") + tab + QLatin1Char('|') + QLatin1String(role) +
               QLatin1Char('|') + QString::fromUtf8(name);
    };
    QProcess reader;
    reader.setProcessEnvironment(Environment());
    reader.setProcessChannelMode(QProcess::MergedChannels);
    reader.start(QStringLiteral(BRINDLE_SYSTEM_PYTHON),
                 {QStringLiteral(BRINDLE_ACCESSIBILITY_READER), QStringLiteral("--pid"),
                  QString::number(m_window.processId()), QStringLiteral("--tab=") + characters,
                  QStringLiteral("--tab=") + words,
                  expect(characters, "page tab", language.charactersTab),
                  expect(characters, "push button", language.generate),
                  expect(characters, "text", language.passwordList),
                  expect(words, "page tab", language.wordsTab),
                  expect(words, "push button", language.selectWordList),
                  QStringLiteral("--strength=") + QLatin1String(language.strengthPattern),
                  QStringLiteral("--announce-after=") + QString::fromUtf8(language.lengthField)});
    ASSERT_TRUE(reader.waitForFinished(120000)) << "the reader did not finish";
    const QByteArray report = reader.readAll();
    EXPECT_EQ(reader.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(reader.exitCode(), 0) << report.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, AccessibilityTest, testing::ValuesIn(kLanguages), CaseName);

} // namespace
