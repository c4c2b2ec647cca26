// A UDP socket on 127.0.0.1 for the tests: FlightGear's side of the link,
// sending the stream and receiving the property change lines.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>
#include <string>

// Each instance owns one bound socket from construction to destruction, so a datagram sent to
// port() before receive() runs waits in the kernel's queue.
class TestSocket {
public:
    TestSocket() {
        fd_ = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        // Port 0 lets the kernel pick a free port, so several sockets can coexist without agreed
        // numbers.
        sockaddr_in address = loopback(0);
        bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        // Overwrites address with the bound one, the only way to learn the port picked.
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~TestSocket() { close(fd_); }
    // A copy would close the same descriptor twice.
    TestSocket(const TestSocket&) = delete;
    TestSocket& operator=(const TestSocket&) = delete;

    uint16_t port() const { return port_; }

    void send_to(uint16_t port, const std::string& datagram) const {
        sockaddr_in address = loopback(port);
        sendto(fd_, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&address),
               sizeof address);
    }

    // The next datagram, waiting up to a second for it.
    std::optional<std::string> receive() const {
        pollfd ready{.fd = fd_, .events = POLLIN, .revents = 0};
        // A timeout gives 0 and an error -1; both end as nullopt.
        if (::poll(&ready, 1, 1000) != 1) return std::nullopt;
        // Larger than the biggest IPv4 UDP payload, 65507 bytes, so nothing is cut off.
        std::string buffer(65536, '\0');
        ssize_t length = recv(fd_, buffer.data(), buffer.size(), 0);
        if (length < 0) return std::nullopt;
        // An empty datagram yields an empty string, distinct from nullopt.
        buffer.resize(length);
        return buffer;
    }

private:
    static sockaddr_in loopback(uint16_t port) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return address;
    }
    int fd_ = -1;
    uint16_t port_ = 0;
};
