#pragma once
// Translates a window's strings once it is built: the captions of the window, its
// labels, buttons, check boxes, group boxes, tabs, actions and menus, and their
// hints, each looked up by its upper-case path (TFORMMAIN.CB_USEDIGITS.CAPTION).
// Lists of items are not translated, nor are texts the user types.

#include <QList>
#include <QString>
#include <functional>

class QObject;
class QWidget;

struct WindowString {
    QString Identifier; // upper case
    QString English;    // the text as the window holds it now
    std::function<void(const QString&)> Set;
};

// Marks a control whose text is data (a version, a name, a figure), not a caption.
void MarkAsData(QObject& object);

// Every translatable string of the window, in the order of its objects.
QList<WindowString> WindowStrings(QWidget& window);

void TranslateWindow(QWidget& window);
