/*
 * Words an errno value through strerror, decoded from the local encoding.
 */
#include "files/SystemError.h"

#include <cerrno>
#include <cstring>

QString SystemErrorText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

QString SystemErrorText() {
    return SystemErrorText(errno);
}
