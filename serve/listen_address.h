// The address the live panel listens on, as `--listen ADDR[:PORT]` names it,
// and what follows from it: whether requests need the pairing token, which
// names a request's Host may give, and the URLs to print.
#pragma once

#include <boost/asio/ip/address.hpp>

#include <optional>
#include <string>
#include <vector>

struct ListenAddress {
    boost::asio::ip::address address = boost::asio::ip::make_address_v4("127.0.0.1");
    std::optional<int> port;  // when the text named one
};

// "A.B.C.D", "A.B.C.D:PORT", "[V6]" or "[V6]:PORT", PORT 0 to 65535 (0
// picks a free one). Raises HostError naming the text when it is not.
ListenAddress listen_address(const std::string& text);

// 127.0.0.1 and ::1: only this machine reaches them, and nobody else's
// requests need turning away by a token.
bool is_loopback_listen(const boost::asio::ip::address& address);

// 0.0.0.0 and ::. Listening on :: takes IPv4 connections too.
bool is_wildcard(const boost::asio::ip::address& address);

// What a connection on the wildcard address can have reached: this
// machine's addresses, loopback left out, and IPv6 link-local ones too (a
// browser opens no URL that would need their interface named). IPv4 only
// on 0.0.0.0.
std::vector<boost::asio::ip::address> machine_addresses(const boost::asio::ip::address& wildcard);

// An address as a URL's host: IPv6 in brackets.
std::string url_host(const boost::asio::ip::address& address);

// A peer's address as its own family: an IPv4 peer on an IPv6 socket is
// seen as ::ffff:A.B.C.D.
boost::asio::ip::address unmapped(const boost::asio::ip::address& address);
