#pragma once
// One HTTP request for HttpClient: address, method, body, header lines and the
// function that receives the response. Game requests may derive from it.
// Main thread only: the client copies what it needs when the request is sent,
// so changing a request after send() does not change the transfer.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "frost/base/Object.h"

namespace frost::net {

class HttpClient;
class HttpResponse;

enum class HttpMethod : int { GET = 0, POST = 1, PUT = 2, DELETE = 3, UNKNOWN = 4 };

class HttpRequest : public Object {
public:
    using ResponseCallback = std::function<void(HttpClient*, HttpResponse*)>;

    // A GET request with no address yet, autoreleased.
    static HttpRequest* create();

    // The whole address, query string included ("http" or "https" only).
    void setUrl(const std::string& url) { url_ = url; }
    const std::string& getUrl() const { return url_; }

    void setMethod(HttpMethod method) { method_ = method; }
    HttpMethod method() const { return method_; }

    // The bytes sent with POST, PUT or DELETE; replaces an earlier body.
    void setBody(const char* bytes, std::size_t length);
    const std::vector<char>& body() const { return body_; }

    // Extra header lines, each "Name: value". Lines holding a line break are
    // refused (logged), so no caller can slip in a header of its own.
    void setHeaders(const std::vector<std::string>& lines);
    void addHeader(const std::string& line);
    const std::vector<std::string>& headers() const { return headers_; }

    // Called once for every send(), on the main thread.
    void setOnResponse(ResponseCallback callback) { onResponse_ = std::move(callback); }
    const ResponseCallback& onResponse() const { return onResponse_; }

private:
    std::string url_;
    HttpMethod method_ = HttpMethod::GET;
    std::vector<char> body_;
    std::vector<std::string> headers_;
    ResponseCallback onResponse_;
};

}  // namespace frost::net
