#pragma once
// The windows' compiled-in resources (the emblem in its sizes).

#include <QIcon>

// Registers the resources of the windows' library; safe to call more than once.
void InitUiResources();

// The program's emblem in every size, for window and application icons.
QIcon AppIcon();
