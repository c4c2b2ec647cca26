// The live panel's server: the page and its API over HTTP, and a WebSocket
// for each page that pushes it its windows' frames and the event log, on
// 127.0.0.1 unless told another address. On 127.0.0.1 and ::1 every
// request comes from that address (its peer is checked); on any other
// every request, the page's files and the socket's upgrade among them,
// carries the pairing token, else it is answered 401: once in the query
// (?pair=TOKEN, answered by a 303 to the same path that sets the cookie
// tarvane_pair), then in that cookie. Every request's Host header names
// this server as listened on, and a POST's or an upgrade's Origin, when
// given, that same origin, so that no other site's page can reach it
// through a name that resolves here. Every parameter is checked, and a bad
// one is answered 400 with a message naming it.
//
// One thread runs every connection, asynchronously: each phase of a
// request (its head, its body, the wait for the next one on a kept
// connection, the answer's write) has a deadline, so a client however slow
// holds nothing but its own socket. What takes the host's lock (clicks,
// tooltips, tokens, presets, the view, the windows, the state) runs on a
// few worker threads, and the sockets' frames are encoded on others.
//
//   GET  /                       the page (and its files); /?window=N, window N alone
//   GET  /api/panel              windows, gauges and places, flight controls, presets
//   GET  /api/state              the flight controls' tokens, the view, the open windows
//   GET  /api/flightgear         the FlightGear link: off, waiting, live or lost, the
//                                seconds since its last good packet, packets taken
//                                and dropped by reason
//   GET  /api/stats              updates against wall time, frames, requests, memory
//   GET  /api/frame?window=N[&after=SEQ]  the window's frame as PNG (X-Frame: its
//                                sequence, X-Frame-Box: x,y,w,h of what it holds in
//                                frame pixels, X-Frame-Scale: frame pixels a window
//                                pixel spans), or 204 when none newer than SEQ
//   GET  /api/tooltip?window=N&gauge=NAME&x=X&y=Y  the tooltip at window pixel (X, Y)
//   GET  /api/sound?id=N         the module's sound N, a WAVE file
//   GET  /api/socket             the page's WebSocket (below)
//   POST /api/click   {"window", "gauge", "x", "y", "kind": left|right|repeat|drag}
//   POST /api/tokens  {"tokens": {"TOKEN": NUMBER, ...}}  (409 while FlightGear drives them)
//   POST /api/preset  {"name"}
//   POST /api/view    {"night": BOOL, "overlays": {"areas", "names", "tooltips": BOOL}}
//   POST /api/window  {"window": N, "open": BOOL}
//
// A ring may add routes of its own (add_get, add_post), the files its page
// loads (add_web_files) and text messages to every page's socket
// (send_to_pages).
//
// The socket: the page sends text messages {"show": [WINDOW, ...]} (the
// windows it shows; "scales": [SCALE, ...] may add, for each, the frame
// pixels a window pixel spans it would show, its screen's pixels over the
// window's, 1 when not given; its first may add "after": the last event it
// has, 0 for the whole kept log). The server sends, as they come, text
// messages {"events": [EVENT, ...]} (the event log's new entries, as
// LivePanel keeps them) and for each window shown a binary message of each
// newer frame: a 32-bit little-endian length, a JSON head of that length
// {"window": N, "frame": SEQ, "scale": S, "boxes": [{"x", "y", "w", "h",
// "bytes"}, ...]}, then each box's PNG file in turn ("bytes" long), to be
// drawn at (x, y) over the frame before. A frame is the window drawn at
// the largest scale its pages ask, as far as its bitmaps hold detail
// (LivePanel::watch_window): the window's size x S, rounded, in frame
// pixels, which the boxes are in. The first frame of a window, and the
// first at a new scale, is whole. A page that
// reads slowly is sent no backlog: one message in flight at a time, then
// the newest frame of each window, as a box of all that changed since the
// last one sent (or whole).
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "serve/live_panel.h"
#include "serve/web_files.h"

