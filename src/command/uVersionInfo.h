#pragma once
// The program's own version numbers, as the build embedded them in the executable.

struct TAppVersion {
    int Major = 0;
    int Minor = 0;
    int Release = 0;
    int Build = 0;
};

// The version numbers compiled in from the project's version; nothing is read (on
// Windows the same numbers also form the executable's version resource).
TAppVersion ReadFileVersion();
