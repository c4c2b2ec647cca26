#include "serve/live_server.h"

#include <httplib.h>
#include <unistd.h>

#include <charconv>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <set>

#include "host/host_error.h"
#include "host/text.h"
#include "serve/web_files.h"

using nlohmann::json;

namespace {

constexpr int status_no_content = 204;
constexpr int status_bad_request = 400;
constexpr int status_forbidden = 403;
constexpr int status_conflict = 409;
constexpr int status_unsupported_type = 415;
constexpr int status_server_error = 500;
constexpr int status_unavailable = 503;

// Gauge instance names are catalogue names with "#N"; longer words are
// no name of ours.
constexpr size_t longest_name = 64;
// Window pixels beyond these lie on no window a panel can have.
constexpr double farthest_pixel = 1e6;
constexpr auto event_wait = std::chrono::milliseconds(1000);

// A connection that finds every worker busy and too many waiting is
// answered 503 at once, on the thread that accepted it.
thread_local bool turning_away = false;

class BoundedPool : public httplib::TaskQueue {
public:
    BoundedPool(size_t workers, size_t waiting) : pool_(workers), limit_(waiting) {}

    void enqueue(std::function<void()> task) override {
        if (waiting_ >= limit_) {
            turning_away = true;
            task();
            turning_away = false;
            return;
        }
        ++waiting_;
        pool_.enqueue([this, task = std::move(task)] {
            --waiting_;
            task();
        });
    }
    void shutdown() override { pool_.shutdown(); }

private:
    httplib::ThreadPool pool_;
    std::atomic<size_t> waiting_{0};
    size_t limit_;
};

// A connection that is a string: the request's bytes read, the answer's
// bytes kept. It never takes a content provider's body (httplib writes those
// only to a writable stream, while the head and a set body go regardless).
class StringStream : public httplib::Stream {
public:
    StringStream(std::string_view request, std::string peer, int port)
        : request_(request), peer_(std::move(peer)), port_(port) {}

