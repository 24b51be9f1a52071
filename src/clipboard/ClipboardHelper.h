#pragma once
// The hidden helper run of this program that keeps a clipboard batch after the run
// that made it has ended: the run starts it detached, hands it the batch through a
// pipe (never a command line), and waits a bounded time for its answer. Both sides of
// that handshake are here; what the helper serves depends on the clipboard's route.

#include "clipboard/HelperMemory.h"

#include <QByteArray>
#include <QString>

// The helper's routes, the value of kServeClipboardHandshake in its environment.
inline constexpr char kHelperRouteX11[] = "xcb";
inline constexpr char kHelperRouteDataControl[] = "data-control";
inline constexpr char kHelperRouteWlCopyWatch[] = "wl-copy-watch";

// How long a helper may take to own the clipboard before it gives up by itself, and
// a little less than how long the run waits for it before ending it.
inline constexpr int kHelperTakeSeconds = 10;

// Starts the helper for the route, hands it the seconds after which to clear (0:
// never) and the text, and returns once it owns the clipboard. A helper that does not
// answer in time, or answers otherwise, is ended. Throws UserError, or UsageError when
// the helper's display platform could not start.
void HandToClipboardHelper(const char* route, const QString& text, int clearAfterSeconds);

// What a helper reads from its standard input, held in locked pages of its own; the
// text is wiped when this ends.
class HelperInput final {
public:
    HelperInput() = default;
    HelperInput(const HelperInput&) = delete;
    HelperInput& operator=(const HelperInput&) = delete;
    ~HelperInput() { Wipe(); }

    // Reads the seconds (a first line) and the text; false when the input is malformed.
    bool Read();
    int ClearAfterSeconds() const { return m_clearAfterSeconds; }
    // The text's bytes, inside the received buffer (no copy).
    QByteArrayView Text() const;
    // Overwrites the received bytes; async-signal-safe, so a handler may call it.
    void Wipe();

private:
    LockedBuffer m_received;
    qsizetype m_textStart = 0;
    int m_clearAfterSeconds = 0;
};

// The helper's answers on its standard output, which the run waits for.
void ReportHelperReady();
// The helper's display platform could not start; async-signal-safe.
void ReportHelperPlatformFailure(const char* reason);

// Ends the helper when it has not taken the clipboard within kHelperTakeSeconds,
// wiping the input first. Cancel once the helper is ready.
void BoundHelperStart(HelperInput* input);
void CancelHelperBound();
