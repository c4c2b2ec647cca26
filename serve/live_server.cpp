/*
 * Serves a live panel to web pages over HTTP and a WebSocket, with one thread for the connections
 * and two pools for slow work. An accepted connection becomes an HttpSession, which reads a
 * request and hands it to ServerState to check and answer at once, on a worker, or by turning the
 * connection into a SocketSession. Panel news wakes the SocketSessions; an encoder prepares each
 * batch and posts it back to be sent. Session state belongs to the connections' thread, without a
 * lock. Routes are added first, bind() opens the port, and listen() serves until stop().
 */
#include "serve/live_server.h"

#include <unistd.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ip/v6_only.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <deque>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

#include "host/host_error.h"
#include "host/text.h"
#include "serve/listen_address.h"
#include "serve/pairing.h"
#include "serve/web_files.h"

using nlohmann::json;
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using Request = http::request<http::string_body>;
using Response = http::response<http::string_body>;

namespace {

// Gauge instance names are catalogue names with "#N"; longer words are
// no name of ours.
constexpr size_t longest_name = 64;
// Window pixels beyond these lie on no window a panel can have.
constexpr double farthest_pixel = 1e6;
// A page's message names its windows: a few hundred bytes at most.
constexpr size_t socket_message_bytes = 4096;
// A connection turned away at a limit is given this long to take its 503.
constexpr auto refusal_time = std::chrono::seconds(1);
// Accepting again after the process ran out of descriptors.
constexpr auto accept_pause = std::chrono::milliseconds(50);
// Compared with the decoded path in takes_socket(), and also given a plain GET route, so that a
// request without an upgrade gets a 426 and not a 404.
constexpr const char* socket_path = "/api/socket";

// --- Parameters -----------------------------------------------------------------

// A request's bytes need not be UTF-8 (a path, a query, a header); echoed in
// a message, a byte that is not becomes U+FFFD instead of failing the answer.
std::string json_text(const json& value) {
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string in_quotes(const std::string& text) {
    return json_text(text);
}

// Gives -1 for a character that is no hex digit, which is how decoded() tells an escape from a
// lone '%'.
int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// %XX decoded (a '%' without two hex digits stays as it is); in a query
// '+' is a blank as a form sends it.
std::string decoded(std::string_view text, bool query) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text. "%2F" passes, as its last index 2 is below the
        // size 3, and gives 2 * 16 + 15 = 47, a '/'; "%4" at the end and "%zz" are copied as they
        // stand.
        if (text[i] == '%' && i + 2 < text.size() && hex_digit(text[i + 1]) >= 0 &&
            hex_digit(text[i + 2]) >= 0) {
            out += char(hex_digit(text[i + 1]) * 16 + hex_digit(text[i + 2]));
            // Steps over the two digits; the loop's own ++i steps over the '%'.
            i += 2;
        } else if (query && text[i] == '+') {
            out += ' ';
        } else {
            out += text[i];
        }
    }
    return out;
}

// A request's query: its parameters in order, decoded.
class Query {
public:
    // Splits at '&' and then at the first '='. "window=1&&after" gives window as "1" and after as
    // an empty text, and the empty pair between them is skipped. A name given twice is kept twice,
    // so that operator[] can refuse it.
    explicit Query(std::string_view text) {
        while (!text.empty()) {
            std::string_view pair = text.substr(0, text.find('&'));
            // The last pair has no '&' behind it, so its size plus one would run past the end; the
            // min keeps remove_prefix within the text.
            text.remove_prefix(std::min(text.size(), pair.size() + 1));
            if (pair.empty()) continue;
            size_t equals = pair.find('=');
            // Decoded after the split, so that an escaped '&' or '=' (%26, %3D) stays part of its
            // name or value.
            params_.push_back({decoded(pair.substr(0, equals), true),
                               equals == std::string_view::npos
                                   ? std::string()
                                   : decoded(pair.substr(equals + 1), true)});
        }
    }

    // Every parameter, known and given once.
    RouteQuery checked(const std::set<std::string>& allowed) const {
        only(allowed);
        RouteQuery query;
        // Read through operator[], which throws for a parameter given twice. An allowed parameter
        // that was left out is absent from the result, so the route has to look for it.
        for (const auto& [name, value] : params_) query[name] = (*this)[name];
        return query;
    }
    // Throws at the first parameter outside the set; with an empty set the route takes no
    // parameters at all.
    void only(const std::set<std::string>& allowed) const {
        for (const auto& [name, value] : params_)
            if (!allowed.count(name)) throw RequestError("unknown parameter '" + name + "'");
    }
    bool has(const std::string& name) const {
        return std::any_of(params_.begin(), params_.end(),
                           [&](const auto& param) { return param.first == name; });
    }
    // Walks the whole list even after a match, since a second one must be an error and not a
    // silent choice between two values. The reference points into params_ and lasts as long as the
    // Query.
    const std::string& operator[](const std::string& name) const {
        const std::string* found = nullptr;
        for (const auto& [given, value] : params_) {
            if (given != name) continue;
            if (found) throw RequestError("parameter '" + name + "' given more than once");
            found = &value;
        }
        if (!found) throw RequestError("missing parameter '" + name + "'");
        return *found;
    }

private:
    std::vector<std::pair<std::string, std::string>> params_;
};

// The view points into the request and must not outlive it. It is still percent-encoded, so
// callers that compare it with a route decode it first.
std::string_view target_path(const Request& request) {
    std::string_view target = request.target();
    return target.substr(0, target.find('?'));
}

// The Query holds decoded copies, so unlike target_path() the result does not depend on the
// request afterwards.
Query target_query(const Request& request) {
    std::string_view target = request.target();
    size_t mark = target.find('?');
    return Query(mark == std::string_view::npos ? std::string_view() : target.substr(mark + 1));
}

// from_chars takes no blank and no sign for an unsigned value, and reports a number past 64 bits
// as an error instead of wrapping. The end pointer must reach the end of the text: "12a" stops
// after two characters and is refused, as are "-1" and "". The bound itself is allowed.
uint64_t whole_number(const std::string& what, const std::string& text, uint64_t largest) {
    uint64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        value > largest)
        throw RequestError(what + ": " + in_quotes(text) + " is not a whole number from 0 to " +
                           std::to_string(largest));
    return value;
}

// Bounds both directions: -1e6 passes and -1000001 does not. NaN needs the isfinite test, because
// a comparison with it is false and would let it through.
double pixel(const std::string& what, double value) {
    if (!std::isfinite(value) || std::fabs(value) > farthest_pixel)
        throw RequestError(what + ": " + format_number(value) + " is not a window pixel");
    return value;
}

// from_chars reads "inf" and "nan" as numbers, so a text that parses whole still goes through
// pixel(), which refuses them.
double pixel_text(const std::string& what, const std::string& text) {
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        throw RequestError(what + ": " + in_quotes(text) + " is not a number");
    return pixel(what, value);
}

// Checks the length alone; whether such a gauge exists is not tested here. The message repeats at
// most 64 bytes of the name, so an overlong one does not come back whole.
std::string gauge_name(const std::string& what, const std::string& name) {
    if (name.empty() || name.size() > longest_name)
        throw RequestError(what + ": " + in_quotes(name.substr(0, longest_name)) +
                           " is no gauge instance name");
    return name;
}

// A JSON object of exactly the fields named (those marked optional may
// be left out).
json parsed_object(const std::string& text, const char* what) {
    // The last argument turns parse exceptions off: bad text yields a discarded value, which
    // becomes a RequestError and so a 400 in routed(), where the library's own exception would
    // become a 500.
    json body = json::parse(text, nullptr, false);
    if (body.is_discarded()) throw RequestError(std::string(what) + " is not JSON");
    if (!body.is_object()) throw RequestError(std::string(what) + " is not a JSON object");
    return body;
}

// Unknown names are looked for first, so a misspelt required field is reported as unknown rather
// than as missing.
json json_object(const std::string& text, const char* what, const std::set<std::string>& required,
                 const std::set<std::string>& optional = {}) {
    json body = parsed_object(text, what);
    for (const auto& [name, value] : body.items())
        if (!required.count(name) && !optional.count(name))
            throw RequestError("unknown field '" + name + "'");
    for (const std::string& name : required)
        if (!body.contains(name)) throw RequestError("missing field '" + name + "'");
    return body;
}

