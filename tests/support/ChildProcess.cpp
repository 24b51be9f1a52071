/*
 * Runs the action in a forked child and carries its result back as the exit status, so limits set
 * there never reach the parent.
 */
#include "ChildProcess.h"

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

bool SucceedsInChild(const std::function<void()>& limit, const std::function<bool()>& action) {
    const pid_t child = fork();
    if (child == 0) {
        limit();
        // _exit skips the exit handlers and stdio buffers copied from the parent.
        _exit(action() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void LimitFileSize(long bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
        _exit(3);
    }
}

void BecomeOrdinaryUserIfRoot() {
    // Group first: after setuid the right to change it is gone.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
        _exit(3);
    }
}
