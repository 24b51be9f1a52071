#pragma once
// Access keys for a translated main window: the menu bar's titles, the tab captions,
// the buttons and check boxes and the labels that name a field are one scope (the
// menu titles first, so that Alt and a title's first letter opens that menu); each
// menu's items are a scope of their own. Run once the captions are translated.

class QMainWindow;

void AssignAccessKeys(QMainWindow& window);