    bool is_readable() const override { return read_ < request_.size(); }
    bool is_writable() const override { return false; }
    ssize_t read(char* into, size_t size) override {
        size_t taken = std::min(size, request_.size() - read_);
        std::memcpy(into, request_.data() + read_, taken);
        read_ += taken;
        return ssize_t(taken);
    }
    ssize_t write(const char* from, size_t size) override {
        written_.append(from, size);
        return ssize_t(size);
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        ip = peer_;
        port = 0;
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        ip = "127.0.0.1";
        port = port_;
    }
    socket_t socket() const override { return INVALID_SOCKET; }
    const std::string& written() const { return written_; }

private:
    std::string_view request_;
    size_t read_ = 0;
    std::string peer_;
    int port_;
    std::string written_;
};

// The server, able to answer a request from a stream of our own too.
class RequestServer : public httplib::Server {
public:
    std::string answer(std::string_view request, const std::string& peer, int port) {
        StringStream stream(request, peer, port);
        bool closed = false;
        process_request(stream, true, closed, nullptr);
        return stream.written();
    }
};

// --- Parameters -----------------------------------------------------------------

// A request's bytes need not be UTF-8 (a path, a query, a header); echoed in
// a message, a byte that is not becomes U+FFFD instead of failing the answer.
std::string json_text(const json& value) {
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string in_quotes(const std::string& text) {
    return json_text(text);
}

uint64_t whole_number(const std::string& what, const std::string& text, uint64_t largest) {
    uint64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        value > largest)
        throw RequestError(what + ": " + in_quotes(text) + " is not a whole number from 0 to " +
                           std::to_string(largest));
    return value;
}

double pixel(const std::string& what, double value) {
    if (!std::isfinite(value) || std::fabs(value) > farthest_pixel)
        throw RequestError(what + ": " + format_number(value) + " is not a window pixel");
    return value;
}

double pixel_text(const std::string& what, const std::string& text) {
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        throw RequestError(what + ": " + in_quotes(text) + " is not a number");
    return pixel(what, value);
}

std::string query(const httplib::Request& request, const std::string& name) {
    if (!request.has_param(name.c_str()))
        throw RequestError("missing parameter '" + name + "'");
    if (request.get_param_value_count(name.c_str()) > 1)
        throw RequestError("parameter '" + name + "' given more than once");
    return request.get_param_value(name.c_str());
}

void only_parameters(const httplib::Request& request, std::set<std::string> allowed) {
    for (const auto& [name, value] : request.params)
        if (!allowed.count(name)) throw RequestError("unknown parameter '" + name + "'");
}

std::string gauge_name(const std::string& what, const std::string& name) {
    if (name.empty() || name.size() > longest_name)
        throw RequestError(what + ": " + in_quotes(name.substr(0, longest_name)) +
                           " is no gauge instance name");
    return name;
}

// A JSON object of exactly the fields named (those marked optional may
// be left out).
json body_object(const httplib::Request& request, std::set<std::string> required,
                 std::set<std::string> optional = {}) {
    json body = json::parse(request.body, nullptr, false);
    if (body.is_discarded()) throw RequestError("the body is not JSON");
    if (!body.is_object()) throw RequestError("the body is not a JSON object");
    for (const auto& [name, value] : body.items())
        if (!required.count(name) && !optional.count(name))
            throw RequestError("unknown field '" + name + "'");
    for (const std::string& name : required)
        if (!body.contains(name)) throw RequestError("missing field '" + name + "'");
    return body;
}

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

// {"areas": BOOL, "names": BOOL, "tooltips": BOOL}, any left out false.
PanelOverlays overlay_flags(const json& given) {
    if (!given.is_object())
        throw RequestError("field 'overlays' takes an object of areas, names and tooltips");
    PanelOverlays overlays;
    for (const auto& [name, value] : given.items()) {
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

ClickKind click_kind(const std::string& word) {
    if (std::optional<ClickKind> kind = click_kind_named(word)) return *kind;
    throw RequestError("field 'kind': " + in_quotes(word) + " is not left, right, repeat or drag");
}

uint64_t resident_bytes() {
    std::ifstream statm("/proc/self/statm");
    uint64_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * uint64_t(sysconf(_SC_PAGESIZE));
}

void answer_json(httplib::Response& response, const json& body) {
    response.set_content(json_text(body), "application/json");
    response.set_header("Cache-Control", "no-store");
}

void answer_error(httplib::Response& response, int status, const std::string& message) {
    response.status = status;
    response.set_content(json_text({{"error", message}}), "application/json");
}

}  // namespace

struct LiveServer::Impl {
    LivePanel& panel;
    ServerLimits limits;
    RequestServer server;
    int port = 0;
    std::atomic<uint64_t> requests{0};
    std::atomic<uint64_t> bad_requests{0};
    std::atomic<size_t> event_streams{0};

    Impl(LivePanel& live, ServerLimits bounds) : panel(live), limits(bounds) {}

    bool from_here(const httplib::Request& request, httplib::Response& response);
    void routes();
    void event_stream(const httplib::Request& request, httplib::Response& response);
};

// The peer must be this machine, and the page one this server gave it.
bool LiveServer::Impl::from_here(const httplib::Request& request, httplib::Response& response) {
    if (turning_away) {
        answer_error(response, status_unavailable, "too many connections waiting; try again");
        response.set_header("Connection", "close");
        return false;
    }
    if (request.remote_addr != "127.0.0.1") {
        answer_error(response, status_forbidden,
                     "only this machine may connect, not " + request.remote_addr);
        return false;
    }
    const std::string ours[] = {"127.0.0.1:" + std::to_string(port),
                                "localhost:" + std::to_string(port)};
    std::string host = request.get_header_value("Host");
    if (host != ours[0] && host != ours[1]) {
        answer_error(response, status_forbidden,
                     "the Host header " + in_quotes(host) + " does not name this server (" +
                         ours[0] + ")");
        return false;
    }
    if (request.method != "POST") return true;
    if (request.has_header("Origin")) {
        std::string origin = request.get_header_value("Origin");
        if (origin != "http://" + ours[0] && origin != "http://" + ours[1]) {
            answer_error(response, status_forbidden,
                         "a page of " + in_quotes(origin) + " may not act on this panel");
            return false;
        }
    }
    std::string type = request.get_header_value("Content-Type");
    if (type.rfind("application/json", 0) != 0) {
        answer_error(response, status_unsupported_type,
                     "a POST takes a JSON body (Content-Type: application/json), not " +
                         in_quotes(type));
        return false;
    }
    return true;
}

void LiveServer::Impl::event_stream(const httplib::Request& request,
                                    httplib::Response& response) {
    only_parameters(request, {"after"});
    uint64_t after = 0;
    if (request.has_param("after"))
        after = whole_number("after", query(request, "after"), std::numeric_limits<int64_t>::max());
    else if (request.has_header("Last-Event-ID"))
        after = whole_number("Last-Event-ID", request.get_header_value("Last-Event-ID"),
                             std::numeric_limits<int64_t>::max());
    if (++event_streams > limits.event_streams) {
        --event_streams;
        answer_error(response, status_unavailable,
                     "too many event streams open (" + std::to_string(limits.event_streams) + ")");
        return;
    }
    auto last = std::make_shared<uint64_t>(after);
    response.set_header("Cache-Control", "no-store");
    response.set_chunked_content_provider(
        "text/event-stream",
        [this, last](size_t, httplib::DataSink& sink) {
            std::vector<LiveEvent> events = panel.events_after(*last, event_wait);
            if (panel.stopping()) {
                sink.done();
                return true;
            }
            std::string text;
            for (const LiveEvent& event : events) {
                text += "id: " + std::to_string(event.sequence) + "\ndata: " + event.json + "\n\n";
                *last = event.sequence;
            }
            // A comment line keeps an idle stream open and finds a page gone.
            if (text.empty()) text = ": idle\n\n";
            return sink.write(text.data(), text.size());
        },
        [this](bool) { --event_streams; });
}

void LiveServer::Impl::routes() {
    for (const WebFile& file : web_files()) {
        auto serve_file = [&file](const httplib::Request&, httplib::Response& response) {
            response.set_content(reinterpret_cast<const char*>(file.data), file.size,
                                 file.content_type);
        };
        server.Get(file.path, serve_file);
        if (std::string(file.path) == "/index.html") server.Get("/", serve_file);
    }
    server.Get("/api/panel", [this](const httplib::Request& request, httplib::Response& response) {
        only_parameters(request, {});
        answer_json(response, panel.description());
    });
    server.Get("/api/state", [this](const httplib::Request& request, httplib::Response& response) {
        only_parameters(request, {});
        answer_json(response, panel.state());
    });
    server.Get("/api/stats", [this](const httplib::Request& request, httplib::Response& response) {
        only_parameters(request, {});
        LiveStats stats = panel.stats();
        answer_json(response, {{"updates", stats.updates},
                               {"updates_due", stats.updates_due},
                               {"seconds", stats.seconds},
                               {"frames", stats.frames},
                               {"requests", requests.load()},
                               {"bad_requests", bad_requests.load()},
                               {"event_streams", event_streams.load()},
                               {"resident_bytes", resident_bytes()}});
    });
    server.Get("/api/flightgear", [this](const httplib::Request& request, httplib::Response& response) {
        only_parameters(request, {});
        answer_json(response, panel.flightgear());
    });
    server.Get("/api/frame", [this](const httplib::Request& request, httplib::Response& response) {
        only_parameters(request, {"window", "after"});
        size_t window = whole_number("window", query(request, "window"), panel.window_count() - 1);
        uint64_t after = 0;
        if (request.has_param("after"))
            after = whole_number("after", query(request, "after"), std::numeric_limits<int64_t>::max());
        std::optional<FrameUpdate> update = panel.frame_after(window, after);
        response.set_header("Cache-Control", "no-store");
        if (!update) {
            response.status = status_no_content;
            return;
        }
        PixBox box = update->boxes.front();
        for (const PixBox& each : update->boxes) {
            int32_t x = std::min(box.x, each.x), y = std::min(box.y, each.y);
            box = {x, y, std::max(box.x + box.w, each.x + each.w) - x,
                   std::max(box.y + box.h, each.y + each.h) - y};
        }
        response.set_header("X-Frame", std::to_string(update->frame->sequence()));
        response.set_header("X-Frame-Box", std::to_string(box.x) + "," + std::to_string(box.y) +
                                               "," + std::to_string(box.w) + "," +
                                               std::to_string(box.h));
        std::shared_ptr<const std::string> png = update->frame->png(box);
        response.set_content_provider(
            png->size(), "image/png",
            [png](size_t offset, size_t length, httplib::DataSink& sink) {
                return sink.write(png->data() + offset, length);
            });
    });
    server.Get("/api/tooltip", [this](const httplib::Request& request, httplib::Response& response) {
        only_parameters(request, {"window", "gauge", "x", "y"});
        size_t window = whole_number("window", query(request, "window"), panel.window_count() - 1);
        Tooltip tooltip = panel.tooltip(window, gauge_name("gauge", query(request, "gauge")),
                                        pixel_text("x", query(request, "x")),
                                        pixel_text("y", query(request, "y")));
        json body = {{"form", tooltip.form == Tooltip::Form::text   ? "text"
                              : tooltip.form == Tooltip::Form::help ? "help"
                                                                    : "none"}};
        if (tooltip.form != Tooltip::Form::none) body["text"] = tooltip.text;
        if (tooltip.form == Tooltip::Form::help) body["help"] = tooltip.help_id;
        answer_json(response, body);
    });
    server.Get("/api/sound", [this](const httplib::Request& request, httplib::Response& response) {
        only_parameters(request, {"id"});
        uint64_t id = whole_number("id", query(request, "id"), std::numeric_limits<int32_t>::max());
        auto wave = panel.sound(int32_t(id));
        if (!wave) throw RequestError("the module has no sound " + std::to_string(id));
        response.set_content(reinterpret_cast<const char*>(wave->data()), wave->size(),
                             "audio/wav");
        response.set_header("Cache-Control", "max-age=3600");
    });
    server.Get("/api/events", [this](const httplib::Request& request, httplib::Response& response) {
        event_stream(request, response);
    });
    server.Post("/api/click", [this](const httplib::Request& request, httplib::Response& response) {
        json body = body_object(request, {"window", "gauge", "x", "y", "kind"});
        uint64_t window = field_index(body, "window");
        if (window >= panel.window_count())
            throw RequestError("no window " + std::to_string(window) + ": the panel has " +
                               std::to_string(panel.window_count()));
        panel.click(window, gauge_name("field 'gauge'", field_string(body, "gauge")),
                    pixel("field 'x'", field_number(body, "x")),
                    pixel("field 'y'", field_number(body, "y")),
                    click_kind(field_string(body, "kind")));
        answer_json(response, {{"done", true}});
    });
    server.Post("/api/tokens", [this](const httplib::Request& request, httplib::Response& response) {
        json body = body_object(request, {"tokens"});
        const json& tokens = body.at("tokens");
        if (!tokens.is_object() || tokens.empty())
            throw RequestError("field 'tokens' takes an object of token numbers and values");
        std::vector<std::pair<uint32_t, double>> values;
        for (const auto& [name, value] : tokens.items()) {
            uint32_t token = uint32_t(whole_number("token", name, UINT32_MAX));
            if (!value.is_number())
                throw RequestError("token " + name + " takes a number, not " + value.dump());
            values.push_back({token, value.get<double>()});
        }
        panel.set_tokens(values);
        answer_json(response, {{"done", true}});
    });
    server.Post("/api/preset", [this](const httplib::Request& request, httplib::Response& response) {
        json body = body_object(request, {"name"});
        panel.run_preset(field_string(body, "name"));
        answer_json(response, panel.state());
    });
    server.Post("/api/view", [this](const httplib::Request& request, httplib::Response& response) {
        json body = body_object(request, {}, {"night", "overlays"});
        std::optional<bool> night;
        if (body.contains("night")) night = field_bool(body, "night");
        std::optional<PanelOverlays> overlays;
        if (body.contains("overlays")) {
            overlays = overlay_flags(body.at("overlays"));
        }
        panel.set_view(night, overlays);
        answer_json(response, {{"done", true}});
    });
    server.Post("/api/window", [this](const httplib::Request& request, httplib::Response& response) {
        json body = body_object(request, {"window", "open"});
        panel.set_window_open(field_index(body, "window"), field_bool(body, "open"));
        answer_json(response, {{"done", true}});
    });
}

LiveServer::LiveServer(LivePanel& panel, ServerLimits limits)
    : impl_(std::make_unique<Impl>(panel, limits)) {
    Impl& impl = *impl_;
    impl.server.new_task_queue = [&impl] {
        return new BoundedPool(impl.limits.workers, impl.limits.waiting);
    };
    impl.server.set_payload_max_length(limits.body_bytes);
    impl.server.set_keep_alive_timeout(2);
    impl.server.set_read_timeout(5);
    impl.server.set_write_timeout(5);
    impl.server.set_pre_routing_handler(
        [&impl](const httplib::Request& request, httplib::Response& response) {
            ++impl.requests;
            return impl.from_here(request, response) ? httplib::Server::HandlerResponse::Unhandled
                                                     : httplib::Server::HandlerResponse::Handled;
        });
    impl.server.set_exception_handler(
        [](const httplib::Request&, httplib::Response& response, std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const RequestError& bad) {
                answer_error(response, status_bad_request, bad.what());
            } catch (const ConflictError& refused) {
                answer_error(response, status_conflict, refused.what());
            } catch (const std::exception& failed) {
                answer_error(response, status_server_error, failed.what());
            }
        });
    impl.server.set_error_handler([](const httplib::Request& request, httplib::Response& response) {
        if (!response.body.empty()) return;
        std::string message = response.status == 404 ? "no such path: " + request.method + " " + request.path
                              : response.status == 413 ? "the request is too large"
                                                       : "bad request";
        answer_error(response, response.status, message);
    });
    impl.server.set_logger([&impl](const httplib::Request&, const httplib::Response& response) {
        if (response.status >= 400 && response.status < 500) ++impl.bad_requests;
    });
    impl.routes();
}

LiveServer::~LiveServer() = default;

int LiveServer::bind(int port) {
    Impl& impl = *impl_;
    bool bound = port == 0 ? (port = impl.server.bind_to_any_port("127.0.0.1")) > 0
                           : impl.server.bind_to_port("127.0.0.1", port);
    if (!bound) throw HostError("cannot listen on 127.0.0.1:" + std::to_string(port));
    impl.port = port;
    return port;
}

void LiveServer::listen() {
    impl_->server.listen_after_bind();
}

void LiveServer::stop() {
    impl_->server.stop();
}

std::string LiveServer::answer(std::string_view request, const std::string& peer) {
    return impl_->server.answer(request, peer, impl_->port);
}

ServerCounts LiveServer::counts() const {
    return {impl_->requests, impl_->bad_requests, impl_->event_streams};
}
