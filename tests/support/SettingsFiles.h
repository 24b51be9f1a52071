#pragma once
// Settings.ini as the program writes it with every default and no placement.

#include <QByteArray>

QByteArray DefaultSettingsFile();
