// The program in a Wayland session. sway, headless and run as an unprivileged user,
// offers the clipboard managers' protocol (wlr data-control), which the program's own
// helper serves from memory; weston, nested in Xvfb (its headless backend has no seat,
// so no clipboard), offers none, so wl-copy serves the batch there. The runs see
// WAYLAND_DISPLAY alone.

#include "CaseTables.h"
#include "Polling.h"
#include "ProgramFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

namespace {

constexpr char kServeSwitch[] = " --serve-clipboard";
// The user sway runs as (it refuses root), and the test's runs with it.
constexpr int kNobody = 65534;

const QRegularExpression kBatchOfThree(
    QStringLiteral("^([a-hjkmnp-zA-HJ-NP-Z2-9]{12}\\r\\n){2}[a-hjkmnp-zA-HJ-NP-Z2-9]{12}$"));
constexpr char kSettingsOfThree[] = "[General]\r\nPasswordLength=12\r\nNumberOfPasswords=3\r\n";

// What the sessions share: the variables of a run, and the clipboard tools on them.
class Session {
public:
    virtual ~Session() = default;
    bool Ready() const { return m_ready; }

    // The variables of a run in this session: Wayland alone, no X display.
    QMap<QString, QString> Variables() const {
        return {{QStringLiteral("WAYLAND_DISPLAY"), m_socket},
                {QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path()},
                {QStringLiteral("DISPLAY"), QString()}};
    }
    // A wl-clipboard tool's output; its exit status in status when asked.
    QByteArray Tool(const QString& program, const QStringList& arguments,
                    int* status = nullptr) const {
        QProcess tool;
        tool.setProcessEnvironment(ToolEnvironment());
        tool.start(program, arguments);
        tool.closeWriteChannel();
        tool.waitForFinished(10000);
        if (status != nullptr) {
            *status = tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
        }
        return tool.readAllStandardOutput();
    }
    // The clipboard's text; empty when it holds none.
    QByteArray Paste() const { return Tool(QStringLiteral("wl-paste"), {QStringLiteral("-n")}); }
    // The clipboard's text where it must hold some: a paste is made again while pastes
    // fail or read nothing, as under weston they do while another client's paste (the
    // watcher's) holds the focus they need.
    QByteArray PasteHeld() const {
        QByteArray pasted;
        WaitUntil([&] {
            int status = -1;
            pasted = Tool(QStringLiteral("wl-paste"), {QStringLiteral("-n")}, &status);
            return status == 0 && !pasted.isEmpty();
        });
        return pasted;
    }
    // Puts text on the clipboard as another program does.
    void Copy(const QByteArray& text) const {
        QProcess copy;
        copy.setProcessEnvironment(ToolEnvironment());
        // wl-copy leaves a copy of itself serving the text: it must hold no pipe of ours.
        copy.setStandardOutputFile(QProcess::nullDevice());
        copy.setStandardErrorFile(QProcess::nullDevice());
        copy.start(QStringLiteral("wl-copy"), QStringList{});
        copy.write(text);
        copy.closeWriteChannel();
        copy.waitForFinished(10000);
    }

protected:
    QProcessEnvironment ToolEnvironment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.insert(QStringLiteral("WAYLAND_DISPLAY"), m_socket);
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        return environment;
    }
    // Ready once the compositor's clipboard carries a text from one tool to another.
    void WaitForClipboard() {
        const QByteArray probe = "brindle-probe";
        m_ready = WaitUntil(
            [&] {
                Copy(probe);
                return Paste() == probe;
            },
            30000, 200);
    }

    QTemporaryDir m_runtime;
    QString m_socket;
    bool m_ready = false;
};

// weston nested in Xvfb: no data-control, so the batch goes to wl-copy.
class WestonSession final : public Session {
public:
    WestonSession() {
        m_xServer.start(QStringLiteral("Xvfb"),
                        {QStringLiteral("-displayfd"), QStringLiteral("1"),
                         QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!m_xServer.waitForReadyRead(20000) || !m_runtime.isValid()) {
            return;
        }
        m_socket = QStringLiteral("brindle-test");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"),
                           QLatin1Char(':') + QString::fromLatin1(m_xServer.readLine().trimmed()));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        m_compositor.setProcessEnvironment(environment);
        m_compositor.start(QStringLiteral("weston"), {QStringLiteral("--backend=x11-backend.so"),
                                                      QStringLiteral("--socket=brindle-test"),
                                                      QStringLiteral("--idle-time=0")});
        if (WaitUntil([&] { return QFileInfo::exists(m_runtime.filePath(m_socket)); })) {
            WaitForClipboard();
        }
    }
    ~WestonSession() override {
        for (QProcess* process : {&m_compositor, &m_xServer}) {
            process->terminate();
            process->waitForFinished(5000);
        }
    }

private:
    QProcess m_xServer;
    QProcess m_compositor;
};

