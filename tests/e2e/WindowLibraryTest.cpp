// A command run never needs the window library, nor the Wayland clipboard's; a run that
// needs a display and finds the library missing or broken says so and ends with the
// usage status, never a crash.

#include "ProgramCopy.h"
#include "TempFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>
#include <string>

namespace {

struct RunResult {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

RunResult RunProgram(const QString& program, const QStringList& arguments,
                     const QString& platform) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        environment.remove(QLatin1String(name));
    }
    if (!platform.isEmpty()) {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    }
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    process.waitForFinished(20000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

class WindowLibraryTest : public testing::Test {
protected:
    void SetUp() override {
        m_program = CopyProgramInto(m_folder);
        ASSERT_FALSE(m_program.isEmpty());
    }
    QString Library() const { return m_folder.FilePath(QStringLiteral("libbrindle_ui.so")); }

    TempFolder m_folder;
    QString m_program;
};

TEST_F(WindowLibraryTest, CommandRunsNeedNoWindowLibrary) {
    ASSERT_TRUE(QFile::remove(Library()));
    const RunResult version = RunProgram(m_program, {QStringLiteral("--version")}, {});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, QByteArray("Brindle 2.2\n"));
    EXPECT_EQ(RunProgram(m_program, {QStringLiteral("--stdout")}, {}).exitCode, 0);
}

// Nor does it map libwayland-client: only the Wayland clipboard's library links it.
TEST_F(WindowLibraryTest, CommandRunsLoadNoWaylandLibrary) {
    ASSERT_TRUE(QFile::remove(m_folder.FilePath(QStringLiteral("libbrindle_wayland.so"))));
    const QString out = m_folder.FilePath(QStringLiteral("out.txt"));
    qputenv("LD_DEBUG", "files"); // the loader names each library it maps
    const RunResult run = RunProgram(m_program, {QStringLiteral("--file"), out}, {});
    qunsetenv("LD_DEBUG");
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("file=libQt6Core.so.6")) << "the loader said nothing";
    EXPECT_FALSE(run.err.contains("wayland")) << run.err.toStdString();
    EXPECT_TRUE(QFileInfo(out).size() > 0);
}

TEST_F(WindowLibraryTest, MissingOrBrokenLibraryIsAUsageErrorNamingIt) {
    ASSERT_TRUE(QFile::remove(Library()));
    // The offscreen platform needs no display: the library is the only thing missing.
    const RunResult missing = RunProgram(m_program, {}, QStringLiteral("offscreen"));
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_TRUE(missing.err.startsWith("brindle: the window library cannot be used: "))
        << missing.err.toStdString();
    EXPECT_TRUE(missing.err.contains("libbrindle_ui")) << missing.err.toStdString();

    m_folder.Write(QStringLiteral("libbrindle_ui.so"), "not a library");
    const RunResult broken = RunProgram(m_program, {}, QStringLiteral("offscreen"));
    EXPECT_EQ(broken.exitCode, 2);
    EXPECT_TRUE(broken.err.startsWith("brindle: the window library cannot be used: "))
        << broken.err.toStdString();
}

TEST_F(WindowLibraryTest, NoDisplayIsReportedBeforeTheLibraryIsLoaded) {
    ASSERT_TRUE(QFile::remove(Library()));
    const RunResult result = RunProgram(m_program, {}, {});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.err, QByteArray("brindle: no display is available for the window; to "
                                     "generate without one, use --file NAME or --stdout.\n"));
}

// Damaged libraries made from the built ones in the test's folder: each is refused
// before the loader maps it, with the file and what is wrong, and the run ends
// cleanly with the usage status (no SIGBUS, no crash in the destructors at exit).
TEST_F(WindowLibraryTest, ADamagedLibraryIsRefusedBeforeItIsLoaded) {
    const QByteArray original = [this] {
        QFile file(Library());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    ASSERT_GT(original.size(), 4096);
    const auto patched = [&original](qsizetype at, QByteArray bytes) {
        return original.left(at) + bytes + original.mid(at + bytes.size());
    };
    const QByteArray core = [this] {
        QFile file(m_folder.FilePath(QStringLiteral("libbrindle_core.so")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    const struct {
        const char* name;
        QByteArray content;
        std::string reason; // its start
    } cases[] = {
        // Inside its first loaded segment: the built library carries its debugging
        // information at the end, which the loader never maps.
        {"CutInsideItsCode", original.left(65536),
         "it is cut short: it has 65536 bytes, and its contents reach to "},
        {"CutInsideItsHeaders", original.left(100),
         "it is cut short: its program headers lie beyond its end"},
        {"AnotherProcessor", patched(18, QByteArray("\xB7\x00", 2)),
         "it is built for another processor (ELF machine 183, this program's is "},
        {"ThirtyTwoBits", patched(4, QByteArray("\x01")),
         "it is built for 32-bit systems, and this program is not"},
        {"TheCoreLibrary", core, "it is not that library but a copy of libbrindle_core.so"},
    };
    const QString path = QFileInfo(m_program).canonicalPath() + QStringLiteral("/libbrindle_ui.so");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(QFile::remove(Library()));
        m_folder.Write(QStringLiteral("libbrindle_ui.so"), c.content);
        const RunResult run = RunProgram(m_program, {}, QStringLiteral("offscreen"));
        EXPECT_EQ(run.exitCode, 2);
        const QByteArray start =
            "brindle: the window library cannot be used: " + QFile::encodeName(path) + ": " +
            QByteArray::fromStdString(c.reason);
        EXPECT_TRUE(run.err.startsWith(start)) << run.err.toStdString();
        EXPECT_TRUE(run.err.endsWith("; reinstall Brindle, or use --file NAME or --stdout, which "
                                     "need no window.\n"))
            << run.err.toStdString();
        EXPECT_EQ(run.out, QByteArray());
    }
}

} // namespace
