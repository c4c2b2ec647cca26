// The link's two UDP sockets, both on the loopback interface only: the
// stream is received on one, the property change lines are sent from the
// other.
#include "simulator/flightgear_link.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <optional>
#include <sys/socket.h>
#include <unistd.h>

namespace {

sockaddr_in loopback(uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

std::string where(uint16_t port) { return "127.0.0.1:" + std::to_string(port); }

// Non-blocking, because poll reads until recv fails: on a blocking socket that last recv would
// wait for FlightGear's next packet.
int udp_socket(const std::string& what) {
    int fd = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) throw FlightGearError(what + ": " + std::strerror(errno));
    return fd;
}

// The largest UDP datagram; FlightGear's lines are far shorter.
constexpr size_t datagram_limit = 65536;

}  // namespace

FlightGearLink::FlightGearLink(FlightGearPorts ports) {
    std::string stream_what = "cannot receive FlightGear's stream on " + where(ports.stream);
    stream_socket_ = udp_socket(stream_what);
    sockaddr_in address = loopback(ports.stream);
    if (bind(stream_socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        // The error text is taken before close, which may change errno.
        std::string error = std::strerror(errno);
        close(stream_socket_);
        throw FlightGearError(stream_what + ": " + error);
    }
    // The port is read back from the socket because a bind to port 0 leaves the choice to the
    // system; stream_port_ then holds the real number.
    socklen_t length = sizeof address;
    getsockname(stream_socket_, reinterpret_cast<sockaddr*>(&address), &length);
    stream_port_ = ntohs(address.sin_port);

    std::string command_what = "cannot send to FlightGear on " + where(ports.commands);
    // A constructor that throws never reaches its destructor, so each failure from here on closes
    // by hand what is already open.
    try {
        command_socket_ = udp_socket(command_what);
    } catch (...) {
        close(stream_socket_);
        throw;
    }
    address = loopback(ports.commands);
    // On a UDP socket connect sends nothing: it fixes the address that flush's sends go to, so it
    // succeeds with FlightGear not running.
    if (connect(command_socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        std::string error = std::strerror(errno);
        close(stream_socket_);
        close(command_socket_);
        throw FlightGearError(command_what + ": " + error);
    }
}

FlightGearLink::~FlightGearLink() {
    unsubscribe();
    close(stream_socket_);
    close(command_socket_);
}

bool FlightGearLink::live(Clock::time_point now) const {
    return ever_taken_ && now - last_taken_ < live_window;
}

bool FlightGearLink::receive(std::optional<StreamPacket>& newest) {
    buffer_.resize(datagram_limit);
    ssize_t length = recv(stream_socket_, buffer_.data(), buffer_.size(), 0);
    if (length < 0) return false;  // nothing waiting (or an error the next poll meets again)
    StreamReading reading = read_stream_packet(std::string_view(buffer_.data(), length));
    // May turn a well-formed reading into a dropped one by its simulated time, so it comes before
    // the test of drop.
    order_.judge(reading);
    if (reading.drop) {
        ++counts_.dropped[static_cast<size_t>(*reading.drop)];
        last_problem_ = std::string(stream_drop_name(*reading.drop)) + " packet: " + reading.problem;
        // True says that a datagram was read, not that it was good, so poll's loop goes on past a
        // bad one to those behind it.
        return true;
    }
    ++counts_.taken;
    counts_.nan_fields += reading.packet.nan_fields;
    // Each good packet replaces the one before: of three waiting, all three count as taken but
    // only the last reaches the tokens.
    newest = std::move(reading.packet);
    return true;
}

bool FlightGearLink::poll(PanelHost& host, Clock::time_point now) {
    flush(now);
    // After a pause longer than the live window FlightGear may have started
    // afresh, its time from 0.
    if (!live(now)) order_.start_afresh();
    std::optional<StreamPacket> newest;
    while (receive(newest)) {
    }
    if (!newest) return false;
    shown_ = std::move(*newest);
    ever_taken_ = true;
    last_taken_ = now;
    feed_tokens(shown_, host.tokens());
    return true;
}

// Nothing goes out here: the change waits in pending_ until flush. Two COM1 channel clicks before
// then leave as one step of 0.05 MHz.
bool FlightGearLink::send(uint32_t event, uint32_t value) {
    return add_key_event(event, value, shown_, pending_);
}

void FlightGearLink::flush(Clock::time_point now) {
    if (pending_.empty()) return;
    // A copy, so that shown_ stays what the stream said. With throttle 1 set to 0.5 and throttle 2
    // moved 0.3 seconds later, the second line must also hold throttle 1; the stream may still
    // show its old position, which would undo the first change, so the 0.5 just sent is carried
    // instead.
    StreamPacket carried = shown_;
    for (size_t field = 0; field < command_field_count; ++field) {
        const std::optional<Sent>& sent = sent_[field];
        if (sent && now - sent->at < carry_window && shown_field(field) < stream_field_count)
            carried.fields[shown_field(field)] = sent->value;
    }
    std::string line = pending_.line(carried);
    // Noted before the clear below, which empties the values.
    for (size_t field = 0; field < command_field_count; ++field)
        if (std::optional<FieldValue> value = pending_.replaced_value(field))
            sent_[field] = Sent{*value, now};
    pending_.clear();
    // Nothing listening gives an error on some later send; FlightGear may
    // simply not be up yet.
    if (::send(command_socket_, line.data(), line.size(), MSG_DONTWAIT) ==
        static_cast<ssize_t>(line.size()))
        ++counts_.lines_sent;
    else
        ++counts_.send_failures;
}

void FlightGearLink::subscribe(PanelHost& host) {
    // Leaves the earlier host first, so the link is subscribed to one host at most.
    unsubscribe();
    host.events().subscribe(*this);
    subscribed_to_ = &host;
}

void FlightGearLink::unsubscribe() {
    if (subscribed_to_) subscribed_to_->events().unsubscribe(*this);
    subscribed_to_ = nullptr;
}

// While the link is not live, send is not called at all: no change piles up in pending_, and the
// false passes the event on.
bool FlightGearLink::take_key_event(const KeyEvent& event) {
    return live() && send(event.id, event.value);
}
