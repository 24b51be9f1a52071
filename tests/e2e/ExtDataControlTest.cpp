// The ext data-control protocol, which no compositor of this system offers yet: a
// small compositor of the test's own offers a seat and ext_data_control_manager_v1,
// records what the program's helper offers, and asks it for the text as a clipboard
// manager would.

#include "Polling.h"
#include "ProgramFolder.h"
#include "ext-data-control-v1-server.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>
#include <wayland-server.h>

namespace {

// Plays the Wayland server in the test's own thread, so a client gets an answer only while Serve
// runs. Binding the manager leads to sources and devices that all carry the compositor as user
// data; their requests fill m_offered and set m_selection. Receive and Cancel go the other way and
// send events to the client that owns the selection. The test starts the program, serves it until
// it ends, reads each type from the helper it leaves behind, then cancels the selection and serves
// on until the helper is gone.
class FakeCompositor final {
public:
    explicit FakeCompositor(const QString& socketPath) : m_display(wl_display_create()) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(socketPath);
        std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
        const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // Once added, the listening socket belongs to the display, which closes it when destroyed;
        // until then a failure has to close it here. m_ready then stays false, which the test
        // checks first.
        if (bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            listen(socket, 8) != 0 || wl_display_add_socket_fd(m_display, socket) != 0) {
            close(socket);
            return;
        }
        wl_global_create(m_display, &wl_seat_interface, 1, this, BindSeat);
        wl_global_create(m_display, &ext_data_control_manager_v1_interface, 1, this, BindManager);
        m_ready = true;
    }
    // A client whose hang-up the loop has not read yet is still the display's: the
    // display frees only those it is told to.
    ~FakeCompositor() {
        // Destroying the clients destroys their sources too, so SourceGone runs here, while the
        // members it touches are still alive.
        wl_display_destroy_clients(m_display);
        wl_display_destroy(m_display);
    }
    FakeCompositor(const FakeCompositor&) = delete;
    FakeCompositor& operator=(const FakeCompositor&) = delete;

    bool Ready() const { return m_ready; }
    const std::vector<std::string>& Offered() const { return m_offered; }
    bool HasSelection() const { return m_selection != nullptr; }

    // Handles the clients' requests for up to timeoutMs.
    void Serve(int timeoutMs) {
        // A single pass: it returns as soon as some request has been handled, or after timeoutMs
        // with none. The flush then sends the events queued meanwhile, which would otherwise stay
        // in the buffers.
        wl_event_loop_dispatch(wl_display_get_event_loop(m_display), timeoutMs);
        wl_display_flush_clients(m_display);
    }
    // Asks the selection's owner for a type, as a pasting client would, and reads it.
    QByteArray Receive(const char* type) {
        int ends[2];
        // Non-blocking, so that an empty pipe does not stop the loop below from serving the
        // helper, which must first be sent the event.
        if (m_selection == nullptr || pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
            // Not empty, so a missing selection cannot pass for a type that yields no bytes.
            return "(no selection)";
        }
        ext_data_control_source_v1_send_send(m_selection, type, ends[1]);
        // With this end left open, read would never report the end of the data and the loop would
        // run its full 20 seconds.
        close(ends[1]); // the event carries its own copy
        QByteArray received;
        QElapsedTimer elapsed;
        elapsed.start();
        for (bool ended = false; !ended && elapsed.elapsed() < 20000;) {
            Serve(10);
            char buffer[4096];
            const ssize_t count = read(ends[0], buffer, sizeof buffer);
            if (count > 0) {
                received.append(buffer, count);
            }
            // Zero means that every writer has closed; -1 means nothing has arrived yet, and the
            // loop goes on. A batch of 40 bytes may thus give -1, 40, 0. When time runs out, what
            // came so far is returned.
            ended = count == 0;
        }
        close(ends[0]);
        return received;
    }
    // Another client took the clipboard.
    void Cancel() {
        // m_selection is left set: it becomes null when the owner destroys the source or
        // disconnects, through SourceGone.
        if (m_selection != nullptr) {
            ext_data_control_source_v1_send_cancelled(m_selection);
            wl_display_flush_clients(m_display);
        }
    }

private:
    // Valid for managers, sources and devices only; the seat is created with null user data.
    static FakeCompositor* Of(wl_resource* resource) {
        return static_cast<FakeCompositor*>(wl_resource_get_user_data(resource));
    }
    static void Destroy(wl_client*, wl_resource* resource) { wl_resource_destroy(resource); }

    static void BindSeat(wl_client* client, void*, uint32_t version, uint32_t id) {
        // No handlers and no capabilities event: the seat is there for a client to name when it
        // asks for a device.
        static const struct wl_seat_interface kSeat {};
        wl_resource* seat =
            wl_resource_create(client, &wl_seat_interface, static_cast<int>(version), id);
        wl_resource_set_implementation(seat, &kSeat, nullptr, nullptr);
    }

