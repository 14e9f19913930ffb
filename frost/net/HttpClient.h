#pragma once
// Sends HttpRequests with libcurl on one worker thread and hands each answer
// back to the main thread.
//
// send() retains the request and copies its address, method, body and headers
// for the worker. When the transfer is over, the worker queues the delivery
// with Scheduler::runOnMainThread, so the request's response function runs on
// the main thread in a scheduler pass (after that frame's updates); then the
// request is released. Requests are performed one after the other, in the
// order sent.
//
// destroyInstance() aborts the running transfer, joins the worker and releases
// every request not answered yet without calling it. It also runs at process
// exit, before the scene runner goes away.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "frost/net/CurlTransfer.h"
#include "frost/net/HttpRequest.h"

namespace frost {
class Scheduler;
}

namespace frost::net {

class HttpClient {
public:
    // Created on first use, on the main thread.
    static HttpClient* instance();
    static void destroyInstance();

    void send(HttpRequest* request);

    // For transfers sent from now on, in seconds.
    void setTimeouts(float connectSeconds, float totalSeconds);
    float connectTimeout() const { return connectTimeoutMs_ / 1000.0f; }
    float totalTimeout() const { return totalTimeoutMs_ / 1000.0f; }

    // Requests sent whose response function has not run yet.
    std::size_t pendingCount() const { return pending_.size(); }

private:
    struct Job {
        uint64_t id = 0;
        Scheduler* scheduler = nullptr;  // where the answer is handed over
        TransferJob transfer;
    };

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    void runWorker();
    static void deliver(uint64_t id, const TransferResult& result);

    long connectTimeoutMs_ = 10000;
    long totalTimeoutMs_ = 30000;
    // Main thread only: every sent request until its delivery, retained.
    std::map<uint64_t, HttpRequest*> pending_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;  // guarded by mutex_
    std::atomic<bool> stopping_{false};
    std::thread worker_;
};

}  // namespace frost::net
