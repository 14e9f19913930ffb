#include "frost/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "frost/base/Log.h"
#include "frost/core/SceneRunner.h"
#include "frost/core/Scheduler.h"
#include "frost/net/HttpResponse.h"

namespace frost::net {

namespace {

HttpClient* g_instance = nullptr;
// Shared by every client instance, so an answer queued for a destroyed client
// never matches a request of a later one. Main thread only.
uint64_t g_nextRequestId = 1;
bool g_exitHookRegistered = false;

void destroyAtExit() { HttpClient::destroyInstance(); }

long toMilliseconds(float seconds) {
    if (!(seconds > 0.0f)) return 1;
    return std::max(1L, std::lround(static_cast<double>(seconds) * 1000.0));
}

}  // namespace

HttpClient* HttpClient::instance() {
    if (g_instance) return g_instance;
    // The scene runner must exist before the exit hook is registered: exit
    // hooks run in reverse order of registration and construction, so the
    // worker is joined while the scheduler it hands answers to still exists.
    SceneRunner::instance();
    g_instance = new HttpClient();
    if (!g_exitHookRegistered) {
        std::atexit(destroyAtExit);
        g_exitHookRegistered = true;
    }
    return g_instance;
}

void HttpClient::destroyInstance() {
    HttpClient* client = g_instance;
    g_instance = nullptr;
    delete client;
}

HttpClient::HttpClient() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    worker_ = std::thread(&HttpClient::runWorker, this);
}

HttpClient::~HttpClient() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
    std::map<uint64_t, HttpRequest*> unanswered;
    unanswered.swap(pending_);
    for (auto& [id, request] : unanswered) request->release();
    curl_global_cleanup();
}

void HttpClient::setTimeouts(float connectSeconds, float totalSeconds) {
    connectTimeoutMs_ = toMilliseconds(connectSeconds);
    totalTimeoutMs_ = toMilliseconds(totalSeconds);
}

void HttpClient::send(HttpRequest* request) {
    if (!request) {
        log("HttpClient: send without a request");
        return;
    }
    request->retain();
    Job job;
    job.id = g_nextRequestId++;
    job.scheduler = SceneRunner::instance()->scheduler();
    job.transfer.url = request->getUrl();
    job.transfer.method = request->method();
    job.transfer.body = request->body();
    job.transfer.headers = request->headers();
    job.transfer.connectTimeoutMs = connectTimeoutMs_;
    job.transfer.totalTimeoutMs = totalTimeoutMs_;
    pending_[job.id] = request;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void HttpClient::runWorker() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_.load() || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        auto result = std::make_shared<TransferResult>(performTransfer(job.transfer, stopping_));
        if (stopping_) return;
        job.scheduler->runOnMainThread([id = job.id, result] { deliver(id, *result); });
    }
}

void HttpClient::deliver(uint64_t id, const TransferResult& result) {
    HttpClient* client = g_instance;
    if (!client) return;  // shut down meanwhile; the request was released then
    const auto it = client->pending_.find(id);
    if (it == client->pending_.end()) return;
    HttpRequest* request = it->second;
    client->pending_.erase(it);

    auto* response = new HttpResponse(request);
    const bool succeeded = result.completed && result.status >= 200 && result.status < 300;
    response->setSucceeded(succeeded);
    response->setStatus(result.status);
    response->setBody(result.body);
    response->setHeaders(result.headers);
    if (!result.completed) {
        response->setErrorText(result.error);
        log("HttpClient: request failed: %s", result.error.c_str());
    } else if (!succeeded) {
        response->setErrorText("HTTP status " + std::to_string(result.status));
    }
    // A copy: the function may replace itself on the request while it runs.
    const HttpRequest::ResponseCallback callback = request->onResponse();
    if (callback) callback(client, response);
    response->release();
    request->release();
}

}  // namespace frost::net
