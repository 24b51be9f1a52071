// A clipboard helper's memory: the process keeps no core and is not dumpable, and
// the bytes it receives are read whole into pages that are locked where the limit
// allows and wiped.

#include "clipboard/HelperMemory.h"

#include "CaseTables.h"
#include "ChildProcess.h"

#include <QByteArray>
#include <cstdio>
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer answers every mlock with success and locks nothing, so there the
// answer tells nothing about the limit.
constexpr bool kLockingAnswerIsReal = false;
#else
constexpr bool kLockingAnswerIsReal = true;
#endif

TEST(HelperMemoryTest, HelperIsNotDumpableAndKeepsNoCore) {
    EXPECT_TRUE(SucceedsInChild(
        [] {
            const rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY};
            setrlimit(RLIMIT_CORE, &unlimited);
        },
        [] {
            KeepHelperOutOfCores();
            rlimit core{};
            const rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY};
            // The hard limit went down too: the helper cannot raise it again.
            return prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) == 0 && getrlimit(RLIMIT_CORE, &core) == 0 &&
                   core.rlim_cur == 0 && core.rlim_max == 0 &&
                   setrlimit(RLIMIT_CORE, &unlimited) != 0;
        }));
}

struct BufferCase {
    const char* name;
    qsizetype size;
    bool lockingAllowed; // false: an ordinary user with a locking limit of 0
    friend void PrintTo(const BufferCase& c, std::ostream* out) {
        PrintCase(out, c.name, "size", c.size, "lockingAllowed", c.lockingAllowed);
    }
};

class LockedBufferTest : public testing::TestWithParam<BufferCase> {};

// In a child, from a file holding the bytes, so that a read larger than a pipe holds
// needs no writer beside it.
TEST_P(LockedBufferTest, ReadsEverythingLocksWhereAllowedAndWipes) {
    const BufferCase& c = GetParam();
    EXPECT_TRUE(SucceedsInChild(
        [&c] {
            if (!c.lockingAllowed) {
                const rlimit none{0, 0};
                setrlimit(RLIMIT_MEMLOCK, &none);
                BecomeOrdinaryUserIfRoot();
            }
        },
        [&c] {
            QByteArray sent(c.size, '\0');
            for (qsizetype index = 0; index < sent.size(); ++index) {
                sent[index] = static_cast<char>('a' + index % 26);
            }
            FILE* file = std::tmpfile();
            if (file == nullptr ||
                std::fwrite(sent.constData(), 1, static_cast<size_t>(sent.size()), file) !=
                    static_cast<size_t>(sent.size()) ||
                std::fflush(file) != 0 || lseek(fileno(file), 0, SEEK_SET) != 0) {
                return false;
            }
            LockedBuffer buffer;
            if (!buffer.ReadAll(fileno(file)) || buffer.View() != QByteArrayView(sent) ||
                (kLockingAnswerIsReal && buffer.Locked() != c.lockingAllowed)) {
                return false;
            }
            buffer.Wipe();
            return buffer.View().size() == sent.size() &&
                   buffer.View().count('\0') == buffer.View().size();
        }));
}

INSTANTIATE_TEST_SUITE_P(Cases, LockedBufferTest,
                         testing::Values(BufferCase{"Empty", 0, true},
                                         BufferCase{"Short", 20, true},
                                         BufferCase{"GrownSeveralTimes", 1'000'003, true},
                                         BufferCase{"OverTheLockingLimit", 300'000, false}),
                         CaseName);

} // namespace
