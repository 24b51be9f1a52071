#pragma once
// Where the program's files live: its own folder (base of Languages and Words)
// and the folder that holds Settings.ini.

#include <QString>

// The executable's folder, ending with a path separator. Needs the application object.
QString GetApplicationFolder();

// The settings folder, ending with a path separator: the program's own folder.
QString GetStorageFolder();
