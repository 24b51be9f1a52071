#pragma once
// Runs an action in a forked child under limits that the test process itself must
// not take on (a file-size limit, an ordinary user's rights), and reports its result.

#include <functional>

// True when action returned true in the child; the child first applies limit.
bool SucceedsInChild(const std::function<void()>& limit, const std::function<bool()>& action);

// Limits: writes beyond this many bytes fail with EFBIG instead of a signal.
void LimitFileSize(long bytes);
// Drops to the user nobody when running as root, so that file modes hold.
void BecomeOrdinaryUserIfRoot();
