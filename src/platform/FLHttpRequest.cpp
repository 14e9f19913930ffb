/*
 * Adds form parameters and separate success and error callbacks to an HTTP request. The method
 * decides where parameters go: into the URL for GET, into the body for POST, and nowhere for the
 * rest, so set the method before the parameters and both before send(). The shared client sends
 * the request, and its answer comes back through the handler installed by the constructor.
 */
#include "platform/FLHttpRequest.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "frost/net/HttpClient.h"
#include "frost/net/HttpResponse.h"
#include "ui/FLStringUtils.h"

using frost::net::HttpMethod;

namespace {
constexpr const char* FORM_CONTENT_TYPE = "Content-Type: application/x-www-form-urlencoded";

// Spelled out as ASCII ranges, since isalnum() depends on the locale and could let other bytes
// through.
bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

bool hasContentType(const std::vector<std::string>& headers) {
    return std::any_of(headers.begin(), headers.end(), [](const std::string& line) {
        // The colon is part of the name, so a longer header such as Content-Type-Extra does not
        // match. Only the header's side is lowered, as NAME is already lower case.
        constexpr std::string_view NAME = "content-type:";
        if (line.size() < NAME.size()) return false;
        return std::equal(NAME.begin(), NAME.end(), line.begin(),
                          [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
    });
}
}  // namespace

FLHttpRequest* FLHttpRequest::create(const std::string& url, HttpMethod method) {
    return frost::autoreleased(new FLHttpRequest(url, method));
}

FLHttpRequest::FLHttpRequest(const std::string& url, HttpMethod method) {
    setUrl(url);
    setMethod(method);
    // The handler captures this, so the request must still be alive when the answer arrives.
    setOnResponse([this](frost::net::HttpClient*, frost::net::HttpResponse* response) { onResponse(response); });
}

void FLHttpRequest::setParameters(const std::string& parameters) {
    if (method() == HttpMethod::GET) {
        if (parameters.empty()) return;
        // Each call appends: "/a" with "x=1" becomes "/a?x=1", and a second call with "y=2" makes
        // it "/a?x=1&y=2". The text is added as given, so it must already be encoded.
        const char joint = getUrl().find('?') == std::string::npos ? '?' : '&';
        setUrl(getUrl() + joint + parameters);
        return;
    }
    if (method() != HttpMethod::POST) return;
    setBody(parameters.data(), parameters.size());
    // A content type set by the caller wins, and a second call does not add the header twice.
    if (!hasContentType(headers())) addHeader(FORM_CONTENT_TYPE);
}

void FLHttpRequest::setParameters(const std::map<std::string, std::string>& parameters) {
    setParameters(toString(parameters));
}

std::string FLHttpRequest::percentEncode(const std::string& text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (const char c : text) {
        // A signed char above 0x7F would give a negative index into HEX. As unsigned, 0xC3 splits
        // into 12 and 3 and becomes "%C3"; a space becomes "%20", not a plus sign.
        const auto byte = static_cast<unsigned char>(c);
        if (isUnreserved(byte)) {
            encoded += c;
            continue;
        }
        encoded += '%';
        encoded += HEX[byte >> 4];
        encoded += HEX[byte & 0x0F];
    }
    return encoded;
}

std::string FLHttpRequest::toString(const std::map<std::string, std::string>& parameters) {
    std::string joined;
    // The map is sorted by key, so the same parameters always give the same text: b = "x y" and a
    // = "1" become "a=1&b=x%20y".
    for (const auto& [key, value] : parameters) {
        if (!joined.empty()) joined += '&';
        joined += percentEncode(key) + '=' + percentEncode(value);
    }
    return joined;
}

void FLHttpRequest::send() { frost::net::HttpClient::instance()->send(this); }

void FLHttpRequest::onResponse(frost::net::HttpResponse* response) {
    // A missing response ends here with neither callback called.
    if (!response) return;
    if (!response->succeeded()) {
        if (onError) onError(response);
        return;
    }
    if (!onSucceed) return;
    // Through the const form: the bytes' overload, not the number formatter.
    const std::vector<char>* bytes = response->body();
    onSucceed(response, FLStringUtils::toString(bytes));
}
