#pragma once
// The lengths the system takes in a path, checked before any step of it is taken:
// a path walked one name at a time from open folders would otherwise go on where
// the kernel's own lookup stops, at any depth.

#include <QByteArray>
#include <climits>

#ifdef PATH_MAX
inline constexpr qsizetype kMaximalPathBytes = PATH_MAX - 1; // without the terminating zero
#else
inline constexpr qsizetype kMaximalPathBytes = 4095;
#endif
#ifdef NAME_MAX
inline constexpr qsizetype kMaximalNameBytes = NAME_MAX;
#else
inline constexpr qsizetype kMaximalNameBytes = 255;
#endif

// ENAMETOOLONG when the path is longer than kMaximalPathBytes or one of its names
// longer than kMaximalNameBytes; 0 otherwise.
int PathLengthError(const QByteArray& path);