struct ServerLimits {
    size_t connections = 2048;          // open at once, pages' sockets among them
    size_t connections_per_peer = 1536; // from one address
    size_t sockets = 256;               // pages' WebSockets open at once
    size_t workers = 4;                 // threads for requests that take the host's lock
    size_t encoders = 2;                // threads encoding the sockets' frames
    size_t queued = 1024;               // requests waiting for a worker
    size_t header_bytes = 8 * 1024;
    size_t body_bytes = 16 * 1024;
    // From a connection's start, or a request's first byte, to its head's end.
    std::chrono::milliseconds header_time{10'000};
    std::chrono::milliseconds body_time{10'000};
    std::chrono::milliseconds idle_time{5'000};    // a kept connection between requests
    std::chrono::milliseconds write_time{10'000};  // an answer's whole write
    std::chrono::milliseconds socket_idle_time{20'000};  // a socket silent, pinged at half
};

struct ServerCounts {
    uint64_t requests;
    uint64_t bad_requests;  // answered 4xx
    uint64_t refused;       // connections turned away at a limit
    uint64_t timed_out;     // connections closed at a deadline
    uint64_t connections;   // open now
    uint64_t sockets;       // open now
};

// What a ring's GET route answers: its body and the body's content type.
struct RouteAnswer {
    std::string content_type;
    std::string body;
};
RouteAnswer json_answer(const nlohmann::json& body);

// A GET's query parameters, decoded, each given once.
using RouteQuery = std::map<std::string, std::string>;
using GetRoute = std::function<RouteAnswer(const RouteQuery& query)>;
using PostRoute = std::function<nlohmann::json(const nlohmann::json& body)>;

class LiveServer {
public:
    LiveServer(LivePanel& panel, ServerLimits limits = {});
    // After listen() has returned, or when it never ran.
    ~LiveServer();
    LiveServer(const LiveServer&) = delete;
    LiveServer& operator=(const LiveServer&) = delete;

    // Binds address:port (0 picks a free port; the IPv4 or IPv6 address as
    // written) and returns the port; on an address but 127.0.0.1 and ::1 it
    // draws a new pairing token. Raises HostError when it cannot.
    int bind(int port, const std::string& address = "127.0.0.1");
    // The token requests need, none on 127.0.0.1 and ::1.
    const std::optional<std::string>& pairing_token() const;
    // The URLs that open the page, token included: one of the address bound,
    // or, bound to 0.0.0.0 or ::, one of each of this machine's addresses
    // (of 127.0.0.1 if it has none but loopback).
    std::vector<std::string> urls() const;
    // Serves until stop().
    void listen();
    // Safe from another thread, before listen() too (it then returns at once).
    void stop();
    ServerCounts counts() const;

    // A ring's routes, added before bind(): served as the server's own are,
    // after its checks (the peer, the Host, the Origin, the pairing token,
    // the sizes, a POST's JSON type), on a worker thread as those that take
    // the host's lock, and with its answers to what a route raises:
    // RequestError 400, ConflictError 409, anything else 500, each
    // {"error": MESSAGE}. A GET's query may hold the parameters named, each
    // once; a POST takes no query, its body is a JSON object ({} when
    // empty) and its answer the JSON the route returns. A path may take
    // both methods; one served twice raises std::logic_error.
    void add_get(const std::string& path, const std::set<std::string>& parameters, GetRoute run);
    void add_post(const std::string& path, PostRoute run);
    // Files a ring's page loads, served at their paths as the page's own
    // are ("/editor.js"); raises std::logic_error for a path served already.
    void add_web_files(std::span<const WebFile> files);
    // A text message to every page's socket open now, after what is on its
    // way to it; a page that has not said yet what it shows gets it once it
    // has. Safe from any thread.
    void send_to_pages(std::string text);
    // One request, its bytes as a client sends them, answered without a
    // socket as if `peer` had sent it: the bytes the server writes back. An
    // upgrade to the page's socket that passes every check is answered with
    // the head of a switch of protocols alone.
    std::string answer(std::string_view request, const std::string& peer = "127.0.0.1");

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
