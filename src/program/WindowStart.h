#pragma once
// The window's start, bounded as the clipboard helper's is: a display platform or a
// bus that does not answer in time (a thread it waits for could not be made under a
// memory limit) ends the run with the usage status and says why, instead of a window
// that neither appears nor ends. Memory that runs out inside an event handler ends
// the run the same way: Qt cannot carry an exception through its event loop.

#include <functional>

// Far above a start on a loaded machine, short enough for a user who waits.
inline constexpr int kWindowStartSeconds = 15;

// Ends the run (status 2, a message on standard error) unless CancelWindowStartBound
// comes within the seconds.
void BoundWindowStart(int seconds = kWindowStartSeconds);
// The window is shown: its start is done.
void CancelWindowStartBound();

// Runs an event's delivery; memory that runs out in it ends the run with status 2 and
// "out of memory" on standard error (while starting: the platform could not start).
bool DeliverOrEndOnOutOfMemory(const std::function<bool()>& deliver);
