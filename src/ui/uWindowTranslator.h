#pragma once
// Translates a window's strings once it is built: the captions of the window, its
// labels, buttons, check boxes, group boxes, tabs, actions and menus, each looked up
// by its upper-case path (TFORMMAIN.CB_USEDIGITS.CAPTION). Lists of items are not
// translated, nor are texts the user types.

class QWidget;

void TranslateWindow(QWidget& window);
