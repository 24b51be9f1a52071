/*
 * Returns the four version constants in order, without reading any file.
 */
#include "uVersionInfo.h"

#include "uVersionNumbers.h"

TAppVersion ReadFileVersion() {
    return {kVersionMajor, kVersionMinor, kVersionRelease, kVersionBuild};
}
