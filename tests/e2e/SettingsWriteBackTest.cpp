// A command run writes Settings.ini back at its end only over the file it read:
// one that changed while the run waited (here for the reader of a named pipe) is
// newer, and is left as it is.

#include "Polling.h"
#include "ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

const QByteArray kHandWritten = "[General]\r\nPasswordLength=10\r\n";
const QByteArray kSavedMeanwhile = "[General]\r\nPasswordLength=24\r\n";

class SettingsWriteBackTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_program.Ready());
        ASSERT_EQ(mkfifo(QFile::encodeName(Path(QStringLiteral("pipe"))).constData(), 0600), 0);
    }
    QString Path(const QString& name) const { return m_program.FilePath(name); }

    // Whether the process holds a descriptor of the pipe: it has read its settings and
    // waits for the pipe's reader.
    static bool HoldsPipe(qint64 process, const QString& pipe) {
        const QDir descriptors(QStringLiteral("/proc/%1/fd").arg(process));
        for (const QString& entry : descriptors.entryList(QDir::System | QDir::NoDotAndDotDot)) {
            if (QFile::symLinkTarget(descriptors.filePath(entry)) == pipe) {
                return true;
            }
        }
        return false;
    }

    const QString settings = QStringLiteral("Settings.ini");

    // A run with the hand-written file at its start or none, and a change meanwhile.
    struct ChangeCase {
        const char* name;
        bool fileAtStart;
        std::function<void()> change;
    };
    ProgramRun RunFromStart(const ChangeCase& c) const {
        QFile::remove(Path(settings));
        if (c.fileAtStart) {
            m_program.Folder().Write(settings, kHandWritten);
        }
        return RunWithChangeMeanwhile(c.change);
    }

    // Runs --file into the pipe, does meanwhile what is asked once the settings were
    // read, then reads the pipe; the run's status and standard error.
    ProgramRun RunWithChangeMeanwhile(const std::function<void()>& meanwhile) const {
        const QProcessEnvironment environment = ProgramFolder::PlainEnvironment();
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(m_program.Folder().Path());
        process.start(Path(QStringLiteral("brindle")),
                      {QStringLiteral("--file"), QStringLiteral("pipe")});
        if (!process.waitForStarted(10000)) {
            return {};
        }
        const QString pipe = Path(QStringLiteral("pipe"));
        WaitUntil(
            [&] {
                return HoldsPipe(process.processId(), pipe) || process.state() != QProcess::Running;
            },
            10000, 5);
        meanwhile();
        QFile reader(pipe);
        QByteArray batch;
        if (reader.open(QIODevice::ReadOnly)) {
            batch = reader.readAll();
        }
        if (!process.waitForFinished(10000)) {
            process.kill();
            process.waitForFinished();
            return {-1, batch, process.readAllStandardError()};
        }
        return {process.exitCode(), batch, process.readAllStandardError()};
    }

    ProgramFolder m_program{"Words"};
};

TEST_F(SettingsWriteBackTest, AFileChangedDuringTheRunIsLeftAsItIs) {
    const ChangeCase cases[] = {
        {"RewrittenInPlace", true,
         [&] {
             QFile file(Path(settings));
             ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
             ASSERT_EQ(file.write(kSavedMeanwhile), kSavedMeanwhile.size());
         }},
        {"ReplacedByRename", true,
         [&] {
             m_program.Folder().Write(QStringLiteral("saved.tmp"), kSavedMeanwhile);
             ASSERT_EQ(std::rename(QFile::encodeName(Path(QStringLiteral("saved.tmp"))).constData(),
                                   QFile::encodeName(Path(settings)).constData()),
                       0);
         }},
        {"CreatedWhereThereWasNone", false,
         [&] { m_program.Folder().Write(settings, kSavedMeanwhile); }},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun run = RunFromStart(c);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.out.count("\r\n"), 4) << run.out.toStdString();
        EXPECT_EQ(run.err, "brindle: warning: \"" + Path(settings).toUtf8() +
                               "\" changed during this run; the newer file is left as it is.\n");
        EXPECT_EQ(m_program.Folder().Read(settings), kSavedMeanwhile);
    }
}

TEST_F(SettingsWriteBackTest, AFileStillAsItWasReadIsWrittenInItsCanonicalForm) {
    const ChangeCase cases[] = {
        {"Untouched", true, [] {}},
        // Another change time, the same bytes: still the file that was read.
        {"RewrittenWithTheSameBytes", true,
         [&] { m_program.Folder().Write(settings, kHandWritten); }},
        {"NoneAtAll", false, [] {}},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun run = RunFromStart(c);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.err, QByteArray());
        const QByteArray written = m_program.Folder().Read(settings);
        EXPECT_TRUE(written.startsWith("[General]\r\nLanguageCode=\r\nBiDiCode=\r\n"
                                       "GeneratorType=1\r\nPasswordLength=10\r\n"))
            << written.toStdString();
        EXPECT_TRUE(written.endsWith("\r\n[Location]\r\nMain=0\r\n")) << written.toStdString();
    }
}

} // namespace