// sway headless, as nobody in a runtime folder of nobody's (mode 0700).
class SwaySession final : public Session {
public:
    SwaySession() {
        if (!m_runtime.isValid() || geteuid() != 0 ||
            chown(QFile::encodeName(m_runtime.path()).constData(), kNobody, kNobody) != 0) {
            return;
        }
        const QString config = m_runtime.filePath(QStringLiteral("sway.config"));
        QFile configFile(config);
        if (!configFile.open(QIODevice::WriteOnly) || configFile.write("xwayland disable\n") < 0) {
            return;
        }
        configFile.close();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        environment.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("headless"));
        environment.insert(QStringLiteral("WLR_LIBINPUT_NO_DEVICES"), QStringLiteral("1"));
        environment.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
        m_compositor.setProcessEnvironment(environment);
        m_compositor.setStandardOutputFile(QProcess::nullDevice());
        m_compositor.setStandardErrorFile(QProcess::nullDevice());
        m_compositor.start(QStringLiteral("setpriv"),
                           {QStringLiteral("--reuid=%1").arg(kNobody),
                            QStringLiteral("--regid=%1").arg(kNobody),
                            QStringLiteral("--clear-groups"), QStringLiteral("sway"),
                            QStringLiteral("-c"), config});
        if (WaitUntil([&] { return !SocketName().isEmpty(); })) {
            m_socket = SocketName();
            WaitForClipboard();
        }
    }
    ~SwaySession() override {
        m_compositor.terminate();
        m_compositor.waitForFinished(5000);
    }

private:
    QString SocketName() const {
        const QStringList sockets =
            QDir(m_runtime.path())
                .entryList({QStringLiteral("wayland-*")}, QDir::System)
                .filter(QRegularExpression(QStringLiteral("^wayland-\\d+$")));
        return sockets.value(0);
    }

    QProcess m_compositor;
};

// The regular files under the folder that hold the text (those it may read).
QStringList FilesHolding(const QString& folder, const QByteArray& text) {
    QStringList holding;
    QDirIterator files(folder, QDir::Files | QDir::Hidden | QDir::NoSymLinks,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.size() < 64 * 1024 * 1024 && file.open(QIODevice::ReadOnly) &&
            file.readAll().contains(text)) {
            holding.append(file.fileName());
        }
    }
    return holding;
}

template <typename SessionKind> class WaylandTestOf : public testing::Test {
protected:
    static void SetUpTestSuite() { s_session = std::make_unique<SessionKind>(); }
    static void TearDownTestSuite() { s_session.reset(); }
    void SetUp() override {
        ASSERT_TRUE(s_session->Ready()) << "the compositor did not start";
        ASSERT_TRUE(m_program.Ready());
        m_program.Folder().Write(QStringLiteral("Settings.ini"), kSettingsOfThree);
    }
    void TearDown() override {
        // No helper of this test may outlive it: another client takes the clipboard.
        s_session->Copy("end of test");
        EXPECT_TRUE(WaitUntil([&] { return Helpers().isEmpty(); }));
    }
    QByteArray Helpers() const {
        return ProcessesRunning(m_program.FilePath(QStringLiteral("brindle")) +
                                QLatin1String(kServeSwitch));
    }

    static std::unique_ptr<SessionKind> s_session;
    ProgramFolder m_program;
};
template <typename SessionKind> std::unique_ptr<SessionKind> WaylandTestOf<SessionKind>::s_session;

using WaylandTest = WaylandTestOf<WestonSession>;
using DataControlTest = WaylandTestOf<SwaySession>;

TEST_F(WaylandTest, ClipboardBatchStaysWithWlCopyAfterTheRunWithAWarning) {
    const ProgramRun run = m_program.Run({QStringLiteral("--clipboard")}, s_session->Variables());
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.err,
              QByteArray("brindle: warning: the compositor offers no clipboard protocol for this "
                         "program, so wl-copy serves the passwords, keeping them in a file under "
                         "/tmp while it does.\n"));
    const QByteArray pasted = s_session->Paste();
    EXPECT_TRUE(kBatchOfThree.match(QString::fromLatin1(pasted)).hasMatch())
        << pasted.toStdString();
}

// With --clear-after the watcher clears the clipboard when the time is up, but only
// while it still holds the batch, byte for byte; it leaves as soon as it no longer
// does, long before a time of ten minutes is up. A case that reads the batch back
// gives the watcher time enough for that read on a loaded machine.
struct ClearAfterCase {
    const char* name;
    const char* seconds;
    const char* copiedSince; // nothing, or text copied after the run; "+" adds it to the batch
    bool cleared;
    friend void PrintTo(const ClearAfterCase& c, std::ostream* out) {
        PrintCase(out, c.name, "seconds", c.seconds, "copiedSince", c.copiedSince, "cleared",
                  c.cleared);
    }
};

class WaylandClearAfterTest : public WaylandTest,
                              public testing::WithParamInterface<ClearAfterCase> {};

