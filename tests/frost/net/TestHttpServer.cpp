/*
 * Accepts connections on a loopback port picked by the system and gives each its own thread, which
 * reads one request, records it, sends the answer and closes. The accept loop, the readers and the
 * hanging route poll in short steps and check stopping_ between them, which is how the destructor
 * can end them. The mutex guards the recorded requests and the list of connection threads, since
 * tests read the records while those threads add to them.
 */
#include "frost/net/TestHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <stdexcept>

namespace {

// Also bounds how long a waiting loop takes to notice stopping_.
constexpr int kPollMs = 20;

std::string lowercase(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can have.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Port 0 asks the system for a free port, which boundPort() then reads back. Throws on failure,
// closing the socket first if bind was what failed; otherwise the caller owns the descriptor.
int bindLoopback(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) throw std::runtime_error("socket");
    const int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        throw std::runtime_error("bind");
    }
    return fd;
}

int boundPort(int fd) {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

void sendAll(int fd, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // send may take just part of the bytes, hence the loop. MSG_NOSIGNAL turns writing to a
        // closed connection into an error return instead of a SIGPIPE that would end the test
        // program.
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}

// extraHeaders must be complete lines, each with its own "\r\n", because they are pasted in
// directly before Content-Length.
std::string reply(int status, const std::string& reason, const std::string& body,
                  const std::string& extraHeaders = "") {
    return "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\n" + extraHeaders +
           "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

}  // namespace

TestHttpServer::TestHttpServer() {
    listener_ = bindLoopback(0);
    port_ = boundPort(listener_);
    ::listen(listener_, 16);
    acceptThread_ = std::thread(&TestHttpServer::acceptLoop, this);
}

// The accept thread is joined first, so no connection can be added afterwards. The list is then
// swapped out under the lock and joined without it, since serve() needs the same mutex to record a
// request and would otherwise deadlock with the join.
TestHttpServer::~TestHttpServer() {
    stopping_ = true;
    acceptThread_.join();
    ::close(listener_);
    std::vector<std::thread> connections;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        connections.swap(connections_);
    }
    for (auto& thread : connections) thread.join();
}

int TestHttpServer::closedPort() {
    const int fd = bindLoopback(0);
    const int port = boundPort(fd);
    ::close(fd);
    return port;
}

std::string TestHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<RecordedRequest> TestHttpServer::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

std::size_t TestHttpServer::requestCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_.size();
}

void TestHttpServer::clearRequests() {
    std::lock_guard<std::mutex> lock(mutex_);
    requests_.clear();
}

void TestHttpServer::acceptLoop() {
    while (!stopping_) {
        pollfd waiting{listener_, POLLIN, 0};
        if (::poll(&waiting, 1, kPollMs) <= 0) continue;
        const int connection = ::accept(listener_, nullptr, nullptr);
        if (connection < 0) continue;
        std::lock_guard<std::mutex> lock(mutex_);
        connections_.emplace_back(&TestHttpServer::serve, this, connection);
    }
}

void TestHttpServer::serve(int connection) {
    RecordedRequest request;
    if (readRequest(connection, request)) {
        {
            // Recorded before answering, so a client that has its reply can rely on the request
            // being counted. The lock ends with this block, because answer() may hold on for a
            // long time in /hang.
            std::lock_guard<std::mutex> lock(mutex_);
            requests_.push_back(request);
        }
        sendAll(connection, answer(request, connection));
    }
    ::close(connection);
}

// Reads the request line, the headers and a Content-Length body.
bool TestHttpServer::readRequest(int connection, RecordedRequest& request) {
    std::string data;
    std::size_t headerEnd = std::string::npos;
    std::size_t contentLength = 0;
    char buffer[4096];
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!stopping_ && std::chrono::steady_clock::now() < deadline) {
        // The 4 is the blank line "\r\n\r\n" that ends the headers. With headerEnd at 100 and a
        // body of 7 bytes, 111 bytes are needed.
        if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + contentLength) break;
        pollfd waiting{connection, POLLIN, 0};
        if (::poll(&waiting, 1, kPollMs) <= 0) continue;
        const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0) return false;
        data.append(buffer, static_cast<std::size_t>(n));
        // The headers are parsed once, on the read that completes them. Later reads stop at the
        // first condition, which leaves headerEnd alone, and just add body bytes.
        if (headerEnd != std::string::npos || (headerEnd = data.find("\r\n\r\n")) == std::string::npos)
            continue;
        std::size_t lineStart = data.find("\r\n") + 2;
        const std::string requestLine = data.substr(0, lineStart - 2);
        const auto space = requestLine.find(' ');
        request.method = requestLine.substr(0, space);
        // For "GET /echo?x=1 HTTP/1.1" the spaces are at 3 and 13, so the path starts at 4 and has
        // 13 - 3 - 1 = 9 characters.
        request.path = requestLine.substr(space + 1, requestLine.find(' ', space + 1) - space - 1);
        while (lineStart < headerEnd) {
            const std::size_t lineEnd = data.find("\r\n", lineStart);
            const std::string line = data.substr(lineStart, lineEnd - lineStart);
            const auto colon = line.find(':');
            if (colon != std::string::npos)
                request.headers[lowercase(line.substr(0, colon))] = trim(line.substr(colon + 1));
            lineStart = lineEnd + 2;
        }
        if (auto it = request.headers.find("content-length"); it != request.headers.end())
            contentLength = std::stoul(it->second);
    }
    // The loop also ends on shutdown or at the deadline, so completeness is checked again before
    // the body is cut out.
    if (headerEnd == std::string::npos || data.size() < headerEnd + 4 + contentLength) return false;
    request.body = data.substr(headerEnd + 4, contentLength);
    return true;
}

std::string TestHttpServer::answer(const RecordedRequest& request, int connection) {
    if (request.path == "/status/404") return reply(404, "Not Found", "not here");
    if (request.path == "/redirect/echo")
        return reply(302, "Found", "", "Location: /echo/after-redirect\r\n");
    if (request.path == "/redirect/file") return reply(302, "Found", "", "Location: file:///etc/hostname\r\n");
    if (request.path == "/hang") {
        // Holds the connection until the client gives up or the server stops.
        while (!stopping_) {
            pollfd waiting{connection, POLLIN, 0};
            if (::poll(&waiting, 1, kPollMs) > 0) {
                char byte;
                // Peeking leaves the data in place; a result of 0 means that the client has closed
                // its side. The empty answer then sends nothing, and serve() closes the
                // connection.
                if (::recv(connection, &byte, 1, MSG_PEEK) <= 0) break;
            }
        }
        return "";
    }
    std::string extra;
    if (auto it = request.headers.find("x-test"); it != request.headers.end())
        extra = "X-Echo-Header: " + it->second + "\r\n";
    return reply(200, "OK", request.method + " " + request.path + "\n" + request.body, extra);
}