    static void Offer(wl_client*, wl_resource* source, const char* type) {
        // Offers of all sources are appended in order of arrival and never cleared, so a repeated
        // type or a second source would show up in the test's exact comparison.
        Of(source)->m_offered.emplace_back(type);
    }
    static void SourceGone(wl_resource* source) {
        // A source that has already been replaced may be destroyed later, and that must not clear
        // the newer selection.
        if (Of(source)->m_selection == source) {
            Of(source)->m_selection = nullptr;
        }
    }
    static void SetSelection(wl_client*, wl_resource* device, wl_resource* source) {
        // A null source is how a client clears the selection. A source that gets replaced is not
        // told so here.
        Of(device)->m_selection = source;
    }
    // Ignored, but present, because libwayland calls requests through this table.
    static void SetPrimarySelection(wl_client*, wl_resource*, wl_resource*) {}

    static void CreateSource(wl_client* client, wl_resource* manager, uint32_t id) {
        static const struct ext_data_control_source_v1_interface kSource {
            .offer = Offer, .destroy = Destroy
        };
        wl_resource* source = wl_resource_create(client, &ext_data_control_source_v1_interface,
                                                 wl_resource_get_version(manager), id);
        // SourceGone is the resource's destructor, so it runs on an explicit destroy as well as on
        // a disconnect, and m_selection never points to a freed source.
        wl_resource_set_implementation(source, &kSource, Of(manager), SourceGone);
    }
    static void GetDevice(wl_client* client, wl_resource* manager, uint32_t id, wl_resource*) {
        static const struct ext_data_control_device_v1_interface kDevice {
            .set_selection = SetSelection, .destroy = Destroy,
            .set_primary_selection = SetPrimarySelection
        };
        wl_resource* device = wl_resource_create(client, &ext_data_control_device_v1_interface,
                                                 wl_resource_get_version(manager), id);
        // The seat argument is ignored, as there is only one, and no destructor is needed because
        // no state refers to a device.
        wl_resource_set_implementation(device, &kDevice, Of(manager), nullptr);
    }
    static void BindManager(wl_client* client, void* data, uint32_t version, uint32_t id) {
        static const struct ext_data_control_manager_v1_interface kManager {
            .create_data_source = CreateSource, .get_data_device = GetDevice, .destroy = Destroy
        };
        wl_resource* manager = wl_resource_create(client, &ext_data_control_manager_v1_interface,
                                                  static_cast<int>(version), id);
        wl_resource_set_implementation(manager, &kManager, data, nullptr);
    }

    wl_display* m_display;
    std::vector<std::string> m_offered;
    wl_resource* m_selection = nullptr;
    bool m_ready = false;
};

TEST(ExtDataControlTest, HelperServesTheBatchThroughTheExtProtocol) {
    ProgramFolder program{"Words"};
    ASSERT_TRUE(program.Ready());
    // Three passwords of 12 characters with CR LF between them make 12 + 2 + 12 + 2 + 12 = 40
    // bytes.
    program.Folder().Write(QStringLiteral("Settings.ini"),
                           "[General]\r\nPasswordLength=12\r\nNumberOfPasswords=3\r\n");
    const QString socket = program.FilePath(QStringLiteral("wayland-ext"));
    FakeCompositor compositor(socket);
    ASSERT_TRUE(compositor.Ready());

    // The run waits for its helper, which waits for this compositor: served meanwhile.
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Without these two, neither an X display nor a forced Qt platform from the caller's
    // environment can draw the program away from this compositor.
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), socket);
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C"));
    run.setProcessEnvironment(environment);
    run.setWorkingDirectory(program.Folder().Path());
    run.start(program.FilePath(QStringLiteral("brindle")), {QStringLiteral("--clipboard")});
    run.closeWriteChannel();
    // One long waitForFinished would deadlock: the compositor lives in this thread, so short turns
    // of serving and waiting alternate.
    const bool ended = WaitUntil(
        [&] {
            compositor.Serve(10);
            return run.waitForFinished(1);
        },
        30000, 0);
    ASSERT_TRUE(ended);
    EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    EXPECT_EQ(compositor.Offered(),
              (std::vector<std::string>{"text/plain;charset=utf-8", "x-kde-passwordManagerHint"}));
    ASSERT_TRUE(compositor.HasSelection());

    const QByteArray text = compositor.Receive("text/plain;charset=utf-8");
    // Two passwords followed by CR LF, then one without: a line end after the last password fails
    // the match.
    const QRegularExpression batch(
        QStringLiteral("^([a-hjkmnp-zA-HJ-NP-Z2-9]{12}\\r\\n){2}[a-hjkmnp-zA-HJ-NP-Z2-9]{12}$"));
    EXPECT_TRUE(batch.match(QString::fromLatin1(text)).hasMatch()) << text.toStdString();
    EXPECT_EQ(compositor.Receive("x-kde-passwordManagerHint"), QByteArray("secret"));
    EXPECT_EQ(compositor.Receive("text/html"), QByteArray()) << "a type never offered";

    compositor.Cancel();
    const QString helper =
        program.FilePath(QStringLiteral("brindle")) + QStringLiteral(" --serve-clipboard");
    // Serving goes on because the helper's reaction to the cancel, and its hang-up, still have to
    // be read.
    EXPECT_TRUE(WaitUntil([&] {
        compositor.Serve(10);
        return ProcessesRunning(helper).isEmpty();
    }));
}

} // namespace