json body_object(const Request& request, const std::set<std::string>& required,
                 const std::set<std::string>& optional = {}) {
    return json_object(request.body(), "the body", required, optional);
}

// Tests the type before the get, since a mismatch would otherwise be converted or raise the
// library's own exception. A float field also takes whole numbers (5 for 5.0). An unsigned field
// also takes a signed integer that is not negative; -1 and 1.0 are refused. The field must be
// there: callers make sure with json_object() or contains(). The result points into the body.
const json& typed(const json& body, const std::string& name, json::value_t type,
                  const char* what) {
    const json& value = body.at(name);
    bool fits = value.type() == type ||
                (type == json::value_t::number_float && value.is_number()) ||
                (type == json::value_t::number_unsigned && value.is_number_integer() &&
                 value.get<int64_t>() >= 0);
    if (!fits) throw RequestError("field '" + name + "' takes " + what + ", not " + value.dump());
    return value;
}

uint64_t field_index(const json& body, const std::string& name) {
    return typed(body, name, json::value_t::number_unsigned, "a whole number from 0")
        .get<uint64_t>();
}

double field_number(const json& body, const std::string& name) {
    return typed(body, name, json::value_t::number_float, "a number").get<double>();
}

std::string field_string(const json& body, const std::string& name) {
    return typed(body, name, json::value_t::string, "a string").get<std::string>();
}

bool field_bool(const json& body, const std::string& name) {
    return typed(body, name, json::value_t::boolean, "true or false").get<bool>();
}

// With three windows 0 to 2 pass and 3 is refused. A reload may change the count after this check,
// so take_message() still catches a refusal from the panel itself.
size_t window_index(const json& body, const std::string& name, size_t windows) {
    uint64_t window = field_index(body, name);
    if (window >= windows)
        throw RequestError("no window " + std::to_string(window) + ": the panel has " +
                           std::to_string(windows));
    return size_t(window);
}

// Without a window there is no largest index: windows - 1 would wrap round to a huge number and
// let nearly every value pass, hence the test of its own.
size_t window_parameter(const Query& query, const LivePanel& panel) {
    const std::string& text = query["window"];
    size_t windows = panel.window_count();
    if (windows == 0) throw RequestError("window: " + in_quotes(text) + ": the panel has no window");
    return size_t(whole_number("window", text, windows - 1));
}

// {"areas": BOOL, "names": BOOL, "tooltips": BOOL}, any left out false.
PanelOverlays overlay_flags(const json& given) {
    if (!given.is_object())
        throw RequestError("field 'overlays' takes an object of areas, names and tooltips");
    PanelOverlays overlays;
    for (const auto& [name, value] : given.items()) {
        // Points at the member the name stands for, or is null for a name that is none of the
        // three, so that one type check and one assignment serve them all.
        bool* flag = name == "areas" ? &overlays.areas
                     : name == "names" ? &overlays.names
                     : name == "tooltips" ? &overlays.tooltips
                                          : nullptr;
        if (!flag) throw RequestError("unknown overlay '" + name + "' (areas, names, tooltips)");
        if (!value.is_boolean())
            throw RequestError("overlay '" + name + "' takes true or false, not " + value.dump());
        *flag = value.get<bool>();
    }
    return overlays;
}

// A page names itself by a word of its own choosing, letters, digits, '-'
// and '_', at most 64 of them.
std::string page_id(const std::string& what, const std::string& id) {
    bool fits = !id.empty() && id.size() <= longest_name &&
                std::all_of(id.begin(), id.end(), [](char c) {
                    // isalnum is undefined for negative values other than EOF, and a char above
                    // 127 may be negative; hence the cast.
                    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
                });
    if (!fits)
        throw RequestError(what + ": " + in_quotes(id.substr(0, longest_name)) +
                           " is no page id (1 to 64 letters, digits, '-' or '_')");
    return id;
}

ClickKind click_kind(const std::string& word) {
    if (std::optional<ClickKind> kind = click_kind_named(word)) return *kind;
    throw RequestError("field 'kind': " + in_quotes(word) + " is not left, right, repeat or drag");
}

// The second number in statm is the resident set in pages: 2500 pages of 4096 bytes are 10240000
// bytes. Where the file cannot be read both numbers stay 0, and so does the result.
uint64_t resident_bytes() {
    std::ifstream statm("/proc/self/statm");
    uint64_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * uint64_t(sysconf(_SC_PAGESIZE));
}

// --- Answers --------------------------------------------------------------------

Response answer_to(const Request& request, http::status status, std::string_view type,
                   std::string body) {
    Response response(status, 11);  // answered as HTTP/1.1 whatever the version asked
    response.set(http::field::content_type, type);
    response.body() = std::move(body);
    response.keep_alive(request.keep_alive());
    // Sets Content-Length from the body, which must be in place by now. Without a length, a client
    // on a kept connection could not tell where the answer ends.
    response.prepare_payload();
    return response;
}

Response answer_json(const Request& request, const json& body) {
    Response response = answer_to(request, http::status::ok, "application/json", json_text(body));
    // These answers describe a changing panel, so a browser must not show an earlier one again.
    response.set(http::field::cache_control, "no-store");
    return response;
}

Response answer_error(const Request& request, http::status status, const std::string& message) {
    return answer_to(request, status, "application/json", json_text({{"error", message}}));
}

// What a request the parser could not read is answered; the connection is
// closed after it.
Response unreadable(beast::error_code error, const ServerLimits& limits) {
    // There is no parsed request to take the settings from, so an empty one is used. Its
    // keep_alive(false) is copied into the answer, and that makes HttpSession::write() close the
    // connection afterwards.
    Request request;
    request.keep_alive(false);
    if (error == http::error::body_limit)
        return answer_error(request, http::status::payload_too_large,
                            "the request is too large: a body takes at most " +
                                std::to_string(limits.body_bytes) + " bytes");
    if (error == http::error::header_limit)
        return answer_error(request, http::status::request_header_fields_too_large,
                            "the request's head is larger than " +
                                std::to_string(limits.header_bytes) + " bytes");
    // A stream that closes halfway gives partial_message; answer() can also end with need_more,
    // when the parser makes no progress on the bytes left.
    if (error == http::error::partial_message || error == http::error::need_more)
        return answer_error(request, http::status::bad_request, "the request ends before it is whole");
    return answer_error(request, http::status::bad_request, "bad request: " + error.message());
}

// A GET of the page's socket that asks to upgrade (and passed the checks).
bool takes_socket(const Request& request) {
    // Compares the decoded path, as routed() and route_of() do, so an escaped spelling leads to
    // the same place in all three.
    return request.method() == http::verb::get && websocket::is_upgrade(request) &&
           decoded(target_path(request), false) == socket_path;
}

// The smallest box that holds both, where an empty one counts as nothing. {10,10,20,5} and
// {25,0,10,12} have right edges 30 and 35 and bottoms 15 and 12, which gives {10,0,25,15}.
PixBox united(PixBox a, PixBox b) {
    if (a.w == 0 || a.h == 0) return b;
    if (b.w == 0 || b.h == 0) return a;
    int32_t right = std::max(a.x + a.w, b.x + b.w), bottom = std::max(a.y + a.h, b.y + b.h);
    int32_t x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, right - x, bottom - y};
}

// Lowest byte first, whatever the machine's own order: 300 is 0x12c and is written as 2c 01 00 00.
void put_u32le(std::string& out, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out += char((value >> shift) & 0xff);
}

// The socket's binary message of a frame: its head's length, the head, each
// box's PNG file.
std::string frame_message(size_t window, const FrameUpdate& update) {
    // The head lists each box with the length of its PNG, so the page can cut the message up. With
    // a head of 100 bytes and files of 500 and 300, the first file starts at byte 104, the second
    // at 604, and the message is 904 bytes long.
    json boxes = json::array();
    std::vector<std::shared_ptr<const std::string>> pngs;
    for (const PixBox& box : update.boxes) {
        // An empty box has no pixels to encode. It is left out of the head as well, so that the
        // head's entries and the files stay in step.
        if (box.w <= 0 || box.h <= 0) continue;
        // The files are held until the head is written, because their lengths stand in the head,
        // which goes before them.
        pngs.push_back(update.frame->png(box));
        boxes.push_back({{"x", box.x}, {"y", box.y}, {"w", box.w}, {"h", box.h},
                         {"bytes", pngs.back()->size()}});
    }
    std::string head = json{{"window", window}, {"frame", update.frame->sequence()},
                            {"scale", update.frame->scale()}, {"boxes", boxes}}.dump();
    std::string message;
    size_t size = 4 + head.size();
    for (const auto& png : pngs) size += png->size();
    message.reserve(size);
    put_u32le(message, uint32_t(head.size()));
    message += head;
    for (const auto& png : pngs) message += *png;
    return message;
}

}  // namespace

