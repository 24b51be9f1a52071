#pragma once
// Faults put into the files layer's system calls for one test case: each planned
// fault strikes once, in order among the calls of its kind, and every other call is
// the real one. A case reads back what no call met, so a fault that never struck
// fails the case instead of passing it unseen.

#include "files/SystemCalls.h"

#include <string>
#include <vector>

namespace SystemCallFaults {

// The calls a fault can be put into.
enum class Call { Read, Write, Fsync, Close, Renameat, Renameat2 };

enum class Step {
    Interrupt, // -1 with EINTR, nothing done
    Short,     // at most value bytes moved
    Nothing,   // 0: no byte moved and no reason given
    Fail,      // -1 with errno value, nothing done (a close still releases the descriptor)
};

struct Fault {
    Call call;
    Step step;
    int value = 0;
};

// Installs the plan and the fakes for one case; the plan is emptied afterwards, so a
// case that leaves faults unmet is told.
class PlannedFaults final {
public:
    // unnamedFiles false: open refuses O_TMPFILE, as some file systems do.
    PlannedFaults(std::vector<Fault> faults, bool unnamedFiles);
    PlannedFaults(const PlannedFaults&) = delete;
    PlannedFaults& operator=(const PlannedFaults&) = delete;
    ~PlannedFaults();

private:
    ScopedSystemCalls m_calls;
};

// "write:short 7, fsync:EINTR": the faults of a case row, as a failure shows them.
std::string Describe(const std::vector<Fault>& faults);

// The planned faults that no call met.
std::string Unmet();

} // namespace SystemCallFaults
