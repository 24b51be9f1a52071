#pragma once
// The session bus, opened on a thread of its own while the window is built. The
// accessibility bridge asks for it as the first control is made and waits until the
// connection stands, or, where no bus runs, until the attempt to start one has failed
// (some ten milliseconds spent waiting). Asked for first from here, that wait overlaps
// with building the window, and the bridge finds the connection made.

#include <thread>

class SessionBusOpening final {
public:
    SessionBusOpening();

private:
    std::jthread m_opening; // joined as this ends
};
