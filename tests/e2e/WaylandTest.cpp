// The program in a Wayland session: weston runs nested in Xvfb (its headless backend
// has no seat, so no clipboard), and the tests run with WAYLAND_DISPLAY alone.

#include "CaseTables.h"
#include "ProgramFolder.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

namespace {

class WaylandSession {
public:
    WaylandSession() {
        m_xServer.start(QStringLiteral("Xvfb"),
                        {QStringLiteral("-displayfd"), QStringLiteral("1"),
                         QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!m_xServer.waitForReadyRead(20000) || !m_runtime.isValid()) {
            return;
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"),
                           QLatin1Char(':') + QString::fromLatin1(m_xServer.readLine().trimmed()));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        m_compositor.setProcessEnvironment(environment);
        m_compositor.start(QStringLiteral("weston"), {QStringLiteral("--backend=x11-backend.so"),
                                                      QStringLiteral("--socket=brindle-test"),
                                                      QStringLiteral("--idle-time=0")});
        for (int attempt = 0; attempt < 100 && !m_ready; ++attempt) {
            QThread::msleep(100);
            m_ready = QFileInfo::exists(m_runtime.filePath(QStringLiteral("brindle-test")));
        }
        QThread::msleep(500); // the shell's own clients start after the socket
    }
    ~WaylandSession() {
        for (QProcess* process : {&m_compositor, &m_xServer}) {
            process->terminate();
            process->waitForFinished(5000);
        }
    }

    bool Ready() const { return m_ready; }
    // The variables of a run in this session: Wayland alone, no X display.
    QMap<QString, QString> Variables() const {
        return {{QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("brindle-test")},
                {QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path()},
                {QStringLiteral("DISPLAY"), QString()}};
    }
    // The clipboard's text; empty when it holds none.
    QByteArray Paste() const {
        QProcess paste;
        paste.setProcessEnvironment(ToolEnvironment());
        paste.start(QStringLiteral("wl-paste"), {QStringLiteral("--no-newline")});
        paste.waitForFinished(10000);
        return paste.readAllStandardOutput();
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

private:
    QProcessEnvironment ToolEnvironment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        const QMap<QString, QString> variables = Variables();
        for (auto variable = variables.cbegin(); variable != variables.cend(); ++variable) {
            if (!variable.value().isEmpty()) {
                environment.insert(variable.key(), variable.value());
            }
        }
        return environment;
    }

    QProcess m_xServer;
    QProcess m_compositor;
    QTemporaryDir m_runtime;
    bool m_ready = false;
};

class WaylandTest : public testing::Test {
protected:
    static void SetUpTestSuite() { s_session = std::make_unique<WaylandSession>(); }
    static void TearDownTestSuite() { s_session.reset(); }
    void SetUp() override {
        ASSERT_TRUE(s_session->Ready()) << "weston did not start";
        ASSERT_TRUE(m_program.Ready());
    }

    static std::unique_ptr<WaylandSession> s_session;
    ProgramFolder m_program;
};

std::unique_ptr<WaylandSession> WaylandTest::s_session;

TEST_F(WaylandTest, ClipboardBatchStaysWithWlCopyAfterTheRun) {
    m_program.Folder().Write(QStringLiteral("Settings.ini"),
                             "[General]\r\nPasswordLength=12\r\nNumberOfPasswords=3\r\n");
    const ProgramRun run = m_program.Run({QStringLiteral("--clipboard")}, s_session->Variables());
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QRegularExpression batch(
        QStringLiteral("^([a-hjkmnp-zA-HJ-NP-Z2-9]{12}\\r\\n){2}[a-hjkmnp-zA-HJ-NP-Z2-9]{12}$"));
    const QByteArray pasted = s_session->Paste();
    EXPECT_TRUE(batch.match(QString::fromLatin1(pasted)).hasMatch()) << pasted.toStdString();
}

// With --clear-after=1 the detached waiter clears the clipboard a second later, but
// only while it still holds the batch, byte for byte.
struct ClearAfterCase {
    const char* name;
    const char* copiedSince; // nothing, or text copied after the run; "+" adds it to the batch
    bool cleared;
    friend void PrintTo(const ClearAfterCase& c, std::ostream* out) {
        PrintCase(out, c.name, "copiedSince", c.copiedSince, "cleared", c.cleared);
    }
};

class WaylandClearAfterTest : public WaylandTest,
                              public testing::WithParamInterface<ClearAfterCase> {};

TEST_P(WaylandClearAfterTest, ClearsOnlyTheBatch) {
    m_program.Folder().Write(QStringLiteral("Settings.ini"),
                             "[General]\r\nPasswordLength=12\r\nNumberOfPasswords=3\r\n");
    const ProgramRun run = m_program.Run(
        {QStringLiteral("--clipboard"), QStringLiteral("--clear-after=1")}, s_session->Variables());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QByteArray batch = s_session->Paste();
    ASSERT_EQ(batch.size(), 3 * 12 + 2 * 2) << batch.toStdString();
    QByteArray expected;
    if (const QByteArray since(GetParam().copiedSince); since.startsWith('+')) {
        expected = batch + since.mid(1);
    } else {
        expected = since;
    }
    if (!expected.isEmpty()) {
        s_session->Copy(expected);
    }
    QThread::msleep(3000);
    EXPECT_EQ(s_session->Paste(), GetParam().cleared ? QByteArray() : expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, WaylandClearAfterTest,
                         testing::Values(ClearAfterCase{"BatchStillThere", "", true},
                                         ClearAfterCase{"OtherTextCopiedSince", "kept", false},
                                         ClearAfterCase{"LongerTextCopiedSince", "+ and more",
                                                        false}),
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
    for (int attempt = 0; attempt < 100 && !log.contains("set_title(\"Brindle\")"); ++attempt) {
        window.waitForReadyRead(100);
        log += window.readAllStandardError();
    }
    EXPECT_TRUE(log.contains("get_toplevel")) << "no window was asked for";
    EXPECT_TRUE(log.contains("set_title(\"Brindle\")"));
    window.kill();
    window.waitForFinished();
}

} // namespace