// --- The server -----------------------------------------------------------------

namespace {

class HttpSession;
class SocketSession;

// What the connections' thread, the workers and the encoders share. The counters are atomic
// because several threads use them. routes, address, port, token and machine are read without a
// lock and so must be set before requests are served. The panel is held by reference and must
// outlive this object.
struct ServerState {
    struct Route {
        bool takes_lock;  // run on a worker, off the connections' thread
        std::function<Response(const Request&, const Query&)> run;
    };
    // The news listener's way to the connections' thread, cut when the
    // server ends: the panel may call it from its update thread until then.
    struct Waker {
        std::mutex lock;
        asio::io_context* context = nullptr;
        // True while a wake_sockets() call waits in the context, so that a burst of news costs one
        // call and not one for each piece.
        std::atomic<bool> posted{false};
    };

    LivePanel& panel;
    ServerLimits limits;
    // By path, then method.
    std::map<std::string, std::map<http::verb, Route>, std::less<>> routes;
    asio::ip::address address = asio::ip::address_v4::loopback();
    int port = 0;
    std::optional<std::string> token;       // what requests need, off 127.0.0.1 and ::1
    std::vector<asio::ip::address> machine; // what a Host may name, on 0.0.0.0 or ::

    std::atomic<uint64_t> requests{0};
    // Answers from 400 to 499. Those to unreadable bytes are counted here but not in requests, so
    // this can be the larger of the two.
    std::atomic<uint64_t> bad_requests{0};
    // Connections turned away by refuse(). A 503 for a full queue or for too many sockets is not
    // counted here.
    std::atomic<uint64_t> refused{0};
    std::atomic<uint64_t> timed_out{0};
    std::atomic<uint64_t> connections{0};
    std::atomic<uint64_t> socket_count{0};
    // Requests handed to the workers and not yet answered, the ones running included.
    std::atomic<size_t> queued{0};
    // On the connections' thread alone (or at the end, with it stopped).
    std::unordered_map<std::string, size_t> per_peer;
    // A SocketSession enters itself in its constructor and leaves in its destructor, so a pointer
    // found here is to a session that still exists.
    std::unordered_set<SocketSession*> sockets;

    // Declared after what the sessions it holds touch as they end.
    asio::io_context context{1};
    tcp::acceptor acceptor{context};
    asio::steady_timer accept_timer{context};
    std::shared_ptr<Waker> waker = std::make_shared<Waker>();
    // Runs the routes marked takes_lock. Its jobs use the routes and the panel and post to the
    // context, which is why the destructor joins it before the members go.
    asio::thread_pool workers;
    // Runs SocketSession::prepare(). Being a pool of its own, it keeps the sockets' frames from
    // taking up the threads that answer requests.
    asio::thread_pool encoders;

    ServerState(LivePanel& live, ServerLimits bounds)
        : panel(live), limits(bounds), workers(bounds.workers), encoders(bounds.encoders) {}
    ~ServerState();

    void add_routes();
    void add_route(const std::string& path, http::verb method, Route route);
    const Route* route_of(const Request& request) const;
    void send_to_pages(std::shared_ptr<const std::string> text);
    std::optional<Response> refusal(const Request& request, const std::string& peer) const;
    std::vector<std::string> host_names(const std::string& peer) const;
    bool names_this_server(std::string_view host, const std::string& peer) const;
    std::optional<Response> unpaired(const Request& request) const;
    Response routed(const Request& request);
    Response counted(Response response);
    void serve(std::shared_ptr<HttpSession> session, Request request);
    void accept();
    void accepted(tcp::socket socket);
    void wake_sockets();
};

// One connection's place among the open ones, given back as it closes.
class Connection {
public:
    // Counts the connection as it is made and checks no limit itself; accepted() has to do that
    // first.
    Connection(ServerState& impl, std::string peer) : impl_(&impl), peer_(std::move(peer)) {
        ++impl_->connections;
        ++impl_->per_peer[peer_];
    }
    // Leaves the other one with a null impl_, so that its destructor gives nothing back.
    // HttpSession::upgrade() can thus pass the place on to a SocketSession without its being
    // counted twice or freed early.
    Connection(Connection&& other) noexcept
        : impl_(std::exchange(other.impl_, nullptr)), peer_(std::move(other.peer_)) {}
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection& operator=(Connection&&) = delete;
    ~Connection() {
        if (!impl_) return;
        --impl_->connections;
        // The entry exists while a connection of this peer is counted, so the find cannot miss. It
        // is erased at zero, or the map would grow with each new address. There is no lock: this
        // must run on the connections' thread, or after that has stopped.
        auto count = impl_->per_peer.find(peer_);
        if (--count->second == 0) impl_->per_peer.erase(count);
    }
    const std::string& peer() const { return peer_; }

private:
    ServerState* impl_;
    std::string peer_;
};

// A page's socket: what it shows, what it was last sent, and at most one
// batch of messages on its way.
class SocketSession : public std::enable_shared_from_this<SocketSession> {
public:
    SocketSession(ServerState& impl, beast::tcp_stream stream, Connection connection)
        : impl_(impl), socket_(std::move(stream)), connection_(std::move(connection)) {
        impl_.sockets.insert(this);
        ++impl_.socket_count;
    }
    ~SocketSession() {
        // Gives back one watch for each window shown, at the scale it was asked with, to match the
        // watch_window() calls in take_message().
        for (const auto& [window, scale] : shown_) impl_.panel.unwatch_window(window, scale);
        impl_.sockets.erase(this);
        --impl_.socket_count;
    }

    void start(Request request) {
        request_ = std::move(request);
        // The WebSocket layer keeps time itself with the options below, so the TCP stream's own
        // deadline has to be off.
        socket_.next_layer().expires_never();
        websocket::stream_base::timeout timeout{};
        timeout.handshake_timeout = impl_.limits.header_time;
        timeout.idle_timeout = impl_.limits.socket_idle_time;
        // Pings go out while the connection is quiet. A page that is silent but still there
        // answers them and stays connected; one that is gone runs into the idle timeout.
        timeout.keep_alive_pings = true;
        socket_.set_option(timeout);
        // A longer message fails the read, which ends the session instead of buffering whatever is
        // sent.
        socket_.read_message_max(socket_message_bytes);
        // The shared_ptr in the handler is what keeps the session alive, since sockets holds only
        // a plain pointer. If the handshake fails, no further operation is started and the session
        // is destroyed.
        socket_.async_accept(request_, [self = shared_from_this()](beast::error_code error) {
            if (!error) self->read();
        });
    }

    // A text message for the page, sent after what is on its way (once the
    // page has said what it shows).
    void tell(std::shared_ptr<const std::string> text) {
        if (closed_) return;
        outbox_.push_back({*text, false, std::nullopt, 0, 0});
        // Before the page's first message the text waits in outbox_ and goes out with the first
        // batch. While a batch is under way, the chain of writes picks it up. Otherwise nothing is
        // moving, and the chain is started here.
        if (!greeted_ || busy_) return;
        busy_ = true;
        write_next();
    }

    // News from the panel: prepares what is new for this page unless a batch
    // is already on its way, which looks again once written.
    void wake() {
        if (closed_ || !greeted_) return;
        if (busy_) {
            again_ = true;
            return;
        }
        // Stays true until write_next() finds the outbox empty. A slow page therefore has one
        // batch at a time, and skips to a newer frame afterwards instead of gathering a backlog.
        busy_ = true;
        again_ = false;
        // sent_ and last_event_ go along as copies, because a message from the page may change the
        // members on the connections' thread while the encoder works.
        asio::post(impl_.encoders, [self = shared_from_this(), sent = sent_,
                                    last_event = last_event_]() mutable {
            Batch batch = self->prepare(sent, last_event);
            // Fetched before self is moved away. Moving self into the next job means the encoder
            // does not drop the last reference: the destructor changes sockets and per_peer, which
            // belong to the connections' thread.
            ServerState& impl = self->impl_;
            asio::post(impl.context, [self = std::move(self), batch = std::move(batch)]() mutable {
                self->deliver(std::move(batch));
            });
        });
    }

private:
    struct Message {
        std::string bytes;
        bool binary = false;
        // A frame's window and the frames it goes from and to.
        std::optional<size_t> window;
        // from is the frame the page had when this update was prepared; deliver() compares it with
        // sent_ to see whether the update still fits.
        uint64_t from = 0, to = 0;
    };
    struct Batch {
        std::deque<Message> messages;
        uint64_t last_event = 0;
    };

