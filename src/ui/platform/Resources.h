#pragma once
// The windows' compiled-in resources (the emblem in its sizes).

#include <QIcon>
#include <QPixmap>

// Registers the resources of the windows' library; safe to call more than once.
void InitUiResources();

// The program's emblem in one of its sizes: 16, 32, 48, 64, 128 or 256 pixels.
QPixmap Emblem(int size);

// The program's emblem in every size, for window and application icons.
QIcon AppIcon();
