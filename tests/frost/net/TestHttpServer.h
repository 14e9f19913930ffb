#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for the client tests: one thread per
// connection, "Connection: close" answers, and a few fixed routes:
//   /status/404      404 with the body "not here"
//   /redirect/echo   302 to /echo/after-redirect
//   /redirect/file   302 to a file:// address
//   /hang            never answers (until the server stops)
//   anything else    200 with the body "<METHOD> <path>\n<request body>" and
//                    the request's X-Test header copied to X-Echo-Header
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct RecordedRequest {
    std::string method;
    std::string path;
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
};

class TestHttpServer {
public:
    TestHttpServer();
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    int port() const { return port_; }
    std::string url(const std::string& path) const;
    std::vector<RecordedRequest> requests() const;
    std::size_t requestCount() const;
    void clearRequests();

    // A port nothing listens on: connections to it are refused.
    static int closedPort();

private:
    void acceptLoop();
    void serve(int connection);
    bool readRequest(int connection, RecordedRequest& request);
    std::string answer(const RecordedRequest& request, int connection);

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread acceptThread_;
    mutable std::mutex mutex_;
    std::vector<std::thread> connections_;
    std::vector<RecordedRequest> requests_;
};
