// The clipboard helper that cannot take the clipboard: it gives up by itself within
// its bound, the run that waited ends with a message, and no helper stays behind.

#include "Polling.h"
#include "ProgramFolder.h"
#include "SilentX11Display.h"

#include <gtest/gtest.h>

namespace {

TEST(ClipboardHelperTest, HelperThatCannotTakeTheClipboardEndsAndIsReported) {
    const SilentX11Display display;
    ASSERT_TRUE(display.Ready());
    ProgramFolder program{"Words"};
    ASSERT_TRUE(program.Ready());
    const ProgramRun run =
        program.Run({QStringLiteral("--clipboard")},
                    {{QStringLiteral("DISPLAY"), display.Display()}}, false, 60000);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, QByteArray("brindle: Cannot put the passwords on the clipboard: the "
                                  "clipboard helper did not take the clipboard\n"));
    EXPECT_TRUE(WaitUntil([&] {
        return ProcessesRunning(program.FilePath(QStringLiteral("brindle")) +
                                QStringLiteral(" --serve-clipboard"))
            .isEmpty();
    })) << "a helper stayed behind";
}

} // namespace
