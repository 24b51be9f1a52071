// A command run never needs the window library; a run that needs a display and finds
// the library missing or broken says so and ends with the usage status, never a crash.

#include "ProgramCopy.h"
#include "TempFolder.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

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

} // namespace
