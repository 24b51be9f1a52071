#pragma once
// The window flags of every dialog: a title and a close button, nothing to minimise
// or maximise. Qt passes the hints to the window manager only with
// CustomizeWindowHint; without it a dialog gets every button the manager has.

#include <Qt>

inline constexpr Qt::WindowFlags kDialogFlags = Qt::Dialog | Qt::CustomizeWindowHint |
                                                Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                                Qt::WindowCloseButtonHint;
