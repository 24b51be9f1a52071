#include "ui/widgets/FixedCheckMark.h"

#include <QAction>

void ShowFixedCheckMark(QAction& action) {
    action.setCheckable(true);
    action.setChecked(true);
    // A click toggles a checkable entry before it reports the click: put the mark back.
    QObject::connect(&action, &QAction::toggled, &action, [&action](bool checked) {
        if (!checked) {
            action.setChecked(true);
        }
    });
}
