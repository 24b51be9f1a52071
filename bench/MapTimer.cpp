// Times a window program from its start to its window on the screen: starts the
// command, waits for the X server to map the first new top-level window (or the frame
// a window manager wraps it in), prints the milliseconds in between, then ends the
// command. Events, not polling: the root window's SubstructureNotify tells of every
// top-level created, reparented and mapped, as it happens.
//
//   map_timer COMMAND [ARGUMENT...]      (on the display DISPLAY names; nothing else
//                                         may map windows there meanwhile)
//
// Exit status 0 with the time on standard output; 1 when the command could not start,
// ended or timed out before showing a window.

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <poll.h>
#include <set>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kTimeout = std::chrono::seconds(30);

// What xcb hands over (events, errors) is freed with free().
struct ReplyFree {
    void operator()(void* reply) const { std::free(reply); }
};
using Event = std::unique_ptr<xcb_generic_event_t, ReplyFree>;

struct ConnectionClose {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};

bool ChildEnded(pid_t child) {
    int status = 0;
    return waitpid(child, &status, WNOHANG) == child;
}

void EndChild(pid_t child) {
    kill(child, SIGTERM);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fputs("usage: map_timer COMMAND [ARGUMENT...]\n", stderr);
        return 1;
    }
    const std::unique_ptr<xcb_connection_t, ConnectionClose> connection(
        xcb_connect(nullptr, nullptr));
    if (const int error = xcb_connection_has_error(connection.get()); error != 0) {
        std::fprintf(stderr, "map_timer: cannot open the display (xcb error %d)\n", error);
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection.get())).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // Checked, so the selection is in force before the command starts.
    if (const std::unique_ptr<xcb_generic_error_t, ReplyFree> error{xcb_request_check(
            connection.get(), xcb_change_window_attributes_checked(connection.get(), root,
                                                                   XCB_CW_EVENT_MASK, &mask))}) {
        std::fputs("map_timer: cannot watch the root window\n", stderr);
        return 1;
    }

    const Clock::time_point start = Clock::now();
    // The command's own output goes to standard error: standard output holds the time alone.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[1], &actions, nullptr, argv + 1, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        std::fprintf(stderr, "map_timer: cannot start %s\n", argv[1]);
        return 1;
    }

    // Windows the command made on the root, and the frames a window manager put them in.
    std::set<xcb_window_t> created;
    std::set<xcb_window_t> frames;
    pollfd descriptor{xcb_get_file_descriptor(connection.get()), POLLIN, 0};
    while (Clock::now() - start < kTimeout) {
        Event event(xcb_poll_for_event(connection.get()));
        if (!event) {
            if (xcb_connection_has_error(connection.get()) != 0 || ChildEnded(child)) {
                break;
            }
            poll(&descriptor, 1, 100);
            continue;
        }
        switch (event->response_type & 0x7F) {
        case XCB_CREATE_NOTIFY: {
            const auto* creation = reinterpret_cast<xcb_create_notify_event_t*>(event.get());
            if (creation->parent == root && creation->override_redirect == 0) {
                created.insert(creation->window);
            }
            break;
        }
        case XCB_REPARENT_NOTIFY: {
            const auto* reparented = reinterpret_cast<xcb_reparent_notify_event_t*>(event.get());
            if (created.count(reparented->window) != 0) {
                frames.insert(reparented->parent);
            }
            break;
        }
        case XCB_MAP_NOTIFY: {
            const auto* mapped = reinterpret_cast<xcb_map_notify_event_t*>(event.get());
            if (mapped->event == root &&
                (frames.count(mapped->window) != 0 || created.count(mapped->window) != 0)) {
                const std::chrono::duration<double, std::milli> elapsed = Clock::now() - start;
                std::printf("%.3f\n", elapsed.count());
                std::fflush(stdout);
                EndChild(child);
                return 0;
            }
            break;
        }
        default:
            break;
        }
    }
    std::fprintf(stderr, "map_timer: %s showed no window\n", argv[1]);
    EndChild(child);
    return 1;
}