    void read() {
        socket_.async_read(incoming_, [self = shared_from_this()](beast::error_code error, size_t) {
            if (error) return self->close();
            self->take_message();
            // A message that was refused has set closed_, and then no further read is started.
            if (!self->closed_) self->read();
        });
    }

    // A window's scale as a page asks it: above 0, 1 when it asks none.
    static double scale_asked(const json& scales, size_t i) {
        if (scales.is_null()) return 1;
        const json& scale = scales[i];
        if (!scale.is_number() || !(scale.get<double>() > 0))
            throw RequestError("field 'scales' takes numbers above 0, not " + scale.dump());
        return scale.get<double>();
    }

    // {"show": [WINDOW, ...], "scales": [SCALE, ...], "after": SEQ}: a
    // message that is not closes the socket with the reason.
    void take_message() {
        std::string text = beast::buffers_to_string(incoming_.data());
        // Emptied here, or the next message would be appended to this one.
        incoming_.consume(incoming_.size());
        std::map<size_t, double> show;
        try {
            json message = json_object(text, "the message", {"show"}, {"after", "scales"});
            const json& windows = message.at("show");
            if (!windows.is_array())
                throw RequestError("field 'show' takes a list of windows, not " + windows.dump());
            json scales = message.value("scales", json());
            if (!scales.is_null() && !(scales.is_array() && scales.size() == windows.size()))
                throw RequestError("field 'scales' takes a list of one scale for each window "
                                   "shown, not " + scales.dump());
            for (size_t i = 0; i < windows.size(); ++i) {
                // Wrapped in an object so that window_index() can check the list's element like a
                // named field, with the same messages.
                json one = {{"window", windows[i]}};
                // A window listed twice keeps the larger scale: show [1,1] with scales [1,2] gives
                // one entry for window 1 at scale 2. A new entry starts at 0, below any scale that
                // is accepted.
                double& scale = show[window_index(one, "window", impl_.panel.window_count())];
                scale = std::max(scale, scale_asked(scales, i));
            }
            // Counts in the page's first message alone; from then on last_event_ follows what
            // deliver() has queued.
            if (message.contains("after") && !greeted_)
                last_event_ = field_index(message, "after");
        } catch (const RequestError& bad) {
            std::string reason = bad.what();
            if (reason.size() > 120) reason.resize(120);  // a close frame holds 123 bytes
            // Set before the close begins, so that tell(), wake(), deliver() and write_next()
            // start nothing more on this socket.
            closed_ = true;
            socket_.async_close({websocket::close_code::policy_error, reason},
                                [self = shared_from_this()](beast::error_code) {});
            return;
        }
        // The new list is watched before the old one is given back, so a window in both is not
        // left unwatched in between.
        for (auto each = show.begin(); each != show.end();) {
            try {
                impl_.panel.watch_window(each->first, each->second);
            } catch (const RequestError&) {  // a window a reload took away since
                each = show.erase(each);
                continue;
            }
            if (!shown_.count(each->first)) sent_[each->first] = 0;  // the whole frame first
            ++each;
        }
        // shown_ is still the old list here. Each of its watches is given back at the old scale,
        // also for windows that stay, since the loop above has just watched those anew.
        for (const auto& [window, scale] : shown_) {
            impl_.panel.unwatch_window(window, scale);
            if (!show.count(window)) sent_.erase(window);
        }
        shown_ = std::move(show);
        greeted_ = true;
        // If a batch is under way this sets again_, so a window just added gets its frame after
        // that batch and need not wait for the next news.
        wake();
    }

    // On an encoder: each shown window's frames since the one sent, and the
    // events since the last sent.
    Batch prepare(const std::map<size_t, uint64_t>& sent, uint64_t last_event) {
        // Uses only its arguments and the panel, and leaves alone the members that the
        // connections' thread may be changing.
        Batch batch;
        batch.last_event = last_event;
        std::vector<LiveEvent> events = impl_.panel.events_after(last_event, {});
        if (!events.empty()) {
            // Each event is JSON text already, so the list is joined as text and not parsed again:
            // two events A and B give {"events":[A,B]}.
            std::string text = "{\"events\":[";
            for (const LiveEvent& event : events) {
                if (&event != &events.front()) text += ',';
                text += event.json;
            }
            text += "]}";
            batch.messages.push_back({std::move(text), false, std::nullopt, 0, 0});
            batch.last_event = events.back().sequence;
        }
        for (const auto& [window, after] : sent) {
            std::optional<FrameUpdate> update;
            try {
                update = impl_.panel.frame_after(window, after);
            } catch (const RequestError&) {
                continue;  // a window a reload took away: the page hears of it and asks again
            }
            if (!update) continue;
            batch.messages.push_back(
                {frame_message(window, *update), true, window, after, update->frame->sequence()});
        }
        return batch;
    }

    // A frame prepared for a window the page has since stopped showing, or
    // shows anew (and so is to have whole), is dropped.
    void deliver(Batch batch) {
        if (closed_) return;
        last_event_ = batch.last_event;
        for (Message& message : batch.messages) {
            if (message.window) {
                auto sent = sent_.find(*message.window);
                // An update from frame 5 to 8 passes if sent_ still says 5, which then becomes 8.
                // If the page dropped the window and showed it again meanwhile, sent_ says 0, and
                // changes alone would not make a whole picture. The wake() for that message has
                // set again_, so the whole frame follows in the next batch.
                if (sent == sent_.end() || sent->second != message.from) continue;
                sent->second = message.to;
            }
            outbox_.push_back(std::move(message));
        }
        write_next();
    }

    // Sends one message and is called again from its own completion handler, as a WebSocket stream
    // takes one write at a time.
    void write_next() {
        if (closed_) return;
        if (outbox_.empty()) {
            busy_ = false;
            // News that came during the batch was only noted in again_; without this look the page
            // would not get it until the panel had news again.
            if (again_) wake();
            return;
        }
        // The mode holds for the writes that follow, so it is set for each message: text for
        // events and tell(), binary for frames.
        socket_.binary(outbox_.front().binary);
        // tell() may append to outbox_ during the write: push_back leaves a deque's elements where
        // they are, and the buffer refers to the bytes of the front one.
        socket_.async_write(asio::buffer(outbox_.front().bytes),
                            [self = shared_from_this()](beast::error_code error, size_t) {
                                if (error) return self->close();
                                self->outbox_.pop_front();
                                self->write_next();
                            });
    }

    void close() {
        closed_ = true;
        outbox_.clear();
    }

    ServerState& impl_;
    websocket::stream<beast::tcp_stream> socket_;
    Connection connection_;
    Request request_;  // the upgrade, answered by the handshake
    beast::flat_buffer incoming_;
    std::map<size_t, double> shown_;  // each window shown, and the scale asked
    std::map<size_t, uint64_t> sent_;  // each shown window's frame sent last, 0 for none
    // The sequence of the newest event queued for this page; the next batch asks the panel for
    // what comes after it.
    uint64_t last_event_ = 0;
    bool greeted_ = false;  // the page has said what it shows
    bool busy_ = false;     // a batch is being prepared or written
    bool again_ = false;    // news came meanwhile
    bool closed_ = false;
    std::deque<Message> outbox_;
};

// A connection's requests, one after another, each phase within its deadline.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
public:
    HttpSession(ServerState& impl, tcp::socket socket, Connection connection)
        : impl_(impl), stream_(std::move(socket)), connection_(std::move(connection)) {}

    // The first request gets no idle time: its head must be whole within header_time from here.
    void start() { read_head(); }
    const std::string& peer() const { return connection_.peer(); }

    // The next request is read only after this answer has been written, so requests sent in one go
    // are answered in their order.
    void write(Response response) {
        // Kept as a member because async_write refers to the response until it completes.
        response_ = std::move(response);
        stream_.expires_after(impl_.limits.write_time);
        http::async_write(stream_, response_, [self = shared_from_this()](beast::error_code error, size_t) {
            if (error) return self->ended(error);
            if (!self->response_.keep_alive()) return self->close();
            self->await_request();
        });
    }

