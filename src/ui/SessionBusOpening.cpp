/*
 * Starts a thread whose one task is the first sessionBus() call; Qt itself keeps the shared
 * connection.
 */
#include "ui/SessionBusOpening.h"

#include <QDBusConnection>

SessionBusOpening::SessionBusOpening() : m_opening([] { QDBusConnection::sessionBus(); }) {}
