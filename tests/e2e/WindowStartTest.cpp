// The window's start on a display that takes the connection and never answers, as
// a platform or a bus does that cannot start (a thread it waits for could not be
// made under a memory limit): the run ends within its bound with the usage status and
// says why, instead of neither showing a window nor ending.

#include "ProgramFolder.h"
#include "SilentX11Display.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowStartTest, WindowThatCannotStartEndsWithinItsBound) {
    const SilentX11Display display;
    ASSERT_TRUE(display.Ready());
    ProgramFolder program{"Words"};
    ASSERT_TRUE(program.Ready());
    const ProgramRun run =
        program.Run({}, {{QStringLiteral("DISPLAY"), display.Display()}}, false, 60000);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.endsWith("brindle: the display platform could not start: it did not "
                                 "answer within 15 seconds\n"))
        << run.err.toStdString();
    EXPECT_EQ(run.out, QByteArray());
}

} // namespace
