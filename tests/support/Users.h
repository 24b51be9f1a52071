#pragma once
// The users the tests of shared folders and ownership play: root, who can give files
// away, and nobody, the unprivileged other user.

#include <sys/types.h>
#include <unistd.h>

inline constexpr uid_t kNobody = 65534;
inline constexpr gid_t kNoGroup = 65534;

inline bool IsRoot() {
    return geteuid() == 0;
}
