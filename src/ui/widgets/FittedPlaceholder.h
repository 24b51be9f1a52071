#pragma once
// A placeholder that fits its field: shortened with an ellipsis to the field's width
// whenever that changes, and whole in the field's tooltip, so a long one (the names of
// every word list) is never cut off at an edge.

#include <QString>

class QLineEdit;

void FitPlaceholder(QLineEdit& field, const QString& placeholder);
