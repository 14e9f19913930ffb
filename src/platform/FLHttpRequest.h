#pragma once
// A request on Frost's HTTP client that takes its parameters as a map and
// reports its outcome through two callables: onSucceed(response, body) for
// a 2xx answer, onError(response) for anything else (refused, timed out, an
// error status). Both run on the main thread, in a scheduler pass, once per
// send.
//
//     FLHttpRequest* request = FLHttpRequest::create(url, frost::net::HttpMethod::POST);
//     request->setParameters({{"id", "7"}, {"name", "snow fox"}});
//     request->setOnSucceedListener([](frost::net::HttpResponse*, std::string body) { ... });
//     request->send();
//
// Parameters given as a map are percent-encoded (keys and values; the
// unreserved characters A-Z a-z 0-9 - . _ ~ stay as they are), so a value
// holding "&" or "=" arrives as one value. Main thread only.
#include <functional>
#include <map>
#include <string>

#include "frost/net/HttpRequest.h"

namespace frost::net {
class HttpResponse;
}

class FLHttpRequest : public frost::net::HttpRequest {
public:
    using SucceedListener = std::function<void(frost::net::HttpResponse* response, std::string body)>;
    using ErrorListener = std::function<void(frost::net::HttpResponse* response)>;

    // Autoreleased.
    static FLHttpRequest* create(const std::string& url, frost::net::HttpMethod method);

    FLHttpRequest(const std::string& url, frost::net::HttpMethod method);

    // Already encoded: for GET appended to the address as its query (after
    // "?", or "&" when the address has one; nothing for ""), for POST the
    // body, sent as a form; other methods ignore it.
    void setParameters(const std::string& parameters);
    // Encoded and joined by toString().
    void setParameters(const std::map<std::string, std::string>& parameters);
    // key=value pairs in key order joined by "&", keys and values
    // percent-encoded; "" for no pairs.
    static std::string toString(const std::map<std::string, std::string>& parameters);
    // RFC 3986: every byte but the unreserved characters as %XX.
    static std::string percentEncode(const std::string& text);

    void setOnSucceedListener(SucceedListener listener) { onSucceed = std::move(listener); }
    void setOnErrorListener(ErrorListener listener) { onError = std::move(listener); }
    SucceedListener getOnSucceedListener() const { return onSucceed; }
    ErrorListener getOnErrorListener() const { return onError; }

    // Hands it to the HTTP client (which keeps it until it is answered).
    void send();

private:
    void onResponse(frost::net::HttpResponse* response);

    SucceedListener onSucceed;
    ErrorListener onError;
};