    // Moves the stream and the connection's place into the new session. This one is left empty,
    // must not read or write again, and ends when its last handler lets go of it.
    void upgrade(Request request) {
        auto socket = std::make_shared<SocketSession>(impl_, std::move(stream_), std::move(connection_));
        socket->start(std::move(request));
    }

private:
    // A kept connection idles until the next request's first bytes.
    void await_request() {
        // Bytes of the next request may have come along with the last one. Waiting for more before
        // parsing them would stall a client that is itself waiting for the answer.
        if (buffer_.size() > 0) return read_head();
        stream_.expires_after(impl_.limits.idle_time);
        // Ends at the first bytes, whereupon read_head() sets the header deadline. The idle time
        // thus covers the wait between two requests and not the sending of one. The bytes stay in
        // buffer_ for the parser.
        stream_.async_read_some(buffer_.prepare(impl_.limits.header_bytes),
                                [self = shared_from_this()](beast::error_code error, size_t read) {
                                    if (error) return self->ended(error);
                                    self->buffer_.commit(read);
                                    self->read_head();
                                });
    }

    void read_head() {
        // A parser reads a single message, so each request gets a new one, and the limits have to
        // be set again with it.
        parser_.emplace();
        parser_->header_limit(uint32_t(impl_.limits.header_bytes));
        parser_->body_limit(impl_.limits.body_bytes);
        stream_.expires_after(impl_.limits.header_time);
        http::async_read_header(stream_, buffer_, *parser_,
                                [self = shared_from_this()](beast::error_code error, size_t) {
                                    if (error) return self->ended(error);
                                    self->read_body();
                                });
    }

    void read_body() {
        // Gives the body a deadline of its own instead of what the head has left over.
        stream_.expires_after(impl_.limits.body_time);
        http::async_read(stream_, buffer_, *parser_,
                         [self = shared_from_this()](beast::error_code error, size_t) {
                             if (error) return self->ended(error);
                             // The time a route takes, or waits for a worker, must not count
                             // against the body's deadline; write() sets the next one.
                             self->stream_.expires_never();
                             self->impl_.serve(self, self->parser_->release());
                         });
    }

    // A connection closed or timed out ends quietly; bytes that are no
    // request are answered, and the connection closed.
    void ended(beast::error_code error) {
        // On a timeout the stream has closed its socket, so nothing can be answered and only the
        // count remains to be done.
        if (error == beast::error::timeout) {
            ++impl_.timed_out;
            return;
        }
        if (error == http::error::end_of_stream || error == asio::error::eof ||
            error == asio::error::connection_reset || error == asio::error::operation_aborted ||
            error == asio::error::broken_pipe || !parser_ || !stream_.socket().is_open())
            return;
        // The answer has keep_alive false, so this write leads to close() and not back to reading
        // from a stream whose place is lost.
        write(impl_.counted(unreadable(error, impl_.limits)));
    }

    void close() {
        beast::error_code ignored;
        // Tells the client that no more will come. The socket itself is closed when the last
        // handler lets go of the session.
        stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
    }

    ServerState& impl_;
    beast::tcp_stream stream_;
    Connection connection_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    Response response_;
};

// A connection past a limit: told so, then closed.
void refuse(ServerState& impl, tcp::socket socket, const std::string& why) {
    ++impl.refused;
    Request request;
    request.keep_alive(false);
    // Neither an HttpSession nor a Connection is made, so this connection takes no place among the
    // counted ones. The handler's copies keep the stream and the answer until the write ends or
    // refusal_time runs out.
    auto stream = std::make_shared<beast::tcp_stream>(std::move(socket));
    auto response = std::make_shared<Response>(
        answer_error(request, http::status::service_unavailable, why + "; try again"));
    stream->expires_after(refusal_time);
    http::async_write(*stream, *response, [stream, response](beast::error_code, size_t) {
        beast::error_code ignored;
        stream->socket().shutdown(tcp::socket::shutdown_send, ignored);
    });
}

// The panel's way in is cut first: once context is null under the lock, a listener call can no
// longer post. The pools are then joined, since jobs still running use the panel, the routes and
// the context; members may go only after that. What those jobs post to the stopped context is
// dropped along with it.
ServerState::~ServerState() {
    {
        std::lock_guard lock(waker->lock);
        waker->context = nullptr;
    }
    panel.set_news_listener({});
    workers.join();
    encoders.join();
}

// What a request is answered instead of its route: a refusal (the peer,
// the Host, the pairing token, the page, the body's type), or the pairing's
// redirect. On 127.0.0.1 and ::1 the peer must be this machine; elsewhere
// anyone may connect, and the token keeps them out.
std::optional<Response> ServerState::refusal(const Request& request,
                                                  const std::string& peer) const {
    // The order counts: peer and Host are checked before the token, so a request that fails them
    // does not reach the pairing's redirect and its cookie.
    if (is_loopback_listen(address) && peer != address.to_string())
        return answer_error(request, http::status::forbidden,
                            "only this machine may connect, not " + peer);
    std::string host(request[http::field::host]);
    if (!names_this_server(host, peer)) {
        std::string ours = is_wildcard(address) ? "an address of this machine, port " + std::to_string(port)
                                                : url_host(address) + ":" + std::to_string(port);
        return answer_error(request, http::status::forbidden,
                            "the Host header " + in_quotes(host) + " does not name this server (" +
                                ours + ")");
    }
    // For a ?pair= token there is an answer either way, the redirect or the 401. Nothing comes
    // back when no token is needed or the cookie holds it, and then the checks go on.
    if (std::optional<Response> refused = unpaired(request)) return refused;
    bool post = request.method() == http::verb::post;
    // A request that is neither a POST nor an upgrade is done here; the Origin and the body's type
    // are asked of those that act on the panel or open the socket.
    if (!post && !websocket::is_upgrade(request)) return std::nullopt;
    if (request.count(http::field::origin)) {
        std::string origin(request[http::field::origin]);
        if (origin != "http://" + host)
            return answer_error(request, http::status::forbidden,
                                "a page of " + in_quotes(origin) + " may not act on this panel");
    }
    if (!post) return std::nullopt;
    std::string type(request[http::field::content_type]);
    // Compared as a prefix, so that "application/json; charset=utf-8" is taken too. A plain HTML
    // form cannot send this type.
    if (type.rfind("application/json", 0) != 0)
        return answer_error(request, http::status::unsupported_media_type,
                            "a POST takes a JSON body (Content-Type: application/json), not " +
                                in_quotes(type));
    return std::nullopt;
}

// The names a Host header may give for this server: the address listened
// on; on 0.0.0.0 or ::, this machine's addresses. A peer on this machine
// may say localhost (or the loopback address) where that reaches it.
std::vector<std::string> ServerState::host_names(const std::string& peer) const {
    std::vector<std::string> names;
    beast::error_code error;
    // A peer text that is no address sets the error and then simply does not count as local.
    asio::ip::address from = asio::ip::make_address(peer, error);
    bool loopback_peer = !error && from.is_loopback();
    if (!is_wildcard(address)) {
        names.push_back(url_host(address));
        if (is_loopback_listen(address)) names.push_back("localhost");
        return names;
    }
    for (const asio::ip::address& ours : machine) names.push_back(url_host(ours));
    if (loopback_peer) {
        names.push_back("127.0.0.1");
        if (address.is_v6()) names.push_back("[::1]");
        names.push_back("localhost");
    }
    return names;
}

// A browser leaves out the port of http:// when it is 80.
bool ServerState::names_this_server(std::string_view host, const std::string& peer) const {
    // On port 8080 "localhost:8080" is taken and "localhost" is not; on port 80 both are.
    std::string with_port = ":" + std::to_string(port);
    for (const std::string& name : host_names(peer))
        if (host == name + with_port || (port == 80 && host == name)) return true;
    return false;
}

