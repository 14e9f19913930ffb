#pragma once
// What came back for an HttpRequest, handed to its response function on the
// main thread. It keeps its request alive.
#include <string>
#include <vector>

#include "frost/base/Object.h"

namespace frost::net {

class HttpRequest;

class HttpResponse : public Object {
public:
    // Retains the request.
    explicit HttpResponse(HttpRequest* request);
    ~HttpResponse() override;

    HttpRequest* request() const { return request_; }

    // The transfer completed and the server answered with a 2xx status.
    bool succeeded() const { return succeeded_; }
    // The HTTP status code; 0 when no answer arrived (refused, timed out...).
    long status() const { return status_; }
    // The body bytes as received, without a terminating zero.
    std::vector<char>* body() { return &body_; }
    const std::vector<char>* body() const { return &body_; }
    // The response header lines, without line breaks.
    const std::vector<std::string>& headers() const { return headers_; }
    // Why it did not succeed ("" when it did): the transfer's error or the status.
    const std::string& errorText() const { return errorText_; }

    // Filled in by the client.
    void setSucceeded(bool succeeded) { succeeded_ = succeeded; }
    void setStatus(long status) { status_ = status; }
    void setBody(std::vector<char> body) { body_ = std::move(body); }
    void setHeaders(std::vector<std::string> headers) { headers_ = std::move(headers); }
    void setErrorText(std::string text) { errorText_ = std::move(text); }

private:
    HttpRequest* request_;
    bool succeeded_ = false;
    long status_ = 0;
    std::vector<char> body_;
    std::vector<std::string> headers_;
    std::string errorText_;
};

}  // namespace frost::net
