#pragma once
// The program run in a folder of its own against output files that an attacker or an
// unlucky user leaves, shared by the HostileOutputs*Test files; and what tells the
// default batch and a file's kind.

#include "ProgramFolder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <stdexcept>
#include <sys/stat.h>

// The default batch as --file writes it: five passwords, CR LF between them.
inline const QRegularExpression kDefaultBatch(
    QStringLiteral("^([a-hjkmnp-zA-HJ-NP-Z2-9]{10}\\r\\n){4}[a-hjkmnp-zA-HJ-NP-Z2-9]{10}$"));

inline QByteArray Bytes(const QString& path) {
    return QFile::encodeName(path);
}

inline struct stat StatusOf(const QByteArray& path) {
    struct stat status {};
    if (lstat(path.constData(), &status) != 0) {
        throw std::runtime_error("cannot stat " + path.toStdString());
    }
    return status;
}

inline bool IsDefaultBatch(const QByteArray& bytes) {
    return kDefaultBatch.match(QString::fromLatin1(bytes)).hasMatch();
}

class HostileOutputsTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_program.Ready()); }

    // Runs a bash script in the program's folder, with no display and LANG=C: for
    // what QProcess cannot hand over (bytes that are not UTF-8, limits, redirections).
    ProgramRun RunScript(const QString& script) const {
        const QProcessEnvironment environment = ProgramFolder::PlainEnvironment();
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(m_program.Folder().Path());
        process.start(QStringLiteral("bash"), {QStringLiteral("-c"), script});
        process.closeWriteChannel();
        if (!process.waitForFinished(30000)) {
            process.kill();
            process.waitForFinished();
            return {-1, process.readAllStandardOutput(), process.readAllStandardError()};
        }
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                process.readAllStandardOutput(), process.readAllStandardError()};
    }

    // The folder's entries that look like a temporary file left behind ("name.XXXXXX").
    QStringList TemporaryFiles() const {
        static const QRegularExpression temporary(QStringLiteral("\\.[A-Za-z0-9]{6}$"));
        return QDir(m_program.Folder().Path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
            .filter(temporary);
    }

    ProgramFolder m_program;
};
