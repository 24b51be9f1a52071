#pragma once
// Access keys for a translated main window: the menu bar's titles, the tab captions,
// the buttons and check boxes and the labels that name a field are one scope, served
// in that order (the menu titles first, so that Alt and a title's first letter opens
// that menu); each menu's items are a scope of their own. A check box named by a label takes its
// key through the label, which clicks it: its own caption may be a sample of characters, where an
// underlined letter would read as part of the sample. Run once the captions are translated and the
// labels tied to their fields.

class QMainWindow;

void AssignAccessKeys(QMainWindow& window);
