/*
 * Takes and serves a Wayland compositor's clipboard on one thread: it connects to the socket,
 * picks a seat and a manager from the registry, then offers a source and sets it as the selection.
 * Waiting goes through DispatchWithin, which runs the listener callbacks; these set the flags that
 * the waiting loops test. The text stays in the HelperInput, which the server only refers to.
 * Input, connection, globals and server are declared in that order, so each is destroyed before
 * what it depends on. The probe for support stops after the registry and leaves the clipboard
 * alone.
 */
#include "clipboard/wayland/DataControlClipboard.h"

#include "clipboard/ClipboardHelper.h"
#include "clipboard/WaylandClipboard.h"
#include "files/Descriptors.h"
#include "files/RetryOnInterrupt.h"

#include <QByteArray>
#include <QFile>

#ifdef Q_OS_UNIX
#include "ext-data-control-v1-client.h"
#include "wlr-data-control-unstable-v1-client.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <wayland-client.h>
#endif

namespace {

// Send compares a request with this exact spelling, the same one the source offers.
constexpr char kTextType[] = "text/plain;charset=utf-8";
// Tells clipboard managers and history tools not to keep the text.
constexpr char kPasswordManagerHint[] = "x-kde-passwordManagerHint";
constexpr char kSecret[] = "secret";
// How long a reader of the clipboard may take to read one offer before it is dropped.
constexpr int kReaderTimeoutMs = 5000;

using Clock = std::chrono::steady_clock;

#ifdef Q_OS_UNIX
// Never negative, because poll takes a negative timeout as "wait forever"; a deadline already past
// gives 0, and so does less than a millisecond left. The upper limit of one day, 86,400,000 ms,
// keeps the cast within an int, so a caller with a later deadline must loop.
int MillisecondsUntil(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, 1000 * 60 * 60 * 24));
}

// Writes the bytes to a reader's pipe, giving up on a reader that stops reading.
void WriteToReader(int fd, QByteArrayView bytes) {
    // With a blocking pipe, a reader that stops reading would stall the helper's only thread
    // inside write.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    // One deadline covers the whole text, not each piece: progress does not extend it.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(kReaderTimeoutMs);
    while (!bytes.isEmpty()) {
        const ssize_t written =
            RetryOnInterrupt(write, fd, bytes.data(), static_cast<size_t>(bytes.size()));
        if (written > 0) {
            // A pipe may accept only part: of 100,000 bytes with 65,536 taken, the view moves on
            // to the remaining 34,464.
            bytes = bytes.sliced(written);
            continue;
        }
        if (written < 0 && errno == EAGAIN) {
            pollfd wait{fd, POLLOUT, 0};
            // Also above 0 when the reader has closed its end; the next write then fails with
            // EPIPE and ends the loop.
            if (poll(&wait, 1, MillisecondsUntil(deadline)) > 0) {
                continue;
            }
        }
        return; // a reader gone (EPIPE) or too slow: its copy ends here
    }
}

// Reads and dispatches the compositor's events, waiting up to timeoutMs for them:
// 1 when some were dispatched, 0 when none came, -1 when the connection broke.
int DispatchWithin(wl_display* display, int timeoutMs) {
    // Preparing to read fails while events are still queued, so those are dispatched first. Once
    // it succeeds, it must be paired with a read or a cancel on every path below.
    while (wl_display_prepare_read(display) != 0) {
        if (wl_display_dispatch_pending(display) < 0) {
            return -1;
        }
    }
    // EAGAIN means the socket is full for now; the unsent requests stay in libwayland's buffer for
    // a later flush.
    if (wl_display_flush(display) < 0 && errno != EAGAIN) {
        wl_display_cancel_read(display);
        return -1;
    }
    pollfd wait{wl_display_get_fd(display), POLLIN, 0};
    const int ready = poll(&wait, 1, timeoutMs);
    if (ready <= 0) {
        wl_display_cancel_read(display);
        // A signal that interrupts the wait counts as "no events", so callers loop and work out
        // their timeout again.
        return ready < 0 && errno != EINTR ? -1 : 0;
    }
    if (wl_display_read_events(display) < 0) {
        return -1;
    }
    return wl_display_dispatch_pending(display) < 0 ? -1 : 1;
}

