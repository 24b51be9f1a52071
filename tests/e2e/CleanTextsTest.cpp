// Names from the file system on their way to a terminal: one that holds a character
// that reorders or breaks a line is listed escaped, so the listing shows the name
// that is there.

#include "ProgramFolder.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

TEST(CleanTextsTest, ProfileNamesAreListedWithTheirControlsEscaped) {
    ProgramFolder program{"Words"};
    ASSERT_TRUE(program.Ready());
    QDir(program.Folder().Path()).mkpath(QStringLiteral("Profiles"));
    for (const char* name : {"bank", "invoice\u202Etxt", "two\u2028lines"}) {
        program.Folder().Write(QStringLiteral("Profiles/") + QString::fromUtf8(name) +
                                   QStringLiteral(".ini"),
                               "[General]\r\nPasswordLength=7\r\n");
    }
    const ProgramRun listed = program.Run({QStringLiteral("--profiles")});
    EXPECT_EQ(listed.exitCode, 0) << listed.err.toStdString();
    EXPECT_EQ(listed.out, QByteArray("bank\ninvoice\\u202Etxt\ntwo\\u2028lines\n"));
}

} // namespace
