#pragma once
// One blocking HTTP transfer with libcurl, on plain data only, so the client's
// worker thread never touches an engine Object.
//
// Safety settings: only http and https, also for redirects (at most 5; an
// https address never follows a redirect down to plain http); TLS peer and
// host verification stay on (libcurl's defaults); connect and total timeouts.
#include <atomic>
#include <string>
#include <vector>

#include "frost/net/HttpRequest.h"

namespace frost::net {

struct TransferJob {
    std::string url;
    HttpMethod method = HttpMethod::GET;
    std::vector<char> body;
    std::vector<std::string> headers;
    long connectTimeoutMs = 10000;
    long totalTimeoutMs = 30000;
};

struct TransferResult {
    bool completed = false;  // an HTTP answer arrived, whatever its status
    long status = 0;
    std::vector<char> body;
    std::vector<std::string> headers;
    std::string error;  // "" when completed
};

// Performs the job; returns early with an error once `abort` becomes true.
TransferResult performTransfer(const TransferJob& job, const std::atomic<bool>& abort);

}  // namespace frost::net
