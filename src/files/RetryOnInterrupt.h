#pragma once
// The one loop that repeats a system call a signal interrupted. Not for close: Linux
// has released the descriptor by the time close reports EINTR, and a second close
// could free a descriptor another thread has just been given.

#include <cerrno>
#include <functional>

// Calls function with the arguments again while it fails (-1) with errno EINTR; its
// last result, with errno as that call left it. The arguments are passed unchanged
// to every call, so a call that must recompute one (a timeout against a deadline)
// is wrapped in a lambda that does.
template <typename Function, typename... Arguments>
auto RetryOnInterrupt(Function&& function, Arguments&&... arguments) {
    for (;;) {
        const auto result = std::invoke(function, arguments...);
        if (result != -1 || errno != EINTR) {
            return result;
        }
    }
}
