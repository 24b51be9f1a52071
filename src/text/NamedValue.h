#pragma once
// An item of a list that shows names and carries values, as a drop-down does.

#include <QList>
#include <QString>

struct NamedValue {
    QString Name;
    int Value = 0;
};
using NamedValueList = QList<NamedValue>;
