/*
 * Packs the four version constants compiled in into one TAppVersion.
 */
#include "command/uVersionInfo.h"

#include "command/VersionNumbers.h"

TAppVersion ReadFileVersion() {
    return {kVersionMajor, kVersionMinor, kVersionRelease, kVersionBuild};
}
