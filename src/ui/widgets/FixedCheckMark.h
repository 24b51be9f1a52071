#pragma once
// A menu entry whose check mark shows a state that a click does not change (the
// language in effect until the next start): the entry is checked, and clicking it
// runs its command but leaves the mark where it is.

class QAction;

void ShowFixedCheckMark(QAction& action);
