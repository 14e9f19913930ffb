/*
 * Performs one HTTP request with libcurl and blocks until it ends. performTransfer rejects an
 * unusable job, sets up a fresh handle from the rest and runs it; during the run curl calls back
 * to append the body, collect header lines and poll the abort flag. The handle borrows the job's
 * body, the abort flag and the result's buffers, so these must stay in place until
 * curl_easy_perform returns. The result counts as completed when the exchange itself worked,
 * whatever the HTTP status.
 */
#include "frost/net/CurlTransfer.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace frost::net {

namespace {

// A transfer that meets a sixth redirect fails with an error.
constexpr long kMaxRedirects = 5;

// Called repeatedly as data arrives, so it appends. Returning a number other than the bytes
// received would make curl stop the transfer.
size_t collectBody(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<std::vector<char>*>(user);
    body->insert(body->end(), data, data + size * count);
    return size * count;
}

// Keeps the header lines of the last answer only (redirects and interim
// answers come first, each starting with its own status line).
size_t collectHeader(char* data, size_t size, size_t count, void* user) {
    auto* headers = static_cast<std::vector<std::string>*>(user);
    std::string line(data, size * count);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    // After a 301 followed by a 200, the second status line clears the first answer's lines,
    // leaving those of the 200. The status line itself is stored as the first entry.
    if (line.rfind("HTTP/", 0) == 0) headers->clear();
    if (!line.empty()) headers->push_back(std::move(line));
    return size * count;
}

// A nonzero return makes curl_easy_perform fail, so a cancelled transfer ends up as an error
// result. The flag is polled, so the stop comes at curl's next progress call.
int checkAbort(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(user)->load() ? 1 : 0;
}

bool startsWithHttps(const std::string& url) {
    if (url.size() < 6) return false;
    // URL schemes ignore case, so "HTTPS:" must match too. The colon is part of the comparison,
    // which keeps a longer scheme that begins with "https" from matching.
    std::string scheme = url.substr(0, 6);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme == "https:";
}

struct CurlDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct SlistDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

void setMethod(CURL* curl, const TransferJob& job) {
    // curl would read the body from standard input without a buffer.
    static const char kEmpty[] = "";
    const char* body = job.body.empty() ? kEmpty : job.body.data();
    const auto bodySize = static_cast<curl_off_t>(job.body.size());
    switch (job.method) {
    case HttpMethod::GET:
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
        break;
    case HttpMethod::POST:
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // The size is given explicitly because curl would otherwise measure the body with strlen
        // and cut binary data at its first zero byte.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, bodySize);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body);
        break;
    case HttpMethod::PUT:
    case HttpMethod::DELETE:
        // POSTFIELDS below makes curl build a POST, and this option replaces the verb it sends.
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, job.method == HttpMethod::PUT ? "PUT" : "DELETE");
        // An empty PUT still sends a body of length 0, while a DELETE without a body sends none.
        if (job.method == HttpMethod::PUT || !job.body.empty()) {
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, bodySize);
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body);
        }
        break;
    case HttpMethod::UNKNOWN:
        break;
    }
}

void setSafetyOptions(CURL* curl, const TransferJob& job) {
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
    // A request that begins on https may be redirected to https only, so it cannot drop to plain
    // http on the way; one that begins on http may go to either.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, startsWithHttps(job.url) ? "https" : "http,https");
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, job.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, job.totalTimeoutMs);
    // Worker threads must not use signals for timeouts.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
}

}  // namespace

TransferResult performTransfer(const TransferJob& job, const std::atomic<bool>& abort) {
    TransferResult result;
    if (job.url.empty()) {
        result.error = "no address";
        return result;
    }
    if (job.method == HttpMethod::UNKNOWN) {
        result.error = "unknown HTTP method";
        return result;
    }
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) {
        result.error = "cannot start a transfer";
        return result;
    }
    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl.get(), CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_ERRORBUFFER, errorBuffer);
    setSafetyOptions(curl.get(), job);
    setMethod(curl.get(), job);
    curl_easy_setopt(curl.get(), CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, collectBody);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &result.body);
    curl_easy_setopt(curl.get(), CURLOPT_HEADERFUNCTION, collectHeader);
    curl_easy_setopt(curl.get(), CURLOPT_HEADERDATA, &result.headers);
    // curl does not call the progress function by default, so without this line the abort flag
    // would go unread.
    curl_easy_setopt(curl.get(), CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl.get(), CURLOPT_XFERINFOFUNCTION, checkAbort);
    curl_easy_setopt(curl.get(), CURLOPT_XFERINFODATA, &abort);

    curl_slist* rawHeaders = nullptr;
    for (const auto& line : job.headers) rawHeaders = curl_slist_append(rawHeaders, line.c_str());
    // No "Expect: 100-continue" round trip before large bodies.
    rawHeaders = curl_slist_append(rawHeaders, "Expect:");
    // curl keeps the pointer and does not copy the list, so the owner has to live past
    // curl_easy_perform.
    std::unique_ptr<curl_slist, SlistDeleter> headers(rawHeaders);
    curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers.get());

    const CURLcode code = curl_easy_perform(curl.get());
    if (code != CURLE_OK) {
        // The buffer starts zeroed, so an empty one means curl wrote no detail and its general
        // text for the code is used. The partial body is dropped, but header lines already
        // received stay in the result.
        result.error = errorBuffer[0] ? errorBuffer : curl_easy_strerror(code);
        result.body.clear();
        return result;
    }
    // An answer such as 404 also gets here, because curl does not treat HTTP error statuses as
    // failures by default; callers must check status as well as completed.
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &result.status);
    result.completed = true;
    return result;
}

}  // namespace frost::net
