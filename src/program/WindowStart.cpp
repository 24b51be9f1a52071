/*
 * Ends the process with the usage status when a window's start takes too long or memory runs out
 * during a delivery. BoundWindowStart prepares the message and arms an alarm, and
 * CancelWindowStartBound disarms it. In between s_starting is true, which picks the wording for
 * exhausted memory; without Unix signals only that flag remains.
 */
#include "program/WindowStart.h"

#include "command/ExitStatus.h"

#include <QtGlobal>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#ifdef Q_OS_UNIX
#include <csignal>
#include <unistd.h>
#endif

namespace {

std::atomic<bool> s_starting{false};
// Written before the bound is set, so that the handler only writes it out.
char s_timeoutMessage[128];

// With no allocation: the run may be out of memory, or inside a signal handler.
[[noreturn]] void EndWith(const char* message) {
#ifdef Q_OS_UNIX
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, message, std::strlen(message));
    // Like write, _exit may be called in a signal handler; exit would run destructors and flush
    // streams there.
    _exit(static_cast<int>(ExitStatus::Usage));
#else
    std::fputs(message, stderr);
    std::_Exit(static_cast<int>(ExitStatus::Usage));
#endif
}

#ifdef Q_OS_UNIX
void EndUnstarted(int) {
    EndWith(s_timeoutMessage);
}
#endif

} // namespace

void BoundWindowStart(int seconds) {
    s_starting = true;
#ifdef Q_OS_UNIX
    std::snprintf(s_timeoutMessage, sizeof s_timeoutMessage,
                  "brindle: the display platform could not start: it did not answer within %d "
                  "seconds\n",
                  seconds);
    struct sigaction action {};
    action.sa_handler = EndUnstarted;
    sigemptyset(&action.sa_mask);
    // Installed before the alarm is set: the default action of SIGALRM would end the process
    // without the message.
    sigaction(SIGALRM, &action, nullptr);
    alarm(static_cast<unsigned>(seconds));
#else
    Q_UNUSED(seconds);
#endif
}

void CancelWindowStartBound() {
#ifdef Q_OS_UNIX
    alarm(0);
#endif
    s_starting = false;
}

bool DeliverOrEndOnOutOfMemory(const std::function<bool()>& deliver) {
    try {
        return deliver();
    } catch (const std::bad_alloc&) {
        EndWith(s_starting ? "brindle: the display platform could not start: out of memory\n"
                           : "brindle: out of memory\n");
    }
}