// Off 127.0.0.1 and ::1: the request's ?pair= token, right, is answered by a
// 303 to the same path, without the query, that sets the cookie, so the
// token leaves the address bar; wrong, by a 401. Without it, the cookie must
// hold the token. No answer names what was given.
std::optional<Response> ServerState::unpaired(const Request& request) const {
    // bind() makes a token for an address that is not loopback; without one there is nothing to
    // ask for.
    if (!token) return std::nullopt;
    auto refused = [&] {
        Response response = answer_to(request, http::status::unauthorized, "text/plain; charset=utf-8",
                                      "This panel opens only from the link gaugehost serve printed "
                                      "(or its QR code).\n");
        response.set(http::field::cache_control, "no-store");
        return response;
    };
    Query query = target_query(request);
    if (query.has(pairing_parameter)) {
        std::string given;
        try {
            given = query[pairing_parameter];
        } catch (const RequestError&) {  // given twice
            return refused();
        }
        if (!same_token(given, *token)) return refused();
        // Taken as it was sent, still percent-encoded, which is the form a Location header needs.
        std::string_view path = target_path(request);
        Response paired(http::status::see_other, 11);
        // Never a path of two slashes: that would be another site.
        paired.set(http::field::location,
                   path.starts_with('/') && !path.starts_with("//") ? path : "/");
        paired.set(http::field::set_cookie, std::string(pairing_cookie) + "=" + *token +
                                                "; HttpOnly; SameSite=Strict; Path=/");
        paired.set(http::field::cache_control, "no-store");
        paired.keep_alive(request.keep_alive());
        paired.prepare_payload();
        return paired;
    }
    // A request may carry several Cookie headers, so they are searched in turn until one holds the
    // token.
    for (auto cookies = request.equal_range(http::field::cookie); cookies.first != cookies.second;
         ++cookies.first) {
        std::optional<std::string_view> held = cookie_value(cookies.first->value(), pairing_cookie);
        if (held && same_token(*held, *token)) return std::nullopt;
    }
    return refused();
}

// Passes the answer through and counts it if it is a 4xx. An answer goes through here once on its
// way out, or it would be counted twice.
Response ServerState::counted(Response response) {
    unsigned status = response.result_int();
    if (status >= 400 && status < 500) ++bad_requests;
    return response;
}

// The route's answer, or what is wrong with the request.
Response ServerState::routed(const Request& request) {
    // Decoded just as in route_of(). The two must agree, or a route meant for a worker could run
    // on the connections' thread and hold up everybody.
    std::string path = decoded(target_path(request), false);
    auto methods = routes.find(path);
    std::string method(request.method_string());
    if (methods == routes.end())
        return answer_error(request, http::status::not_found, "no such path: " + method + " " + path);
    auto route = methods->second.find(request.method());
    if (route == methods->second.end()) {
        // Joined as "GET, POST", in the map's order, for the message and for the Allow header that
        // a 405 has to carry.
        std::string allowed;
        for (const auto& [verb, taken] : methods->second)
            allowed += (allowed.empty() ? "" : ", ") + std::string(http::to_string(verb));
        Response response = answer_error(request, http::status::method_not_allowed,
                                         path + " takes " + allowed + ", not " + method);
        response.set(http::field::allow, allowed);
        return response;
    }
    // Errors thrown by a route end here as answers: on a worker, an exception that left the job
    // would end the program. std::exception comes last because it takes whatever derives from it.
    try {
        return route->second.run(request, target_query(request));
    } catch (const RequestError& bad) {
        return answer_error(request, http::status::bad_request, bad.what());
    } catch (const ConflictError& refused) {
        return answer_error(request, http::status::conflict, refused.what());
    } catch (const std::exception& failed) {
        return answer_error(request, http::status::internal_server_error, failed.what());
    }
}

// On the connections' thread: checked, then answered at once, on a worker,
// or taken over by the page's socket.
void ServerState::serve(std::shared_ptr<HttpSession> session, Request request) {
    ++requests;
    if (std::optional<Response> refused = refusal(request, session->peer()))
        return session->write(counted(std::move(*refused)));
    if (takes_socket(request)) {
        // The count goes up in the SocketSession's constructor, on this same thread, so no other
        // upgrade can come between this test and upgrade().
        if (socket_count >= limits.sockets)
            return session->write(counted(answer_error(
                request, http::status::service_unavailable,
                "too many pages' sockets open (" + std::to_string(limits.sockets) + "); try again")));
        return session->upgrade(std::move(request));
    }
    const Route* route = route_of(request);
    // An unknown path or method comes this way too: routed() then only has to build the 404 or
    // 405, which needs no worker.
    if (!route || !route->takes_lock) return session->write(counted(routed(request)));
    // Raised on this thread alone, so the limit is not overrun although the workers lower the
    // count meanwhile.
    if (queued >= limits.queued)
        return session->write(counted(answer_error(request, http::status::service_unavailable,
                                                   "the server is busy; try again")));
    ++queued;
    // The session travels with the job and is moved back with the answer. Its stream is thus used
    // on the connections' thread only, and its last reference is dropped there, where Connection
    // may change per_peer.
    asio::post(workers, [this, session = std::move(session), request = std::move(request)]() mutable {
        Response response = counted(routed(request));
        --queued;
        asio::post(context, [session = std::move(session), response = std::move(response)]() mutable {
            session->write(std::move(response));
        });
    });
}

void ServerState::accept() {
    // One accept waits at a time, and its completion starts the next. That also keeps
    // context.run() from returning for want of work.
    acceptor.async_accept([this](beast::error_code error, tcp::socket socket) {
        if (error == asio::error::operation_aborted) return;
        if (error) {
            // Out of descriptors, say: the connections waiting stay in the
            // backlog until some close.
            accept_timer.expires_after(accept_pause);
            // Without the pause, a failing accept would be tried again at once, over and over, and
            // take the thread from the connections that are open.
            accept_timer.async_wait([this](beast::error_code waited) {
                if (!waited) accept();
            });
            return;
        }
        accepted(std::move(socket));
        accept();
    });
}

void ServerState::accepted(tcp::socket socket) {
    beast::error_code error;
    tcp::endpoint peer = socket.remote_endpoint(error);
    // The client has gone already; the socket closes as it is dropped.
    if (error) return;
    // This text is the key in per_peer and also the peer that refusal() compares with the
    // listening address, so both need the same spelling.
    std::string address = unmapped(peer.address()).to_string();
    if (connections >= limits.connections)
        return refuse(*this, std::move(socket),
                      "too many connections open (" + std::to_string(limits.connections) + ")");
    auto from_peer = per_peer.find(address);
    if (from_peer != per_peer.end() && from_peer->second >= limits.connections_per_peer)
        return refuse(*this, std::move(socket),
                      "too many connections open from " + address + " (" +
                          std::to_string(limits.connections_per_peer) + ")");
    auto session = std::make_shared<HttpSession>(*this, std::move(socket), Connection(*this, address));
    session->start();
}

void ServerState::send_to_pages(std::shared_ptr<const std::string> text) {
    // Posted because sockets belongs to the connections' thread. The set does not change during
    // the loop: tell() only starts operations, whose handlers run later. The pages share the one
    // text until tell() copies it.
    asio::post(context, [this, text = std::move(text)] {
        for (SocketSession* socket : sockets) socket->tell(text);
    });
}

void ServerState::wake_sockets() {
    // Cleared before the sockets are woken, so that news coming during the loop posts another
    // round instead of being lost.
    waker->posted = false;
    for (SocketSession* socket : sockets) socket->wake();
}

// --- Routes ---------------------------------------------------------------------

// A path and method served twice is a fault of the program that adds it.
void ServerState::add_route(const std::string& path, http::verb method, Route route) {
    // emplace leaves an existing entry as it is and reports that in second. The map has no lock
    // and the workers read it, so routes must be added before listen() runs.
    if (!routes[path].emplace(method, std::move(route)).second)
        throw std::logic_error(std::string(http::to_string(method)) + " " + path +
                               " is served already");
}

// Null for an unknown path and for a method the path does not take; serve() leaves the telling of
// the two to routed().
const ServerState::Route* ServerState::route_of(const Request& request) const {
    auto methods = routes.find(decoded(target_path(request), false));
    if (methods == routes.end()) return nullptr;
    auto route = methods->second.find(request.method());
    return route == methods->second.end() ? nullptr : &route->second;
}

void add_web_file_routes(ServerState& impl, std::span<const WebFile> files) {
    for (const WebFile& file : files) {
        // The route keeps a reference to the entry in the span, not a copy, so the array behind
        // the span must live as long as the server. The file's bytes are copied into each answer.
        ServerState::Route route{false, [&file](const Request& request, const Query&) {
            return answer_to(request, http::status::ok, file.content_type,
                             std::string(reinterpret_cast<const char*>(file.data), file.size));
        }};
        impl.add_route(file.path, http::verb::get, route);
        if (std::string(file.path) == "/index.html") impl.add_route("/", http::verb::get, route);
    }
}

