#pragma once
// The built program in a test's own folder, with its libraries, word lists and
// translations beside it, run as a process: for whole-program tests (they define
// BRINDLE_EXECUTABLE).

#include "ProgramCopy.h"
#include "TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <initializer_list>
#include <sys/stat.h>
#include <unistd.h>

struct ProgramRun {
    int exitCode = -1; // -1 when the program did not end by itself in time
    QByteArray out;
    QByteArray err;
};

class ProgramFolder {
public:
    // The program with the built data folders named, all of them unless a test lays
    // out some of its own.
    explicit ProgramFolder(std::initializer_list<const char*> dataFolders =
                               {"Words", "Languages", "Languages/LCLStrConsts"})
        : m_program(CopyProgramInto(m_folder)) {
        const QDir built = QFileInfo(QStringLiteral(BRINDLE_EXECUTABLE)).dir();
        for (const char* data : dataFolders) {
            const QString name = QLatin1String(data);
            QDir(m_folder.Path()).mkpath(name);
            const QDir source(built.filePath(name));
            for (const QString& file : source.entryList(QDir::Files)) {
                QFile::copy(source.filePath(file),
                            m_folder.FilePath(name + QLatin1Char('/') + file));
            }
        }
    }

    bool Ready() const { return !m_program.isEmpty(); }
    const TempFolder& Folder() const { return m_folder; }
    QString FilePath(const QString& name) const { return m_folder.FilePath(name); }

    // This process's environment with no display and LANG=C, and no other variable
    // that chooses a language: what every run of the program in a test starts from.
    static QProcessEnvironment PlainEnvironment() {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LC_ALL",
                                 "LC_MESSAGES", "LANGUAGE"}) {
            environment.remove(QLatin1String(name));
        }
        environment.insert(QStringLiteral("LANG"), QStringLiteral("C"));
        return environment;
    }

    // Runs the program in its folder with no display and LANG=C, the variables given
    // added (an empty value removes one); as the user nobody when asked and root.
    ProgramRun Run(const QStringList& arguments, const QMap<QString, QString>& variables = {},
                   bool asNobody = false, int timeoutMs = 20000) const {
        QProcessEnvironment environment = PlainEnvironment();
        for (auto variable = variables.cbegin(); variable != variables.cend(); ++variable) {
            if (variable.value().isEmpty()) {
                environment.remove(variable.key());
            } else {
                environment.insert(variable.key(), variable.value());
            }
        }
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(m_folder.Path());
        if (asNobody && geteuid() == 0) {
            // The folder is the test's: open to the other user for this run, and sticky
            // as a shared folder is, so that root's files there stay root's to change.
            chmod(QFile::encodeName(m_folder.Path()).constData(), 01777);
            process.setProgram(QStringLiteral("setpriv"));
            process.setArguments(QStringList{QStringLiteral("--reuid=65534"),
                                             QStringLiteral("--regid=65534"),
                                             QStringLiteral("--clear-groups"), m_program} +
                                 arguments);
        } else {
            process.setProgram(m_program);
            process.setArguments(arguments);
        }
        process.start();
        process.closeWriteChannel();
        if (!process.waitForFinished(timeoutMs)) {
            process.kill();
            process.waitForFinished();
            return {-1, process.readAllStandardOutput(), process.readAllStandardError()};
        }
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                process.readAllStandardOutput(), process.readAllStandardError()};
    }

private:
    TempFolder m_folder;
    QString m_program;
};