// Waits until the compositor has handled every request sent so far; false when the
// connection broke or the compositor did not answer in time.
bool RoundTrip(wl_display* display, int timeoutMs) {
    // The compositor answers requests in order, so events it sent for earlier requests are
    // dispatched before this flag turns true. Globals::Read relies on that to have seen the
    // announced globals.
    bool done = false;
    wl_callback* callback = wl_display_sync(display);
    // Static because libwayland keeps the pointer to the listener and does not copy it.
    static const wl_callback_listener kListener{
        .done = [](void* data, wl_callback*, uint32_t) { *static_cast<bool*>(data) = true; }};
    wl_callback_add_listener(callback, &kListener, &done);
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done && Clock::now() < deadline) {
        if (DispatchWithin(display, MillisecondsUntil(deadline)) < 0) {
            break;
        }
    }
    // The callback holds the address of a local variable; destroying it keeps an answer that comes
    // after the timeout from writing there.
    wl_callback_destroy(callback);
    return done;
}

// A connection to the compositor through a socket this process opened itself, so the
// socket checked is the one used.
class Connection final {
public:
    // Does not report failure itself: every early return leaves the display null, which callers
    // must test before use.
    explicit Connection(const QString& socketPath) {
        if (!ForeignSocketReason(socketPath).isEmpty()) {
            return;
        }
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(socketPath);
        // Equality is refused too, which leaves room for the terminating zero: where sun_path has
        // 108 bytes, the longest path accepted has 107.
        if (path.size() >= static_cast<qsizetype>(sizeof address.sun_path)) {
            return;
        }
        std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
        Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        if (!socket.IsOpen() || connect(socket.Get(), reinterpret_cast<const sockaddr*>(&address),
                                        sizeof address) != 0) {
            return;
        }
        // libwayland owns the descriptor from here on and closes it, even if this call fails.
        m_display = wl_display_connect_to_fd(socket.Release());
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() {
        if (m_display != nullptr) {
            wl_display_disconnect(m_display);
        }
    }
    wl_display* Display() const { return m_display; }

private:
    wl_display* m_display = nullptr;
};

// The globals the clipboard needs: a seat and a data-control manager of either kind.
struct Globals final {
    wl_seat* Seat = nullptr;
    ext_data_control_manager_v1* ExtManager = nullptr;
    zwlr_data_control_manager_v1* WlrManager = nullptr;

    // Called once for each global. The first of each kind is kept and later ones are passed over,
    // so with two seats the clipboard of the first one announced is used.
    static void Announce(void* data, wl_registry* registry, uint32_t name, const char* interface,
                         uint32_t) {
        auto* globals = static_cast<Globals*>(data);
        const auto bind = [&](const wl_interface& kind) {
            // Version 1 is the lowest a global can have, so this bind suits whatever version the
            // compositor announces.
            return wl_registry_bind(registry, name, &kind, 1);
        };
        if (globals->Seat == nullptr && std::strcmp(interface, wl_seat_interface.name) == 0) {
            globals->Seat = static_cast<wl_seat*>(bind(wl_seat_interface));
        } else if (globals->ExtManager == nullptr &&
                   std::strcmp(interface, ext_data_control_manager_v1_interface.name) == 0) {
            globals->ExtManager = static_cast<ext_data_control_manager_v1*>(
                bind(ext_data_control_manager_v1_interface));
        } else if (globals->WlrManager == nullptr &&
                   std::strcmp(interface, zwlr_data_control_manager_v1_interface.name) == 0) {
            globals->WlrManager = static_cast<zwlr_data_control_manager_v1*>(
                bind(zwlr_data_control_manager_v1_interface));
        }
    }
    // Empty but needed: libwayland aborts on an event whose handler is null.
    static void Remove(void*, wl_registry*, uint32_t) {}

