/*
 * Runs Qt's delivery of each event inside the out-of-memory guard.
 */
#include "ui/platform/GuardedApplication.h"

#include "program/WindowStart.h"

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    return DeliverOrEndOnOutOfMemory([&] { return QApplication::notify(receiver, event); });
}
