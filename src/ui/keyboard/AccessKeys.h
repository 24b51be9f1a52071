#pragma once
// Access keys for a translated window, a main window or a dialog. The menu bar's
// titles, the tab captions, and the buttons, check boxes and field labels outside
// the tabs share one set of keys (the menu titles first, so that Alt and a title's
// first letter opens that menu); the controls of each tab page add theirs to that
// set, but pages may repeat each other's, since only the page shown answers. Each
// menu's items are a set of their own. A check box named by a label takes its key
// through the label, which clicks it: its own caption may be a sample of characters,
// where an underlined letter would read as part of the sample. Run once the captions
// are translated and the labels tied to their fields.

#include <QString>

class QMenu;
class QWidget;

void AssignAccessKeys(QWidget& window);
// The keys of one menu's items, for a menu filled after the window got its keys.
void AssignAccessKeysInMenu(QMenu& menu);

// A caption as assistive tools should read it: without its access-key marks.
QString WithoutAccessKeys(QString caption);
