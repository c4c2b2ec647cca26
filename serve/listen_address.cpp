/*
 * Turns the text of --listen into an address and an optional port, and answers questions about
 * addresses for the server around it. Parsing cuts the host off the front, reads what is left as a
 * port, and lets the brackets alone decide the address family. Bad text ends in a HostError,
 * whereas a failure to list the machine's interfaces just gives an empty list.
 */
#include "serve/listen_address.h"

#include <ifaddrs.h>
#include <netinet/in.h>

#include <algorithm>
#include <charconv>
#include <memory>

#include "host/host_error.h"

namespace ip = boost::asio::ip;

namespace {

constexpr int largest_port = 65535;

[[noreturn]] void not_an_address(const std::string& text) {
    throw HostError("--listen takes an IPv4 address or an IPv6 address in brackets, and a port "
                    "if wanted (0.0.0.0, 192.168.1.20:8080, [::]:8080), not '" + text + "'");
}

// The end check refuses trailing characters, as in "80x", and the range check refuses "-5" and
// "70000". A number too large for an int comes back as an error from from_chars.
int listen_port(const std::string& text, std::string_view digits) {
    int port = -1;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
        port < 0 || port > largest_port)
        throw HostError("--listen: the port in '" + text + "' is not a number from 0 to 65535");
    return port;
}

}  // namespace

ListenAddress listen_address(const std::string& text) {
    std::string_view rest = text;
    std::string_view host;
    if (rest.starts_with('[')) {
        size_t close = rest.find(']');
        if (close == std::string_view::npos) not_an_address(text);
        // For "[::1]:8080" the bracket closes at index 4, so the host is the 3 characters "::1"
        // and ":8080" is left over.
        host = rest.substr(1, close - 1);
        rest.remove_prefix(close + 1);
    } else if (std::count(text.begin(), text.end(), ':') > 1) {
        throw HostError("--listen: an IPv6 address goes in brackets, as [::1] or [::1]:8080, not '" +
                        text + "'");
    } else {
        // Without a colon, find gives npos and substr takes the whole text, which leaves no port
        // to read.
        host = rest.substr(0, rest.find(':'));
        rest.remove_prefix(host.size());
    }
    ListenAddress listen;
    if (!rest.empty()) {
        // Only bracketed text can fail here, as "[::1]8080" does; the other branch leaves nothing
        // or a colon first.
        if (rest[0] != ':') not_an_address(text);
        listen.port = listen_port(text, rest.substr(1));
    }
    // Passing an error code keeps Boost from throwing its own exception, so the user sees the
    // --listen message instead.
    boost::system::error_code error;
    bool bracketed = text.starts_with('[');
    if (bracketed) listen.address = ip::make_address_v6(std::string(host), error);
    else listen.address = ip::make_address_v4(std::string(host), error);
    if (error) not_an_address(text);
    return listen;
}

bool is_loopback_listen(const ip::address& address) {
    return address == ip::address_v4::loopback() || address == ip::address_v6::loopback();
}

bool is_wildcard(const ip::address& address) {
    return address.is_unspecified();
}

std::vector<ip::address> machine_addresses(const ip::address& wildcard) {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return {};
    // Frees the list on every way out, including an exception while the addresses are collected.
    std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> owned(list, freeifaddrs);
    std::vector<ip::address> found;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        // An interface may have no address at all.
        if (!entry->ifa_addr) continue;
        std::optional<ip::address> address;
        if (entry->ifa_addr->sa_family == AF_INET) {
            const auto* v4 = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
            // address_v4 takes the number in host byte order, while the socket address holds it in
            // network order. The IPv6 bytes further down need no such swap.
            address = ip::address_v4(ntohl(v4->sin_addr.s_addr));
        } else if (entry->ifa_addr->sa_family == AF_INET6 && wildcard.is_v6()) {
            const auto* v6 = reinterpret_cast<const sockaddr_in6*>(entry->ifa_addr);
            ip::address_v6::bytes_type bytes;
            std::copy(std::begin(v6->sin6_addr.s6_addr), std::end(v6->sin6_addr.s6_addr), bytes.begin());
            address = ip::address_v6(bytes);
        }
        // Entries of other families, and IPv6 ones when the wildcard is IPv4, leave the address
        // unset.
        if (!address || address->is_loopback()) continue;
        if (address->is_v6() && address->to_v6().is_link_local()) continue;
        // Keeps the first of equal addresses, in the system's order.
        if (std::find(found.begin(), found.end(), *address) == found.end()) found.push_back(*address);
    }
    return found;
}

std::string url_host(const ip::address& address) {
    // The brackets keep the address's own colons apart from the one before a port.
    return address.is_v6() ? "[" + address.to_string() + "]" : address.to_string();
}

ip::address unmapped(const ip::address& address) {
    if (address.is_v6() && address.to_v6().is_v4_mapped())
        return ip::make_address_v4(ip::v4_mapped, address.to_v6());
    return address;
}
