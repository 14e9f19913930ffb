/*
 * Holds one reference to the request from construction to destruction, so request() stays valid
 * meanwhile.
 */
#include "frost/net/HttpResponse.h"

#include "frost/net/HttpRequest.h"

namespace frost::net {

HttpResponse::HttpResponse(HttpRequest* request) : request_(request) {
    if (request_) request_->retain();
}

HttpResponse::~HttpResponse() {
    if (request_) request_->release();
}

}  // namespace frost::net
