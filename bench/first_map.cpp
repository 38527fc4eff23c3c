// Waits for the first map of a top-level window with a given title and prints, at that
// moment, the wall clock and the CPU time its process has used: bench/compare.sh's start-up
// figures. Told by the X server (SubstructureNotify on the root window), so that the
// measuring costs the measured program nothing, where polling with xdotool every few
// milliseconds competes with it for the cores.
// Usage: first_map TITLE [seconds to wait, default 10]
// Prints "ready" once it listens, then "<ns since the epoch> <CPU µs> <pid>" at the map.
#include <poll.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t atomNamed(xcb_connection_t* connection, const std::string& name) {
    const ReplyPointer<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(name.size()), name.c_str()),
            nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

std::string property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name,
                     xcb_atom_t type) {
    const ReplyPointer<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, window, name, type, 0, 256),
                               nullptr),
        &std::free);
    if (!reply) return {};
    return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                       static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
}

// The scheduler's run time of every thread alive, as bench/sandbox.sh's cpu_us.
long long cpuMicroseconds(unsigned pid) {
    long long nanoseconds = 0;
    std::error_code error;
    for (const auto& thread : std::filesystem::directory_iterator(
             "/proc/" + std::to_string(pid) + "/task", error)) {
        long long ran = 0;
        if (std::ifstream(thread.path() / "schedstat") >> ran) nanoseconds += ran;
    }
    return nanoseconds / 1000;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: first_map TITLE [seconds]\n");
        return 2;
    }
    const std::string title = argv[1];
    const int limitMs = (argc > 2 ? std::atoi(argv[2]) : 10) * 1000;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) return 2;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    const xcb_atom_t netWmName = atomNamed(connection, "_NET_WM_NAME");
    const xcb_atom_t utf8 = atomNamed(connection, "UTF8_STRING");
    const xcb_atom_t netWmPid = atomNamed(connection, "_NET_WM_PID");
    xcb_flush(connection);
    std::printf("ready\n");
    std::fflush(stdout);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    pollfd watched{xcb_get_file_descriptor(connection), POLLIN, 0};
    while (std::chrono::steady_clock::now() < deadline) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
            const ReplyPointer<xcb_generic_event_t> owned(event, &std::free);
            if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY) continue;
            const auto seen = std::chrono::duration_cast<std::chrono::nanoseconds>(
                std::chrono::system_clock::now().time_since_epoch());
            const auto* mapped = reinterpret_cast<const xcb_map_notify_event_t*>(event);
            if (property(connection, mapped->window, netWmName, utf8) != title) continue;
            const std::string pidBytes =
                property(connection, mapped->window, netWmPid, XCB_ATOM_CARDINAL);
            if (pidBytes.size() != 4) continue;
            const auto pid = *reinterpret_cast<const std::uint32_t*>(pidBytes.data());
            std::printf("%lld %lld %u\n", static_cast<long long>(seen.count()),
                        cpuMicroseconds(pid), pid);
            return 0;
        }
        if (xcb_connection_has_error(connection)) return 1;
        poll(&watched, 1, 50);
    }
    return 1;
}
