/*
 * Replaces the table of system calls with fakes that consult one shared plan before passing a call
 * on to the real function. PlannedFaults installs the fakes and fills the plan; a fake takes the
 * first fault of its kind out of the plan and acts it out. What is left in the plan is what
 * Unmet() reports, so it has to be asked while the PlannedFaults object is alive. The plan is a
 * plain global without a lock, meant for one case at a time on one thread.
 */
#include "FaultySystemCalls.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace SystemCallFaults {
namespace {

const char* NameOf(Call call) {
    switch (call) {
    case Call::Read:
        return "read";
    case Call::Write:
        return "write";
    case Call::Fsync:
        return "fsync";
    case Call::Close:
        return "close";
    case Call::Renameat:
        return "renameat";
    case Call::Renameat2:
        return "renameat2";
    }
    return "?";
}

// What the fakes do: each planned fault once, in order among the calls of its kind;
// every other call is the real one.
struct Plan {
    std::vector<Fault> faults;
    bool unnamedFiles = true; // false: open refuses O_TMPFILE, as some file systems do
};
// Global because the fakes have the signatures of the system calls and so no parameter to carry
// it. A second PlannedFaults would overwrite the plan of the first.
Plan s_plan;

// A descriptor of a file opened for reading or writing, not a folder's or an O_PATH
// handle's: the walk closes those too, and the faults are meant for the content.
bool IsOpenRegularFile(int fd) {
    // The O_PATH test is needed besides fstat, which also works on such handles and would report a
    // regular file. A closed or invalid descriptor fails at fcntl and counts as no regular file.
    struct stat status {};
    const int flags = fcntl(fd, F_GETFL);
    return flags != -1 && (flags & O_PATH) == 0 && fstat(fd, &status) == 0 &&
           S_ISREG(status.st_mode);
}

// Order matters within one kind alone. With write:short 7, fsync:EINTR, write:EIO planned, the
// first write moves at most 7 bytes and the second fails, wherever the fsync falls.
std::optional<Fault> TakeFault(Call call) {
    const auto found = std::find_if(s_plan.faults.begin(), s_plan.faults.end(),
                                    [call](const Fault& fault) { return fault.call == call; });
    if (found == s_plan.faults.end()) {
        return std::nullopt;
    }
    const Fault fault = *found;
    s_plan.faults.erase(found);
    return fault;
}

int Failed(int error) {
    errno = error;
    return -1;
}

// A read or write: moved passes count bytes on to the real call.
template <typename Move>
ssize_t Transfer(const std::optional<Fault>& fault, size_t count, const Move& moved) {
    if (!fault) {
        return moved(count);
    }
    switch (fault->step) {
    case Step::Interrupt:
        return Failed(EINTR);
    case Step::Short:
        // The smaller of the two, so a short step of 7 on a request for 3 bytes moves 3 and is
        // used up all the same.
        return moved(std::min(count, static_cast<size_t>(fault->value)));
    case Step::Nothing:
        return 0;
    case Step::Fail:
        return Failed(fault->value);
    }
    return Failed(EINVAL);
}

ssize_t FakeRead(int fd, void* buffer, size_t count) {
    // The descriptor is checked first, so that a read from something else does not use up a fault.
    const std::optional<Fault> fault = IsOpenRegularFile(fd) ? TakeFault(Call::Read) : std::nullopt;
    return Transfer(fault, count,
                    [&](size_t part) { return RealSystemCalls().Read(fd, buffer, part); });
}

ssize_t FakeWrite(int fd, const void* bytes, size_t count) {
    const std::optional<Fault> fault =
        IsOpenRegularFile(fd) ? TakeFault(Call::Write) : std::nullopt;
    return Transfer(fault, count,
                    [&](size_t part) { return RealSystemCalls().Write(fd, bytes, part); });
}

int FakeFsync(int fd) {
    // Taken without a look at the descriptor, so syncing a folder can meet the fault too.
    const std::optional<Fault> fault = TakeFault(Call::Fsync);
    if (!fault) {
        return RealSystemCalls().Fsync(fd);
    }
    return Failed(fault->step == Step::Interrupt ? EINTR : fault->value);
}

// Linux releases the descriptor whatever close reports, EINTR included.
int FakeClose(int fd) {
    // Has to be decided before the real close, after which the descriptor can no longer be
    // examined.
    const std::optional<Fault> fault =
        IsOpenRegularFile(fd) ? TakeFault(Call::Close) : std::nullopt;
    const int closed = RealSystemCalls().Close(fd);
    // A real failure is passed on with its own errno, in preference to the planned one.
    if (!fault || closed != 0) {
        return closed;
    }
    return Failed(fault->step == Step::Interrupt ? EINTR : fault->value);
}

int FakeOpenat(int folder, const char* name, int flags, mode_t mode) {
    // O_TMPFILE contains the bit of O_DIRECTORY, so the whole mask is compared; testing for a
    // nonzero result would refuse ordinary folder opens as well.
    if (!s_plan.unnamedFiles && (flags & O_TMPFILE) == O_TMPFILE) {
        return Failed(EOPNOTSUPP);
    }
    return RealSystemCalls().Openat(folder, name, flags, mode);
}

int FakeRenameat(int fromFolder, const char* from, int toFolder, const char* to) {
    const std::optional<Fault> fault = TakeFault(Call::Renameat);
    if (!fault) {
        return RealSystemCalls().Renameat(fromFolder, from, toFolder, to);
    }
    // The rename is not carried out, so both names stay as they were.
    return Failed(fault->step == Step::Interrupt ? EINTR : fault->value);
}

int FakeRenameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) {
    const std::optional<Fault> fault = TakeFault(Call::Renameat2);
    if (!fault) {
        return RealSystemCalls().Renameat2(fromFolder, from, toFolder, to, flags);
    }
    return Failed(fault->step == Step::Interrupt ? EINTR : fault->value);
}

SystemCalls FakeCalls() {
    // Starting from the real table keeps calls without a fake working.
    SystemCalls calls = RealSystemCalls();
    calls.Read = FakeRead;
    calls.Write = FakeWrite;
    calls.Fsync = FakeFsync;
    calls.Close = FakeClose;
    calls.Openat = FakeOpenat;
    calls.Renameat = FakeRenameat;
    calls.Renameat2 = FakeRenameat2;
    return calls;
}

} // namespace

PlannedFaults::PlannedFaults(std::vector<Fault> faults, bool unnamedFiles) : m_calls(FakeCalls()) {
    s_plan = Plan{std::move(faults), unnamedFiles};
}

PlannedFaults::~PlannedFaults() {
    // Runs before the member m_calls is destroyed, so no leftover fault can strike from here on.
    s_plan = Plan{};
}

std::string Describe(const std::vector<Fault>& faults) {
    std::string text;
    for (const Fault& fault : faults) {
        text += std::string(text.empty() ? "" : ", ") + NameOf(fault.call) + ':';
        switch (fault.step) {
        case Step::Interrupt:
            text += "EINTR";
            break;
        case Step::Short:
            text += "short " + std::to_string(fault.value);
            break;
        case Step::Nothing:
            text += "nothing";
            break;
        case Step::Fail:
            // Gives the symbolic name, such as EIO. The value has to be a known errno number,
            // since the function returns null for others.
            text += strerrorname_np(fault.value);
            break;
        }
    }
    return text;
}

// An empty text means that each planned fault was taken by some call.
std::string Unmet() {
    return Describe(s_plan.faults);
}

} // namespace SystemCallFaults
