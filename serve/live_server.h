// The live panel's HTTP server: the page and its API, on 127.0.0.1 only.
// Every request comes from this machine (its peer is checked, and its Host
// header names this server, so that no other site's page can reach it
// through a name that resolves here); every parameter is checked, and a
// bad one is answered 400 with a message naming it. A request holds the
// host's lock only as long as its action takes, or reads the last frame.
//
//   GET  /                       the page (and its files)
//   GET  /api/panel              windows, gauges and places, flight controls, presets
//   GET  /api/state              the flight controls' tokens, the view, the open windows
//   GET  /api/flightgear         the FlightGear link: off, waiting, live or lost, the
//                                seconds since its last good packet, packets taken
//                                and dropped by reason
//   GET  /api/stats              updates against wall time, frames, requests, memory
//   GET  /api/frame?window=N[&after=SEQ]  the window's frame as PNG (X-Frame: its
//                                sequence), or 204 when none newer than SEQ
//   GET  /api/tooltip?window=N&gauge=NAME&x=X&y=Y  the tooltip at window pixel (X, Y)
//   GET  /api/sound?id=N         the module's sound N, a WAVE file
//   GET  /api/events[?after=SEQ] the event log as a stream of server-sent events
//   POST /api/click   {"window", "gauge", "x", "y", "kind": left|right|repeat|drag}
//   POST /api/tokens  {"tokens": {"TOKEN": NUMBER, ...}}  (409 while FlightGear drives them)
//   POST /api/preset  {"name"}
//   POST /api/view    {"night": BOOL, "overlays": {"areas", "names", "tooltips": BOOL}}
//   POST /api/window  {"window": N, "open": BOOL}
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "serve/live_panel.h"

struct ServerLimits {
    size_t event_streams = 64;   // open at once; each holds a worker
    size_t workers = 96;         // the event streams and as many for the rest
    size_t waiting = 256;        // connections accepted but not yet served
    size_t body_bytes = 16 * 1024;
};

struct ServerCounts {
    uint64_t requests;
    uint64_t bad_requests;       // answered 4xx
    uint64_t event_streams;      // open now
};

class LiveServer {
public:
    LiveServer(LivePanel& panel, ServerLimits limits = {});
    ~LiveServer();
    LiveServer(const LiveServer&) = delete;
    LiveServer& operator=(const LiveServer&) = delete;

    // Binds 127.0.0.1:port (0 picks a free port) and returns the port.
    // Raises HostError when it cannot.
    int bind(int port);
    // Serves until stop().
    void listen();
    // Safe from another thread; ends the event streams too.
    void stop();
    ServerCounts counts() const;
    // One request, its bytes as a client sends them, answered without a
    // socket as if `peer` had sent it: the bytes the server writes back.
    // What a content provider would stream (a frame's PNG, an event
    // stream) is left out: its head is written, and its body is not.
    std::string answer(std::string_view request, const std::string& peer = "127.0.0.1");

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