void ServerState::add_routes() {
    // The flag becomes Route::takes_lock: true sends the request to a worker, false answers it on
    // the connections' thread. A route that may wait or work long must not pass false, as it would
    // hold up the other connections.
    auto get = [this](const char* path, bool takes_lock,
                      std::function<Response(const Request&, const Query&)> run) {
        add_route(path, http::verb::get, {takes_lock, std::move(run)});
    };
    // A POST route always runs on a worker and takes no query parameters; one that is given is
    // refused before the body is looked at.
    auto post = [this](const char* path, std::function<Response(const Request&)> run) {
        add_route(path, http::verb::post,
                  {true, [run = std::move(run)](const Request& request, const Query& query) {
                       query.only({});
                       return run(request);
                   }});
    };
    add_web_file_routes(*this, web_files());
    get("/api/panel", false, [this](const Request& request, const Query& query) {
        query.only({});
        return answer_json(request, panel.description());
    });
    get("/api/state", true, [this](const Request& request, const Query& query) {
        query.only({});
        return answer_json(request, panel.state());
    });
    get("/api/stats", false, [this](const Request& request, const Query& query) {
        query.only({});
        // Answered without a worker, so the figures can be had even while the queue is full. They
        // are read one after another, not as a picture of one moment, and requests already
        // includes this one.
        LiveStats stats = panel.stats();
        return answer_json(request, {{"updates", stats.updates},
                                     {"updates_due", stats.updates_due},
                                     {"seconds", stats.seconds},
                                     {"frames", stats.frames},
                                     {"requests", requests.load()},
                                     {"bad_requests", bad_requests.load()},
                                     {"refused", refused.load()},
                                     {"timed_out", timed_out.load()},
                                     {"connections", connections.load()},
                                     {"sockets", socket_count.load()},
                                     {"resident_bytes", resident_bytes()}});
    });
    get("/api/flightgear", true, [this](const Request& request, const Query& query) {
        query.only({});
        return answer_json(request, panel.flightgear());
    });
    // One PNG file of the box that holds every box the page draws anew.
    get("/api/frame", true, [this](const Request& request, const Query& query) {
        query.only({"window", "after"});
        size_t window = window_parameter(query, panel);
        // Left out, it is 0, the value the sockets use for a window that has not been sent yet.
        uint64_t after = 0;
        if (query.has("after"))
            after = whole_number("after", query["after"], std::numeric_limits<int64_t>::max());
        std::optional<FrameUpdate> update = panel.frame_after(window, after);
        // With nothing new for this window the answer is a 204 without a body, and the page keeps
        // the picture it has.
        if (!update) {
            Response none(http::status::no_content, 11);
            none.set(http::field::cache_control, "no-store");
            none.keep_alive(request.keep_alive());
            none.prepare_payload();
            return none;
        }
        // Starts empty, which united() treats as nothing, so the first box is taken as it is.
        PixBox box{};
        for (const PixBox& changed : update->boxes) box = united(box, changed);
        Response response = answer_to(request, http::status::ok, "image/png", *update->frame->png(box));
        response.set(http::field::cache_control, "no-store");
        response.set("X-Frame", std::to_string(update->frame->sequence()));
        response.set("X-Frame-Scale", format_number(update->frame->scale()));
        // Tells the page where the PNG belongs: "10,0,25,15" is a box 25 wide and 15 high at x 10,
        // y 0.
        response.set("X-Frame-Box", std::to_string(box.x) + "," + std::to_string(box.y) + "," +
                                        std::to_string(box.w) + "," + std::to_string(box.h));
        return response;
    });
    get("/api/tooltip", true, [this](const Request& request, const Query& query) {
        query.only({"window", "gauge", "x", "y"});
        size_t window = window_parameter(query, panel);
        std::string gauge = gauge_name("gauge", query["gauge"]);
        double x = pixel_text("x", query["x"]), y = pixel_text("y", query["y"]);
        Tooltip tooltip = panel.tooltip(window, gauge, x, y);
        json body = {{"form", tooltip.form == Tooltip::Form::text   ? "text"
                              : tooltip.form == Tooltip::Form::help ? "help"
                                                                    : "none"}};
        // The fields depend on the form: "none" has neither, "text" has the text, and "help" has
        // the text and the help id. A page has to look at form first.
        if (tooltip.form != Tooltip::Form::none) body["text"] = tooltip.text;
        if (tooltip.form == Tooltip::Form::help) body["help"] = tooltip.help_id;
        json clicks = json::array();
        for (ClickKind kind : panel.clicks_taken(window, gauge, x, y))
            clicks.push_back(click_kind_name(kind));
        body["clicks"] = clicks;
        return answer_json(request, body);
    });
    get("/api/sound", false, [this](const Request& request, const Query& query) {
        query.only({"id"});
        // Bounded by the largest int32_t, so that the cast below cannot change the number.
        uint64_t id = whole_number("id", query["id"], std::numeric_limits<int32_t>::max());
        auto wave = panel.sound(int32_t(id));
        if (!wave) throw RequestError("the module has no sound " + std::to_string(id));
        Response response = answer_to(request, http::status::ok, "audio/wav",
                                      std::string(wave->begin(), wave->end()));
        // Unlike the panel's state, a sound may be kept by the browser, here for an hour.
        response.set(http::field::cache_control, "max-age=3600");
        return response;
    });
    // Reached by what is not an upgrade: the socket is taken before.
    get(socket_path, false, [](const Request& request, const Query&) {
        return answer_error(request, http::status::upgrade_required,
                            std::string(socket_path) + " is the page's WebSocket: it takes an upgrade");
    });
    post("/api/click", [this](const Request& request) {
        json body = body_object(request, {"window", "gauge", "x", "y", "kind"}, {"page"});
        size_t window = window_index(body, "window", panel.window_count());
        // Stays empty when the field is left out. page_id() refuses an empty id, so an empty page
        // here always means that none was given.
        std::string page;
        if (body.contains("page")) page = page_id("field 'page'", field_string(body, "page"));
        panel.click(window, gauge_name("field 'gauge'", field_string(body, "gauge")),
                    pixel("field 'x'", field_number(body, "x")),
                    pixel("field 'y'", field_number(body, "y")),
                    click_kind(field_string(body, "kind")), page);
        return answer_json(request, {{"done", true}});
    });
    post("/api/speaker", [this](const Request& request) {
        json body = body_object(request, {"page", "speaker"});
        panel.set_speaker(page_id("field 'page'", field_string(body, "page")),
                          field_bool(body, "speaker"));
        // Read back from the panel rather than echoed from the request, so the page learns what
        // holds now.
        return answer_json(request, {{"speaker", panel.state()["speaker"]}});
    });
    post("/api/tokens", [this](const Request& request) {
        json body = body_object(request, {"tokens"});
        const json& tokens = body.at("tokens");
        if (!tokens.is_object() || tokens.empty())
            throw RequestError("field 'tokens' takes an object of token numbers and values");
        // Gathered first and handed over in one call, so that a bad entry fails the request before
        // a token is set.
        std::vector<std::pair<uint32_t, double>> values;
        for (const auto& [name, value] : tokens.items()) {
            // JSON keys are text, so the number is read out of the name; the bound keeps the cast
            // exact.
            uint32_t token = uint32_t(whole_number("token", name, UINT32_MAX));
            if (!value.is_number())
                throw RequestError("token " + name + " takes a number, not " + value.dump());
            values.push_back({token, value.get<double>()});
        }
        panel.set_tokens(values);
        return answer_json(request, {{"done", true}});
    });
    post("/api/preset", [this](const Request& request) {
        json body = body_object(request, {"name"});
        panel.run_preset(field_string(body, "name"));
        return answer_json(request, panel.state());
    });
    post("/api/view", [this](const Request& request) {
        json body = body_object(request, {}, {"night", "overlays"});
        // An empty optional tells the panel that the field was not given, which is different from
        // false.
        std::optional<bool> night;
        if (body.contains("night")) night = field_bool(body, "night");
        // Given at all, the overlays are taken as a whole: {"names": true} also passes areas and
        // tooltips as false.
        std::optional<PanelOverlays> overlays;
        if (body.contains("overlays")) overlays = overlay_flags(body.at("overlays"));
        panel.set_view(night, overlays);
        return answer_json(request, {{"done", true}});
    });
    post("/api/window", [this](const Request& request) {
        json body = body_object(request, {"window", "open"});
        panel.set_window_open(field_index(body, "window"), field_bool(body, "open"));
        return answer_json(request, {{"done", true}});
    });
}

}  // namespace

