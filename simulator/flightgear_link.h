// The link to a running FlightGear: its flight state streamed over UDP to
// 127.0.0.1 feeds the gauges' tokens, and the key events the module sends go
// back over UDP as property changes. Both sides speak FlightGear's generic
// protocol, with the files of flightgear/Protocol/.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "host/panel_host.h"
#include "simulator/flightgear_commands.h"
#include "simulator/flightgear_stream.h"

struct FlightGearPorts {
    uint16_t stream = 5500;    // FlightGear sends its stream here; 0 takes any free port
    uint16_t commands = 5501;  // FlightGear reads the panel's property changes here
};

class FlightGearError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class FlightGearLink : private HostEventSubscriber {
public:
    using Clock = std::chrono::steady_clock;
    // The stream paused for longer than this is no longer live: FlightGear
    // stops for up to 2 seconds now and then.
    static constexpr Clock::duration live_window = std::chrono::seconds(3);

    // Raises FlightGearError when the stream's port cannot be had.
    explicit FlightGearLink(FlightGearPorts ports = {});
    // Unsubscribes from the host it subscribed to.
    ~FlightGearLink() override;
    FlightGearLink(const FlightGearLink&) = delete;
    FlightGearLink& operator=(const FlightGearLink&) = delete;

    // The port the stream is received on (the one given, or the free one
    // taken for 0).
    uint16_t stream_port() const { return stream_port_; }

    // Sends the property changes made up since the last poll, then reads
    // every datagram waiting without blocking and feeds the newest good one
    // to the host's tokens. True when one was taken.
    bool poll(PanelHost& host, Clock::time_point now = Clock::now());
    // A good packet came in the last live_window.
    bool live(Clock::time_point now = Clock::now()) const;
    // When the last good packet was taken; none before the first.
    std::optional<Clock::time_point> last_taken() const {
        return ever_taken_ ? std::optional(last_taken_) : std::nullopt;
    }

    // Makes the key event's property change part of the next line sent
    // (poll or flush send it); false for a key event FlightGear is not sent.
    bool send(uint32_t event, uint32_t value);
    void flush(Clock::time_point now = Clock::now());

    // Subscribes to the host's events: while the link is live it takes the
    // key events FlightGear is sent, so that the simulator's model does not
    // apply them too; every other one (and all of them while it is not
    // live) goes on to the model, if it is on. The host must outlive the
    // link, or the link be unsubscribed first.
    void subscribe(PanelHost& host);
    void unsubscribe();

    struct Counts {
        uint64_t taken = 0;                                // good packets
        std::array<uint64_t, stream_drop_count> dropped{};  // by StreamDrop
        uint64_t nan_fields = 0;      // number fields of taken packets left out as NaN
        uint64_t lines_sent = 0;      // property change lines sent to FlightGear
        uint64_t send_failures = 0;   // lines the system would not send
    };
    const Counts& counts() const { return counts_; }
    uint64_t dropped(StreamDrop drop) const { return counts_.dropped[static_cast<size_t>(drop)]; }
    // What was wrong with the last datagram dropped, or empty.
    const std::string& last_problem() const { return last_problem_; }
    // The newest packet taken (all fields absent before the first).
    const StreamPacket& shown() const { return shown_; }

private:
    bool take_key_event(const KeyEvent& event) override;

    // Reads one datagram into `newest`; false when none is waiting.
    bool receive(std::optional<StreamPacket>& newest);

    PanelHost* subscribed_to_ = nullptr;
    int stream_socket_ = -1;
    int command_socket_ = -1;
    uint16_t stream_port_ = 0;
    StreamPacket shown_;
    StreamOrder order_;
    bool ever_taken_ = false;
    Clock::time_point last_taken_{};
    CommandPacket pending_;
    // A replaced property as last sent: later lines carry it rather than
    // the stream's value until the stream has had time to show it.
    static constexpr Clock::duration carry_window = std::chrono::seconds(1);
    struct Sent {
        FieldValue value;
        Clock::time_point at;
    };
    std::array<std::optional<Sent>, command_field_count> sent_;
    std::string buffer_;  // one datagram as received
    Counts counts_;
    std::string last_problem_;
};
