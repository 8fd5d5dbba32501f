// Measures how long a program takes from launch until its first top-level window is mapped.
//
//   launch_to_map [--timeout SECONDS] [--log FILE] -- PROGRAM [ARGS...]
//
// Listens for SubstructureNotify on the root window of $DISPLAY before it starts the program, so no map can
// be missed and no polling delay is added; the clock starts just before fork() and stops at the first
// MapNotify of a direct child of the root that is not override-redirect (a menu or tooltip would be).
// Without a window manager (a bare Xvfb) that is the program's top-level window. The program is then ended
// (SIGTERM, SIGKILL after a second) and the elapsed milliseconds are printed on standard output.
// Exit status: 0 measured, 1 the program exited or timed out before mapping, 2 usage or display error.

#include <xcb/xcb.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

double nowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) * 1000.0 + double(ts.tv_nsec) / 1e6;
}

struct Options {
    double timeoutMs = 10'000;
    std::string logFile = "/dev/null";
    std::vector<char*> command;
};

bool parse(int argc, char** argv, Options& options) {
    int i = 1;
    for (; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--") {
            ++i;
            break;
        }
        if (arg == "--timeout" && i + 1 < argc) {
            options.timeoutMs = std::atof(argv[++i]) * 1000.0;
        } else if (arg == "--log" && i + 1 < argc) {
            options.logFile = argv[++i];
        } else {
            return false;
        }
    }
    for (; i < argc; ++i) {
        options.command.push_back(argv[i]);
    }
    options.command.push_back(nullptr);
    return options.command.size() > 1 && options.timeoutMs > 0;
}

pid_t launch(const Options& options) {
    const pid_t pid = fork();
    if (pid != 0) {
        return pid;
    }
    // The child's output goes to the log so that it cannot block on a full pipe or clutter the timings.
    const int log = open(options.logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (log >= 0) {
        dup2(log, STDOUT_FILENO);
        dup2(log, STDERR_FILENO);
        close(log);
    }
    execvp(options.command[0], options.command.data());
    std::fprintf(stderr, "launch_to_map: cannot run %s: %s\n", options.command[0], std::strerror(errno));
    _exit(127);
}

void endChild(pid_t pid) {
    kill(pid, SIGTERM);
    const double deadline = nowMs() + 1000;
    while (nowMs() < deadline) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            return;
        }
        usleep(5000);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr, "usage: launch_to_map [--timeout SECONDS] [--log FILE] -- PROGRAM [ARGS...]\n");
        return 2;
    }

    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "launch_to_map: cannot open the display %s\n", std::getenv("DISPLAY"));
        xcb_disconnect(connection);
        return 2;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) {
        xcb_screen_next(&screens);
    }
    const xcb_window_t root = screens.data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // Checked, so the selection is in force on the server before the program starts.
    xcb_generic_error_t* error = xcb_request_check(
        connection, xcb_change_window_attributes_checked(connection, root, XCB_CW_EVENT_MASK, &mask));
    if (error != nullptr) {
        std::fprintf(stderr, "launch_to_map: cannot listen on the root window (error %d)\n",
                     error->error_code);
        std::free(error);
        xcb_disconnect(connection);
        return 2;
    }

    const double start = nowMs();
    const pid_t pid = launch(options);
    if (pid < 0) {
        std::perror("launch_to_map: fork");
        xcb_disconnect(connection);
        return 2;
    }

    double mappedAt = -1;
    bool reaped = false;
    pollfd watch{xcb_get_file_descriptor(connection), POLLIN, 0};
    while (mappedAt < 0) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> owned(event, &std::free);
            if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY) {
                continue;
            }
            const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
            if (map->event == root && !map->override_redirect) {
                mappedAt = nowMs();
                break;
            }
        }
        if (mappedAt >= 0) {
            break;
        }
        const double left = start + options.timeoutMs - nowMs();
        reaped = waitpid(pid, nullptr, WNOHANG) == pid;
        if (left <= 0 || xcb_connection_has_error(connection) || reaped) {
            break;
        }
        // Short waits only so that a program that exits early is noticed; the map event itself wakes us.
        poll(&watch, 1, int(std::min(left, 50.0)) + 1);
    }

    if (!reaped) {
        endChild(pid);
    }
    xcb_disconnect(connection);
    if (mappedAt < 0) {
        std::fprintf(stderr, "launch_to_map: %s did not map a window\n", options.command[0]);
        return 1;
    }
    std::printf("%.1f\n", mappedAt - start);
    return 0;
}
