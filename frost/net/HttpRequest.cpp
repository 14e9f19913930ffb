/*
 * Fills a request's body and header list, with the header lines of both calls passing the one
 * check in addHeader.
 */
#include "frost/net/HttpRequest.h"

#include "frost/base/Log.h"

namespace frost::net {

HttpRequest* HttpRequest::create() { return autoreleased(new HttpRequest()); }

void HttpRequest::setBody(const char* bytes, std::size_t length) {
    // A null pointer gives an empty body, whatever length says.
    if (!bytes) length = 0;
    body_.assign(bytes, bytes + length);
}

void HttpRequest::setHeaders(const std::vector<std::string>& lines) {
    headers_.clear();
    for (const auto& line : lines) addHeader(line);
}

void HttpRequest::addHeader(const std::string& line) {
    // A zero byte is refused too, as it would end the line early in a C string.
    if (line.find_first_of("\r\n") != std::string::npos || line.find('\0') != std::string::npos) {
        log("HttpRequest: refusing a header line with a line break");
        return;
    }
    headers_.push_back(line);
}

}  // namespace frost::net
