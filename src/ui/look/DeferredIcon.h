#pragma once
// An icon whose pictures are read only when it is first drawn or measured. Reading an
// image file the first time loads every image format plugin Qt has, a cost the first
// paint of a window should not pay for pictures it does not show (a menu's flags, a
// menu bar's overflow button, a button on a tab not shown). The icon counts as not
// null before it is read: defer only icons that are known to have pictures.

#include <QIcon>
#include <functional>

QIcon DeferredIcon(std::function<QIcon()> make);