// ServerState lies in an unnamed namespace, which a class declared in a header cannot name;
// deriving from it ties the two together.
struct LiveServer::Impl : ServerState {
    using ServerState::ServerState;
};

LiveServer::LiveServer(LivePanel& panel, ServerLimits limits)
    : impl_(std::make_unique<Impl>(panel, limits)) {
    impl_->add_routes();
    impl_->waker->context = &impl_->context;
    // The listener shares ownership of the Waker, so a call that comes late still finds a mutex
    // and a null context. It does no more than post, and so holds the panel's thread up only
    // briefly.
    panel.set_news_listener([waker = impl_->waker, impl = static_cast<ServerState*>(impl_.get())] {
        std::lock_guard lock(waker->lock);
        // exchange gives the old value: true means that a round is waiting already and will see
        // this news too.
        if (!waker->context || waker->posted.exchange(true)) return;
        asio::post(*waker->context, [impl] { impl->wake_sockets(); });
    });
}

// Defined here because unique_ptr needs the complete Impl to delete it.
LiveServer::~LiveServer() = default;

// Each step runs only if those before it went well, so error holds the first failure for the
// message. accept() merely starts waiting here; connections are served once listen() runs.
int LiveServer::bind(int port, const std::string& address_text) {
    Impl& impl = *impl_;
    beast::error_code error;
    asio::ip::address address = asio::ip::make_address(address_text, error);
    if (error) throw HostError("cannot listen on '" + address_text + "': it is no IP address");
    std::string where = url_host(address) + ":" + std::to_string(port);
    tcp::endpoint endpoint(address, uint16_t(port));
    impl.acceptor.open(endpoint.protocol(), error);
    // Has to be set before the bind to count. It lets a restarted server take its port again while
    // old connections still linger in the system.
    if (!error) impl.acceptor.set_option(asio::socket_base::reuse_address(true), error);
    // :: takes IPv4 connections too, whatever the system's default.
    if (!error && address.is_v6() && is_wildcard(address))
        impl.acceptor.set_option(asio::ip::v6_only(false), error);
    if (!error) impl.acceptor.bind(endpoint, error);
    // The kernel's longest backlog: a burst of connections waits there for
    // the accept loop instead of being dropped.
    if (!error) impl.acceptor.listen(asio::socket_base::max_listen_connections, error);
    if (error) throw HostError("cannot listen on " + where + ": " + error.message());
    impl.address = address;
    // For port 0 the system picks a free one, so the number is read back; the Host check and
    // urls() need the real one.
    impl.port = impl.acceptor.local_endpoint().port();
    // A loopback address needs no token, since refusal() lets only this machine in there.
    if (!is_loopback_listen(address)) impl.token = new_pairing_token();
    if (is_wildcard(address)) impl.machine = machine_addresses(address);
    impl.accept();
    return impl.port;
}

// Empty before bind() and on a loopback address. The reference points into the server and lasts as
// long as it does.
const std::optional<std::string>& LiveServer::pairing_token() const {
    return impl_->token;
}

std::vector<std::string> LiveServer::urls() const {
    const Impl& impl = *impl_;
    std::vector<asio::ip::address> hosts = {impl.address};
    // A wildcard address is not one to connect to, so the machine's own addresses are named
    // instead. If none was found, the loopback address is left, which works on this machine.
    if (is_wildcard(impl.address)) hosts = impl.machine;
    if (hosts.empty()) hosts = {asio::ip::address_v4::loopback()};
    std::string tail = ":" + std::to_string(impl.port) + "/";
    // The link carries the token, which unpaired() exchanges for the cookie. Whoever has the link
    // gets in, so it is to be treated like the token itself.
    if (impl.token) tail += std::string("?") + pairing_parameter + "=" + *impl.token;
    std::vector<std::string> urls;
    for (const asio::ip::address& host : hosts) urls.push_back("http://" + url_host(host) + tail);
    return urls;
}

// The calling thread becomes the connections' thread and stays here until stop(). It must be one
// thread alone, since the sessions use no lock.
void LiveServer::listen() {
    impl_->context.run();
}

// May be called from another thread. It does not wait for open connections; their sessions go when
// the server is destroyed. The context stays stopped, so a later listen() returns at once.
void LiveServer::stop() {
    impl_->context.stop();
}

// Takes one request as bytes and returns the answer as bytes, with the same checks and routes as a
// connection. It runs on the caller's thread, without the queue, the deadlines or the connection
// limits. Empty input gives an empty result.
std::string LiveServer::answer(std::string_view bytes, const std::string& peer) {
    Impl& impl = *impl_;
    if (bytes.empty()) return {};
    http::request_parser<http::string_body> parser;
    parser.header_limit(uint32_t(impl.limits.header_bytes));
    parser.body_limit(impl.limits.body_bytes);
    // Lets one put() go on from the head into the body instead of returning after each part.
    parser.eager(true);
    beast::error_code error;
    // Ends at the first whole request; bytes after it are left unread.
    while (!error && !parser.is_done() && !bytes.empty()) {
        size_t used = parser.put(asio::buffer(bytes.data(), bytes.size()), error);
        bytes.remove_prefix(used);
        // need_more after some progress is no failure, and the rest is offered again. Without
        // progress it stands and ends the loop, which would otherwise turn for ever.
        if (error == http::error::need_more && used > 0) error = {};
    }
    // All bytes are used and the request is still open, as with a Content-Length of 10 and only 4
    // bytes of body.
    if (!error && !parser.is_done()) error = http::error::partial_message;
    std::ostringstream written;
    if (error) {
        written << impl.counted(unreadable(error, impl.limits));
        return written.str();
    }
    ++impl.requests;
    Request request = parser.release();
    std::optional<Response> refused = impl.refusal(request, peer);
    // There is no stream here to hand to a SocketSession, so a fixed head tells the caller that
    // the socket would have been taken.
    if (!refused && takes_socket(request))
        return "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n\r\n";
    written << impl.counted(refused ? std::move(*refused) : impl.routed(request));
    return written.str();
}

RouteAnswer json_answer(const json& body) {
    return {"application/json", json_text(body)};
}

void LiveServer::add_get(const std::string& path, const std::set<std::string>& parameters,
                         GetRoute run) {
    // The query is checked before run sees it: an unknown or repeated parameter throws, while one
    // left out is missing from the map, so run has to test for it. run is called on a worker,
    // perhaps on several at once, and must guard what it shares.
    impl_->add_route(path, http::verb::get,
                     {true, [parameters, run = std::move(run)](const Request& request,
                                                               const Query& query) {
                          RouteAnswer answer = run(query.checked(parameters));
                          Response response = answer_to(request, http::status::ok,
                                                        answer.content_type, std::move(answer.body));
                          response.set(http::field::cache_control, "no-store");
                          return response;
                      }});
}

void LiveServer::add_post(const std::string& path, PostRoute run) {
    impl_->add_route(path, http::verb::post,
                     {true, [run = std::move(run)](const Request& request, const Query& query) {
                          query.only({});
                          // An empty body counts as an empty object, so a POST without arguments
                          // need not send {}; refusal() still asks for the JSON content type.
                          json body = request.body().empty()
                                          ? json::object()
                                          : parsed_object(request.body(), "the body");
                          return answer_json(request, run(body));
                      }});
}

void LiveServer::add_web_files(std::span<const WebFile> files) {
    add_web_file_routes(*impl_, files);
}

// Only queues the text, so it may be called from any thread. It goes to the sockets that exist
// when the connections' thread gets to it; a page that connects later does not receive it.
void LiveServer::send_to_pages(std::string text) {
    impl_->send_to_pages(std::make_shared<const std::string>(std::move(text)));
}

// Each count is read on its own, so together they need not describe one moment.
ServerCounts LiveServer::counts() const {
    const Impl& impl = *impl_;
    return {impl.requests, impl.bad_requests, impl.refused,
            impl.timed_out, impl.connections, impl.socket_count};
}
