#pragma once
// The system's reason for a failed call, as the C library words it: in the user's
// language once the locale is set.

#include <QString>

// The reason for the error number given; errno's own reason when none is given.
QString SystemErrorText(int error);
QString SystemErrorText();