    bool Read(wl_display* display) {
        static const wl_registry_listener kListener{.global = Announce, .global_remove = Remove};
        m_registry = wl_display_get_registry(display);
        // The registry keeps this address and can announce globals later, while the clipboard is
        // being served, so the object must stay in place until it is destroyed.
        wl_registry_add_listener(m_registry, &kListener, this);
        return RoundTrip(display, kHelperTakeSeconds * 1000);
    }
    bool Offered() const {
        return Seat != nullptr && (ExtManager != nullptr || WlrManager != nullptr);
    }

    ~Globals() {
        if (ExtManager != nullptr) {
            ext_data_control_manager_v1_destroy(ExtManager);
        }
        if (WlrManager != nullptr) {
            zwlr_data_control_manager_v1_destroy(WlrManager);
        }
        if (Seat != nullptr) {
            wl_seat_destroy(Seat);
        }
        if (m_registry != nullptr) {
            wl_registry_destroy(m_registry);
        }
    }

private:
    wl_registry* m_registry = nullptr;
};

// The two data-control protocols differ only in their names: one server serves both.
struct ExtProtocol final {
    using Manager = ext_data_control_manager_v1;
    using Device = ext_data_control_device_v1;
    using Source = ext_data_control_source_v1;
    using Offer = ext_data_control_offer_v1;
    using SourceListener = ext_data_control_source_v1_listener;
    using DeviceListener = ext_data_control_device_v1_listener;
    static Source* CreateSource(Manager* m) {
        return ext_data_control_manager_v1_create_data_source(m);
    }
    static Device* GetDevice(Manager* m, wl_seat* s) {
        return ext_data_control_manager_v1_get_data_device(m, s);
    }
    static void AddListener(Source* s, const SourceListener* l, void* d) {
        ext_data_control_source_v1_add_listener(s, l, d);
    }
    static void AddListener(Device* s, const DeviceListener* l, void* d) {
        ext_data_control_device_v1_add_listener(s, l, d);
    }
    static void OfferType(Source* s, const char* type) {
        ext_data_control_source_v1_offer(s, type);
    }
    // A null source unsets the selection, which is how Serve clears the clipboard.
    static void SetSelection(Device* d, Source* s) {
        ext_data_control_device_v1_set_selection(d, s);
    }
    static void Destroy(Source* s) { ext_data_control_source_v1_destroy(s); }
    static void Destroy(Device* d) { ext_data_control_device_v1_destroy(d); }
    static void Destroy(Offer* o) { ext_data_control_offer_v1_destroy(o); }
};

// Must keep the same member names as ExtProtocol, since DataControlServer reaches the protocol
// only through them.
struct WlrProtocol final {
    using Manager = zwlr_data_control_manager_v1;
    using Device = zwlr_data_control_device_v1;
    using Source = zwlr_data_control_source_v1;
    using Offer = zwlr_data_control_offer_v1;
    using SourceListener = zwlr_data_control_source_v1_listener;
    using DeviceListener = zwlr_data_control_device_v1_listener;
    static Source* CreateSource(Manager* m) {
        return zwlr_data_control_manager_v1_create_data_source(m);
    }
    static Device* GetDevice(Manager* m, wl_seat* s) {
        return zwlr_data_control_manager_v1_get_data_device(m, s);
    }
    static void AddListener(Source* s, const SourceListener* l, void* d) {
        zwlr_data_control_source_v1_add_listener(s, l, d);
    }
    static void AddListener(Device* s, const DeviceListener* l, void* d) {
        zwlr_data_control_device_v1_add_listener(s, l, d);
    }
    static void OfferType(Source* s, const char* type) {
        zwlr_data_control_source_v1_offer(s, type);
    }
    static void SetSelection(Device* d, Source* s) {
        zwlr_data_control_device_v1_set_selection(d, s);
    }
    static void Destroy(Source* s) { zwlr_data_control_source_v1_destroy(s); }
    static void Destroy(Device* d) { zwlr_data_control_device_v1_destroy(d); }
    static void Destroy(Offer* o) { zwlr_data_control_offer_v1_destroy(o); }
};

// One batch served through one data-control manager, from memory on each request.
template <typename Protocol> class DataControlServer final {
public:
    // Prepares the source and the device without touching the selection. Both types are offered
    // here because the protocol forbids adding one after the source has been set as the selection.
    DataControlServer(wl_display* display, typename Protocol::Manager* manager, wl_seat* seat,
                      HelperInput& input)
        : m_display(display), m_input(input) {
        m_source = Protocol::CreateSource(manager);
        // The listeners hold this object's address, so it must not move; copying is deleted below.
        Protocol::AddListener(m_source, &kSourceListener, this);
        Protocol::OfferType(m_source, kTextType);
        Protocol::OfferType(m_source, kPasswordManagerHint);
        m_device = Protocol::GetDevice(manager, seat);
        Protocol::AddListener(m_device, &kDeviceListener, this);
    }
    DataControlServer(const DataControlServer&) = delete;
    DataControlServer& operator=(const DataControlServer&) = delete;
    ~DataControlServer() {
        if (m_source != nullptr) {
            Protocol::Destroy(m_source);
        }
        Protocol::Destroy(m_device);
        // The destroy requests are only buffered until this flush sends them, ahead of the
        // disconnect.
        wl_display_flush(m_display);
    }

    // Takes the clipboard; true once the compositor has it.
    bool Take() {
        Protocol::SetSelection(m_device, m_source);
        // An answer alone is not enough: if another client took the clipboard during the round
        // trip, Cancelled has set m_ended and the take counts as failed.
        return RoundTrip(m_display, kHelperTakeSeconds * 1000) && !m_ended;
    }

    // Serves until another client takes the clipboard, the compositor goes, or the
    // time is up (0 seconds: never); a clipboard still held then is cleared.
    void Serve(int clearAfterSeconds) {
        // Fixed once, so requests served in between do not postpone the clearing. The maximum is
        // only a placeholder: without a limit the deadline is not read, and the timeout is -1,
        // which waits until an event comes.
        const Clock::time_point deadline =
            clearAfterSeconds > 0 ? Clock::now() + std::chrono::seconds(clearAfterSeconds)
                                  : Clock::time_point::max();
        while (!m_ended) {
            const int timeout = clearAfterSeconds > 0 ? MillisecondsUntil(deadline) : -1;
            // Reached only while m_ended is false, so a clipboard known to be lost is not cleared.
            if (clearAfterSeconds > 0 && timeout == 0) {
                Protocol::SetSelection(m_device, nullptr);
                // Sends the request and waits until it is handled, since the connection closes
                // soon after. The result does not matter: serving ends either way.
                RoundTrip(m_display, kReaderTimeoutMs);
                return;
            }
            // A result of 0 is no reason to stop: the wait ran out or a signal came, and the next
            // pass checks the deadline again.
            if (DispatchWithin(m_display, timeout) < 0) {
                return;
            }
        }
    }

private:
    // Runs inside DispatchWithin on the helper's only thread. While one reader is served, other
    // readers, a loss of the clipboard and the clearing all wait, hence the time limit in
    // WriteToReader.
    static void Send(void* data, typename Protocol::Source*, const char* type, int32_t fd) {
        const auto* server = static_cast<DataControlServer*>(data);
        if (std::strcmp(type, kTextType) == 0) {
            WriteToReader(fd, server->m_input.Text());
        } else if (std::strcmp(type, kPasswordManagerHint) == 0) {
            // The view ends before the array's terminating zero, so exactly the six letters are
            // written.
            WriteToReader(fd, QByteArrayView(kSecret));
        }
        // The descriptor belongs to this process, and closing it tells the reader that the data is
        // complete. A request for another type gets an empty answer this way.
        close(fd);
    }
    // Comes when another selection replaces this source. It only sets the flag; the destructor
    // destroys the source later.
    static void Cancelled(void* data, typename Protocol::Source*) {
        static_cast<DataControlServer*>(data)->m_ended = true;
    }
    // Each offer arrives as a new object that the client must destroy, or they would pile up with
    // every copy made elsewhere.
    static void DataOffer(void*, typename Protocol::Device*, typename Protocol::Offer* offer) {
        Protocol::Destroy(offer); // what others offer is never read here
    }
    // Must not use its offer, which DataOffer has already destroyed. Losing the clipboard is
    // learned from Cancelled instead.
    static void Selection(void*, typename Protocol::Device*, typename Protocol::Offer*) {}
    // The device is of no further use after this event, so serving ends as it does after a loss.
    static void Finished(void* data, typename Protocol::Device*) {
        static_cast<DataControlServer*>(data)->m_ended = true;
    }

    static constexpr
        typename Protocol::SourceListener kSourceListener{.send = Send, .cancelled = Cancelled};
    static constexpr
        typename Protocol::DeviceListener kDeviceListener{.data_offer = DataOffer,
                                                          .selection = Selection,
                                                          .finished = Finished,
                                                          .primary_selection = Selection};

    wl_display* m_display;
    // Read again on each request, so the input must keep its text for as long as the server runs.
    HelperInput& m_input;
    typename Protocol::Source* m_source = nullptr;
    typename Protocol::Device* m_device = nullptr;
    // Set by the callbacks and never reset: a server that has lost the clipboard cannot take it
    // again.
    bool m_ended = false;
};

// Readiness is reported only after the clipboard is taken, and the start limit is lifted just
// before that, as serving may last indefinitely. Status 1 means the clipboard was not taken; a
// connection lost while serving still gives 0.
template <typename Protocol>
int ServeThrough(wl_display* display, typename Protocol::Manager* manager, wl_seat* seat,
                 HelperInput& input) {
    DataControlServer<Protocol> server(display, manager, seat, input);
    if (!server.Take()) {
        return 1;
    }
    CancelHelperBound();
    ReportHelperReady();
    server.Serve(input.ClearAfterSeconds());
    return 0;
}

#endif

} // namespace

