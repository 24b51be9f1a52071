/*
 * Trims by moving indexes inward past characters of code 32 or less, then cutting once.
 */
#include "text/Trim.h"

namespace {

bool IsControlOrBlank(QChar c) {
    return c.unicode() <= 32;
}

} // namespace

QString TrimControlsAndBlanks(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsControlOrBlank(text.at(begin))) {
        ++begin;
    }
    // On text that is all blank, begin has already reached end, so nothing is left for mid to
    // take.
    while (end > begin && IsControlOrBlank(text.at(end - 1))) {
        --end;
    }
    return text.mid(begin, end - begin);
}

QString TrimTrailingControlsAndBlanks(QString text) {
    qsizetype end = text.size();
    while (end > 0 && IsControlOrBlank(text.at(end - 1))) {
        --end;
    }
    text.truncate(end); // in place: a whole batch is megabytes
    return text;
}
