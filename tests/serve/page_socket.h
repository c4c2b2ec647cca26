// A page's socket on the live panel's server, as the page uses it (a
// message that never comes is the test's timeout).
#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

// A blocking WebSocket client: the constructor only opens the TCP connection, and handshake() must
// succeed before messages are sent or read. Each call runs on the caller's thread, so the
// io_context is never run.
class PageSocket {
public:
    using Headers = std::vector<std::pair<std::string, std::string>>;

    PageSocket(int port, const std::string& origin = "", const std::string& address = "127.0.0.1",
               const Headers& headers = {})
        : socket_(context_) {
        namespace http = boost::beast::http;
        socket_.next_layer().connect(
            {boost::asio::ip::make_address(address), uint16_t(port)});
        // Runs during handshake(), after the constructor's arguments may be gone, hence the
        // captures by value.
        socket_.set_option(boost::beast::websocket::stream_base::decorator(
            [origin, headers](boost::beast::websocket::request_type& request) {
                if (!origin.empty()) request.set(http::field::origin, origin);
                // set() replaces, so an Origin in `headers` wins over `origin`.
                for (const auto& [name, value] : headers) request.set(name, value);
            }));
        host_ = address + ":" + std::to_string(port);
    }
    // A refused upgrade returns an error instead of throwing, and `response` keeps the server's
    // answer, such as a 403 and its body.
    boost::beast::error_code handshake(boost::beast::websocket::response_type& response) {
        boost::beast::error_code error;
        socket_.handshake(response, host_, "/api/socket", error);
        return error;
    }
    void send(const nlohmann::json& message) { socket_.write(boost::asio::buffer(message.dump())); }

    struct Message {
        bool binary;
        std::string bytes;
    };
    // Throws once the socket is closed, as this read takes no error_code.
    Message next() {
        boost::beast::flat_buffer buffer;
        socket_.read(buffer);
        return {socket_.got_binary(), boost::beast::buffers_to_string(buffer.data())};
    }

    // Why the server closed the socket: its close frame's reason.
    std::string close_reason() {
        // Messages still queued before the close frame are read and discarded.
        boost::beast::flat_buffer buffer;
        boost::beast::error_code error;
        while (!error) socket_.read(buffer, error);
        return std::string(socket_.reason().reason.c_str());
    }

private:
    // Declared before socket_, which is built on it and must be destroyed first.
    boost::asio::io_context context_;
    boost::beast::websocket::stream<boost::asio::ip::tcp::socket> socket_;
    std::string host_;
};
