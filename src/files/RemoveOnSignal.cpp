/*
 * Removes one armed file when a signal arrives, then lets the signal act as before. The
 * constructor saves the earlier actions and installs the handler; Arm fills the static folder and
 * name that the handler reads. That state is the process's, so only one object may live at a time.
 */
#include "files/RemoveOnSignal.h"

#ifdef Q_OS_UNIX
#include <array>
#include <atomic>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace {

constexpr std::array kSignals{SIGTERM, SIGINT, SIGHUP};

// What the handler reads: set before it is armed, and only from the writing thread.
std::atomic<bool> armed{false};
int armedFolder = -1;
char armedName[256];
std::array<struct sigaction, kSignals.size()> previous{};
std::array<bool, kSignals.size()> installed{};

static_assert(std::atomic<bool>::is_always_lock_free, "read in a signal handler");

// Only calls that are safe in a signal handler.
void OnSignal(int signal) {
    // The exchange lets only one delivery remove the name.
    if (armed.exchange(false)) {
        unlinkat(armedFolder, armedName, 0);
    }
    // The earlier action goes back first, so that raise() reaches it and not this handler again.
    for (std::size_t index = 0; index < kSignals.size(); ++index) {
        if (kSignals.at(index) == signal) {
            sigaction(signal, &previous.at(index), nullptr);
        }
    }
    // Blocked until the handler returns, then delivered as before.
    raise(signal);
}

} // namespace

RemoveOnSignal::RemoveOnSignal() {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigfillset(&action.sa_mask);
    for (std::size_t index = 0; index < kSignals.size(); ++index) {
        installed.at(index) = false;
        // Queried before anything is set: an ignored signal stays ignored, and the destructor
        // skips it.
        if (sigaction(kSignals.at(index), nullptr, &previous.at(index)) != 0 ||
            previous.at(index).sa_handler == SIG_IGN) {
            continue;
        }
        installed.at(index) = sigaction(kSignals.at(index), &action, nullptr) == 0;
    }
}

RemoveOnSignal::~RemoveOnSignal() {
    Disarm();
    for (std::size_t index = 0; index < kSignals.size(); ++index) {
        if (installed.at(index)) {
            sigaction(kSignals.at(index), &previous.at(index), nullptr);
        }
    }
}

void RemoveOnSignal::Arm(int folder, const QByteArray& name) {
    Disarm();
    // A name of 255 bytes still fits with its closing zero; one of 256 leaves nothing armed.
    if (static_cast<std::size_t>(name.size()) >= sizeof armedName) {
        return;
    }
    armedFolder = folder;
    std::memcpy(armedName, name.constData(), static_cast<std::size_t>(name.size()));
    armedName[name.size()] = '\0';
    // Stored last, so the handler never reads a half-copied name.
    armed.store(true);
}

void RemoveOnSignal::Disarm() {
    armed.store(false);
}

RemoveOnSignal::Hold::Hold() : m_previous() {
    sigset_t held;
    sigemptyset(&held);
    for (const int signal : kSignals) {
        sigaddset(&held, signal);
    }
    pthread_sigmask(SIG_BLOCK, &held, &m_previous);
}

RemoveOnSignal::Hold::~Hold() {
    // Puts back the saved mask rather than unblocking: signals blocked before the hold stay
    // blocked.
    pthread_sigmask(SIG_SETMASK, &m_previous, nullptr);
}

#endif
