// The bound on the window's start and the end of a run whose memory ran out inside an
// event handler: status 2 and the message, written without allocating. Each case runs
// in a child, which the ending ends.

#include "program/WindowStart.h"

#include "CaseTables.h"

#include <QByteArray>
#include <functional>
#include <gtest/gtest.h>
#include <new>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Ending {
    int status = -1; // -1: not an exit
    QByteArray err;
};

// Runs action in a child whose standard error is collected; the child exits 0 when
// the action returns.
Ending EndingOf(const std::function<void()>& action) {
    int ends[2];
    if (pipe(ends) != 0) {
        return {};
    }
    const pid_t child = fork();
    if (child == 0) {
        dup2(ends[1], STDERR_FILENO);
        close(ends[0]);
        close(ends[1]);
        action();
        _exit(0);
    }
    close(ends[1]);
    Ending ending;
    char buffer[256];
    for (ssize_t count; (count = read(ends[0], buffer, sizeof buffer)) > 0;) {
        ending.err.append(buffer, count);
    }
    close(ends[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ending.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ending;
}

// Waits for the bound's signal, whose handler ends the child: at most ten seconds,
// and no longer than the signal takes to come.
void WaitForTheBound() {
    poll(nullptr, 0, 10000);
}

bool OutOfMemory() {
    throw std::bad_alloc();
}

struct EndingCase {
    const char* name;
    std::function<void()> action;
    int status;
    const char* err;
    friend void PrintTo(const EndingCase& c, std::ostream* out) {
        PrintCase(out, c.name, "status", c.status, "err", c.err);
    }
};

class WindowEndingTest : public testing::TestWithParam<EndingCase> {};

TEST_P(WindowEndingTest, EndsWithTheUsageStatusAndSaysWhy) {
    const Ending ending = EndingOf(GetParam().action);
    EXPECT_EQ(ending.status, GetParam().status);
    EXPECT_EQ(ending.err, QByteArray(GetParam().err));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowEndingTest,
    testing::Values(
        EndingCase{"StartNotDoneInTime",
                   [] {
                       BoundWindowStart(1);
                       WaitForTheBound();
                   },
                   2,
                   "brindle: the display platform could not start: it did not answer within 1 "
                   "seconds\n"},
        EndingCase{"StartDoneInTime",
                   [] {
                       BoundWindowStart(1);
                       CancelWindowStartBound();
                       // No alarm is left pending.
                       _exit(alarm(0) == 0 ? 0 : 1);
                   },
                   0, ""},
        EndingCase{"OutOfMemoryWhileStarting",
                   [] {
                       BoundWindowStart();
                       DeliverOrEndOnOutOfMemory(OutOfMemory);
                   },
                   2, "brindle: the display platform could not start: out of memory\n"},
        EndingCase{"OutOfMemoryOnceShown",
                   [] {
                       BoundWindowStart();
                       CancelWindowStartBound();
                       DeliverOrEndOnOutOfMemory(OutOfMemory);
                   },
                   2, "brindle: out of memory\n"},
        EndingCase{"DeliveryAnswersAsItWould",
                   [] {
                       _exit(DeliverOrEndOnOutOfMemory([] { return true; }) &&
                                     !DeliverOrEndOnOutOfMemory([] { return false; })
                                 ? 0
                                 : 1);
                   },
                   0, ""}),
    CaseName);

} // namespace
