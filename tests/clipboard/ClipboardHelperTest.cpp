// What a clipboard helper reads from the run that starts it: the seconds after which
// to clear, then the text, which is wiped when the helper is done with it.

#include "clipboard/ClipboardHelper.h"

#include "CaseTables.h"
#include "ChildProcess.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

struct InputCase {
    const char* name;
    const char* sent;
    bool accepted;
    int seconds;
    const char* text;
    friend void PrintTo(const InputCase& c, std::ostream* out) {
        PrintCase(out, c.name, "sent", c.sent, "accepted", c.accepted, "seconds", c.seconds, "text",
                  c.text);
    }
};

class HelperInputTest : public testing::TestWithParam<InputCase> {};

// Read in a child whose standard input is a pipe holding what the run sent.
TEST_P(HelperInputTest, ReadsTheSecondsAndTheTextThenWipesIt) {
    const InputCase& c = GetParam();
    EXPECT_TRUE(SucceedsInChild(
        [] {},
        [&c] {
            int ends[2];
            const QByteArray sent(c.sent);
            if (pipe(ends) != 0 || write(ends[1], sent.constData(), sent.size()) != sent.size() ||
                close(ends[1]) != 0 || dup2(ends[0], STDIN_FILENO) != STDIN_FILENO) {
                return false;
            }
            HelperInput input;
            const bool accepted = input.Read();
            if (accepted != c.accepted) {
                return false;
            }
            if (!accepted) {
                return true;
            }
            const QByteArrayView text = input.Text();
            const bool read =
                input.ClearAfterSeconds() == c.seconds && text == QByteArrayView(c.text);
            input.Wipe();
            return read && text.count('\0') == text.size();
        }));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HelperInputTest,
    testing::Values(InputCase{"SecondsAndText", "30\nab\r\ncd", true, 30, "ab\r\ncd"},
                    InputCase{"NeverClearedEmptyText", "0\n", true, 0, ""},
                    InputCase{"TextWithLineFeeds", "5\n\n\nx", true, 5, "\n\nx"},
                    InputCase{"NoLineEnd", "30", false, 0, ""},
                    InputCase{"NotANumber", "soon\nab", false, 0, ""},
                    InputCase{"NegativeSeconds", "-1\nab", false, 0, ""},
                    InputCase{"Nothing", "", false, 0, ""}),
    CaseName);

} // namespace