TEST_P(WaylandClearAfterTest, ClearsOnlyTheBatch) {
    const ProgramRun run =
        m_program.Run({QStringLiteral("--clipboard"),
                       QStringLiteral("--clear-after=") + QLatin1String(GetParam().seconds)},
                      s_session->Variables());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QByteArray batch = s_session->PasteHeld();
    QByteArray expected;
    if (const QByteArray since(GetParam().copiedSince); since.startsWith('+')) {
        ASSERT_EQ(batch.size(), 3 * 12 + 2 * 2) << batch.toStdString();
        expected = batch + since.mid(1);
    } else {
        expected = since;
    }
    if (!expected.isEmpty()) {
        s_session->Copy(expected);
    }
    EXPECT_TRUE(WaitUntil([&] { return Helpers().isEmpty(); })) << "the watcher stayed";
    if (GetParam().cleared) {
        // The wl-copy route's watcher is no helper run: its clearing is waited for.
        EXPECT_TRUE(WaitUntil([&] { return s_session->Paste().isEmpty(); })) << "not cleared";
    } else {
        EXPECT_EQ(s_session->PasteHeld(), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WaylandClearAfterTest,
    testing::Values(ClearAfterCase{"BatchStillThere", "1", "", true},
                    ClearAfterCase{"OtherTextCopiedSince", "1", "kept", false},
                    ClearAfterCase{"LongerTextCopiedSince", "3", "+ and more", false},
                    ClearAfterCase{"WatcherLeavesLongBeforeItsTime", "600", "kept", false}),
    CaseName);

TEST_F(WaylandTest, WindowComesUpOnWayland) {
    QProcess window;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    const auto variables = s_session->Variables();
    for (auto variable = variables.cbegin(); variable != variables.cend(); ++variable) {
        if (!variable.value().isEmpty()) {
            environment.insert(variable.key(), variable.value());
        }
    }
    // The protocol log names the window the program asks the compositor for.
    environment.insert(QStringLiteral("WAYLAND_DEBUG"), QStringLiteral("1"));
    window.setProcessEnvironment(environment);
    window.setWorkingDirectory(m_program.Folder().Path());
    window.start(m_program.FilePath(QStringLiteral("brindle")), QStringList{});
    QByteArray log;
    EXPECT_TRUE(WaitUntil([&] {
        window.waitForReadyRead(100);
        log += window.readAllStandardError();
        return log.contains("set_title(\"Brindle\")");
    }));
    EXPECT_TRUE(log.contains("get_toplevel")) << "no window was asked for";
    window.kill();
    window.waitForFinished();
}

TEST_F(DataControlTest, BatchIsServedFromMemoryMarkedSecret) {
    const ProgramRun run =
        m_program.Run({QStringLiteral("--clipboard")}, s_session->Variables(), true);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, QByteArray()) << "no warning: wl-copy is not used";
    const QByteArray pasted = s_session->Paste();
    ASSERT_TRUE(kBatchOfThree.match(QString::fromLatin1(pasted)).hasMatch())
        << pasted.toStdString();
    EXPECT_EQ(s_session->Tool(QStringLiteral("wl-paste"), {QStringLiteral("-l")}),
              QByteArray("text/plain;charset=utf-8\nx-kde-passwordManagerHint\n"));
    EXPECT_EQ(
        s_session->Tool(QStringLiteral("wl-paste"), {QStringLiteral("-n"), QStringLiteral("-t"),
                                                     QStringLiteral("x-kde-passwordManagerHint")}),
        QByteArray("secret"));
    // From memory: no file holds it, and the helper's command line does not either.
    const QByteArray firstPassword = pasted.left(12);
    EXPECT_EQ(FilesHolding(QStringLiteral("/tmp"), firstPassword), QStringList());
    const QByteArray helpers = Helpers();
    EXPECT_EQ(helpers.count('\n'), 1) << helpers.toStdString();
    QFile commandLine(
        QStringLiteral("/proc/%1/cmdline").arg(QString::fromLatin1(helpers.trimmed())));
    ASSERT_TRUE(commandLine.open(QIODevice::ReadOnly));
    EXPECT_FALSE(commandLine.readAll().contains(firstPassword));

    // Another client takes the clipboard: the helper ends.
    s_session->Copy("other");
    EXPECT_TRUE(WaitUntil([&] { return Helpers().isEmpty(); }));
    EXPECT_EQ(s_session->Paste(), QByteArray("other"));
}

TEST_F(DataControlTest, ClearAfterEmptiesTheClipboardItStillHolds) {
    const ProgramRun run =
        m_program.Run({QStringLiteral("--clipboard"), QStringLiteral("--clear-after=1")},
                      s_session->Variables(), true);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(WaitUntil([&] { return Helpers().isEmpty(); })) << "the helper stayed";
    int status = 0;
    EXPECT_EQ(s_session->Tool(QStringLiteral("wl-paste"), {QStringLiteral("-n")}, &status),
              QByteArray());
    EXPECT_NE(status, 0) << "no selection at all";
}

TEST_F(DataControlTest, CompositorOfAnotherUserIsRefused) {
    // As root, against nobody's compositor.
    const ProgramRun run = m_program.Run({QStringLiteral("--clipboard")}, s_session->Variables());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains("cannot be reached for the clipboard: the socket belongs to "
                                 "another user"))
        << run.err.toStdString();
}

} // namespace