// False also when the socket is refused or the compositor does not answer in time, not only when
// it lacks the protocol.
bool DataControlOffered(const QString& socketPath) {
#ifdef Q_OS_UNIX
    const Connection connection(socketPath);
    if (connection.Display() == nullptr) {
        return false;
    }
    Globals globals;
    return globals.Read(connection.Display()) && globals.Offered();
#else
    Q_UNUSED(socketPath);
    return false;
#endif
}

int ServeDataControlClipboard() {
#ifdef Q_OS_UNIX
    // A reader that goes away must not end the helper that serves the others.
    std::signal(SIGPIPE, SIG_IGN);
    // Declared ahead of the connection and the server, so the text outlives every callback that
    // may read it.
    HelperInput input;
    if (!input.Read()) {
        return 1;
    }
    BoundHelperStart(&input);
    const QString socket = WaylandSocketPath(qEnvironmentVariable("WAYLAND_DISPLAY"),
                                             qEnvironmentVariable("XDG_RUNTIME_DIR"));
    const Connection connection(socket);
    if (connection.Display() == nullptr) {
        return 1;
    }
    Globals globals;
    if (!globals.Read(connection.Display()) || !globals.Offered()) {
        return 1;
    }
    // Where both managers were bound, the ext one is used and the wlr one stays idle until the
    // globals are destroyed.
    if (globals.ExtManager != nullptr) {
        return ServeThrough<ExtProtocol>(connection.Display(), globals.ExtManager, globals.Seat,
                                         input);
    }
    return ServeThrough<WlrProtocol>(connection.Display(), globals.WlrManager, globals.Seat, input);
#else
    return 1;
#endif
}
