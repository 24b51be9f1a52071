#pragma once
// The permission bits of a file as the system stores them (0600 for owner read and write).

#include <QString>

unsigned PosixMode(const QString& path);
