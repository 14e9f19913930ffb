// The HTTP client against a server the test runs itself on 127.0.0.1. Answers
// only arrive in a scheduler pass, so every wait pumps frames.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "frost/base/AutoreleasePool.h"
#include "frost/base/Log.h"
#include "frost/core/SceneRunner.h"
#include "frost/net/HttpClient.h"
#include "frost/net/HttpRequest.h"
#include "frost/net/HttpResponse.h"
#include "frost/net/TestHttpServer.h"

using namespace frost;
using namespace frost::net;

namespace {

// Filled in by record() and read by the checks. The status starts at -1 so that a callback that
// never ran can be told from a failed transfer, which reports 0. The client and request pointers
// are kept for comparing identity; the request may be gone by the time they are read, so they must
// not be dereferenced.
struct Outcome {
    int calls = 0;
    bool succeeded = false;
    long status = -1;
    std::string body;
    std::string error;
    std::vector<std::string> headers;
    std::thread::id thread;
    HttpClient* client = nullptr;
    HttpRequest* request = nullptr;
};

// A request that tells when it is destroyed.
class TrackedRequest : public HttpRequest {
public:
    // The flag belongs to the test and is written from the destructor, so it has to outlive the
    // last reference to the request.
    explicit TrackedRequest(bool* destroyed) : destroyed_(destroyed) {}
    ~TrackedRequest() override { *destroyed_ = true; }

private:
    bool* destroyed_;
};

void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

void runFrame() { SceneRunner::instance()->runFrame(1.0f / 60); }

// Runs frames until the condition holds; false after ten seconds.
bool pumpUntil(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        // The deadline is looked at after the condition, so a condition that already holds
        // succeeds without running a frame. The steady clock keeps a change of system time from
        // stretching or cutting the wait.
        if (std::chrono::steady_clock::now() > deadline) return false;
        runFrame();
        // Pausing between frames leaves the client's worker and the server's threads time to run,
        // where a tight loop would just burn frames.
        sleepMs(2);
    }
    return true;
}

// Waits without running frames, so nothing can be delivered meanwhile.
bool waitUntil(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        sleepMs(2);
    }
    return true;
}

// Copies the body bytes and header lines out of the response, so the checks don't depend on the
// response living on after the callback.
void record(Outcome& outcome, HttpClient* client, HttpResponse* response) {
    ++outcome.calls;
    outcome.succeeded = response->succeeded();
    outcome.status = response->status();
    outcome.body.assign(response->body()->begin(), response->body()->end());
    outcome.error = response->errorText();
    outcome.headers = response->headers();
    outcome.thread = std::this_thread::get_id();
    outcome.client = client;
    outcome.request = response->request();
}

HttpRequest* makeRequest(HttpMethod method, const std::string& url, Outcome& outcome,
                         const std::string& body = "") {
    HttpRequest* request = HttpRequest::create();
    request->setMethod(method);
    request->setUrl(url);
    // With an empty body setBody is not called at all, so the empty POST case covers a request
    // that never had a body set.
    if (!body.empty()) request->setBody(body.data(), body.size());
    // The callback holds a reference to the outcome, so the outcome must stay alive for as long as
    // the request can still be answered.
    request->setOnResponse(
        [&outcome](HttpClient* client, HttpResponse* response) { record(outcome, client, response); });
    return request;
}

// Expects a fresh outcome: the wait ends when calls is above 0, so one that was already used would
// end it before the new answer came in.
Outcome sendAndWait(HttpRequest* request, Outcome& outcome) {
    HttpClient::instance()->send(request);
    EXPECT_TRUE(pumpUntil([&] { return outcome.calls > 0; })) << request->getUrl();
    return outcome;
}

bool hasHeader(const std::vector<std::string>& headers, const std::string& line) {
    for (const auto& header : headers)
        if (header == line) return true;
    return false;
}

class HttpClientTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server_ = new TestHttpServer(); }
    static void TearDownTestSuite() {
        // The client goes first, which ends any transfer still running, and then the server it was
        // talking to is taken down.
        HttpClient::destroyInstance();
        delete server_;
        server_ = nullptr;
    }
    void SetUp() override {
        SceneRunner::instance()->purge();
        // One server is shared by the whole suite, so requests recorded by an earlier test would
        // upset checks such as requestCount() == 1.
        server_->clearRequests();
    }
    void TearDown() override { AutoreleasePool::current().drain(); }

    static TestHttpServer* server_;
};

TestHttpServer* HttpClientTest::server_ = nullptr;

TEST_F(HttpClientTest, EachMethodReachesTheServerWithItsBody) {
    struct Case {
        HttpMethod method;
        const char* name;
        std::string body;
    };
    // The body with a zero byte is built with an explicit length of 7, since a plain literal would
    // end at the zero. It shows that bodies travel by size and not as C strings.
    const std::vector<Case> cases = {
        {HttpMethod::GET, "GET", ""},
        {HttpMethod::POST, "POST", "a=1&b=2"},
        {HttpMethod::POST, "POST", ""},
        {HttpMethod::POST, "POST", std::string("bin\0ary", 7)},
        {HttpMethod::PUT, "PUT", "{\"gold\": 120}"},
        {HttpMethod::DELETE, "DELETE", ""},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so that the count is 1 and requests()[0] belongs to the case at
        // hand.
        server_->clearRequests();
        Outcome outcome;
        sendAndWait(makeRequest(c.method, server_->url("/echo?x=1"), outcome, c.body), outcome);
        SCOPED_TRACE(std::string(c.name) + " with " + std::to_string(c.body.size()) + " bytes");
        EXPECT_EQ(outcome.calls, 1);
        EXPECT_TRUE(outcome.succeeded);
        EXPECT_EQ(outcome.status, 200);
        EXPECT_TRUE(outcome.error.empty());
        // The server echoes method, path with query, and body: the first POST gives "POST
        // /echo?x=1", a line break, then "a=1&b=2".
        EXPECT_EQ(outcome.body, std::string(c.name) + " /echo?x=1\n" + c.body);
        ASSERT_EQ(server_->requestCount(), 1u);
        EXPECT_EQ(server_->requests()[0].method, c.name);
        EXPECT_EQ(server_->requests()[0].body, c.body);
    }
}

TEST_F(HttpClientTest, HeaderLinesAreSentAndAnswersHeadersKept) {
    Outcome outcome;
    HttpRequest* request = makeRequest(HttpMethod::GET, server_->url("/echo"), outcome);
    // The capture has to exist before setHeaders, which logs the rejected line while it runs.
    LogCapture log;
    // The second entry contains a line break and would reach the server as two headers. It is
    // dropped whole rather than cut at the break, so just X-Test remains.
    request->setHeaders({"X-Test: snow", "X-Evil: a\r\nX-Injected: 1"});
    EXPECT_TRUE(log.contains("header"));
    EXPECT_EQ(request->headers(), std::vector<std::string>{"X-Test: snow"});
    sendAndWait(request, outcome);
    // A full round trip: the server saw X-Test, copied its value into X-Echo-Header, and the
    // client kept that line without its line ending.
    EXPECT_TRUE(hasHeader(outcome.headers, "X-Echo-Header: snow"));
    ASSERT_EQ(server_->requestCount(), 1u);
    // The server stores header names in lower case, so the lookup has to be in lower case too.
    EXPECT_EQ(server_->requests()[0].headers.count("x-injected"), 0u);
}

TEST_F(HttpClientTest, FailuresAreDeliveredOnceWithTheirReason) {
    struct Case {
        const char* what;
        HttpMethod method;
        std::string url;
        long status;
        std::string body;
    };
    const std::string refused = "http://127.0.0.1:" + std::to_string(TestHttpServer::closedPort()) + "/";
    // A 404 counts as a failure but keeps its real status and body. The other rows expect status
    // 0, even the redirect to a file, where the server did answer with a 302.
    const std::vector<Case> cases = {
        {"not found", HttpMethod::GET, server_->url("/status/404"), 404, "not here"},
        {"refused connection", HttpMethod::GET, refused, 0, ""},
        {"redirect to a file", HttpMethod::GET, server_->url("/redirect/file"), 0, ""},
        {"not an http address", HttpMethod::GET, "file:///etc/hostname", 0, ""},
        {"unknown method", HttpMethod::UNKNOWN, server_->url("/echo"), 0, ""},
        {"no address", HttpMethod::GET, "", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Outcome outcome;
        sendAndWait(makeRequest(c.method, c.url, outcome), outcome);
        // The wait stops at the first callback, so a few more frames are run to let a second
        // delivery show up as calls == 2.
        for (int i = 0; i < 5; ++i) runFrame();
        EXPECT_EQ(outcome.calls, 1);
        EXPECT_FALSE(outcome.succeeded);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.body, c.body);
        EXPECT_FALSE(outcome.error.empty());
    }
}

TEST_F(HttpClientTest, RedirectsWithinHttpAreFollowed) {
    Outcome outcome;
    sendAndWait(makeRequest(HttpMethod::GET, server_->url("/redirect/echo"), outcome), outcome);
    EXPECT_TRUE(outcome.succeeded);
    // The redirect leads to a path that has no route of its own, so the default echo answers, and
    // its text names the final path instead of /redirect/echo.
    EXPECT_EQ(outcome.body, "GET /echo/after-redirect\n");
}

TEST_F(HttpClientTest, TheAnswerArrivesOnlyInAFrameOnTheMainThread) {
    bool destroyed = false;
    Outcome outcome;
    // Made with new so that the test owns one reference and can give it up itself. After that the
    // client's hold alone decides when the flag is set.
    auto* request = new TrackedRequest(&destroyed);
    request->setUrl(server_->url("/echo"));
    request->setOnResponse([&](HttpClient* client, HttpResponse* response) {
        record(outcome, client, response);
        EXPECT_FALSE(destroyed);
    });
    HttpClient::instance()->send(request);
    request->release();  // the client holds it now
    EXPECT_FALSE(destroyed);

    // The transfer completes on the worker, but without a frame nothing is called.
    ASSERT_TRUE(waitUntil([] { return server_->requestCount() == 1; }));
    // The server records a request before it answers, so requestCount() reaching 1 doesn't mean
    // that the client has the reply. The pause gives the worker time to finish.
    sleepMs(100);
    EXPECT_EQ(outcome.calls, 0);
    // An answer that has arrived but not been handed over still counts as pending.
    EXPECT_EQ(HttpClient::instance()->pendingCount(), 1u);

    ASSERT_TRUE(pumpUntil([&] { return outcome.calls > 0; }));
    EXPECT_EQ(outcome.thread, std::this_thread::get_id());
    EXPECT_EQ(outcome.client, HttpClient::instance());
    // Compares addresses only; the request is already destroyed here.
    EXPECT_EQ(outcome.request, request);
    EXPECT_EQ(HttpClient::instance()->pendingCount(), 0u);
    EXPECT_TRUE(destroyed);  // released once its answer was handed over
}

TEST_F(HttpClientTest, AnswersComeInTheOrderSent) {
    std::vector<int> order;
    for (int i = 0; i < 4; ++i) {
        HttpRequest* request = HttpRequest::create();
        request->setUrl(server_->url("/echo/" + std::to_string(i)));
        request->setOnResponse([&order, i](HttpClient*, HttpResponse*) { order.push_back(i); });
        // All four are sent before the first frame runs, so they are outstanding together. Each
        // callback has its own copy of i, and a swapped delivery would show up as, say, {1, 0, 2,
        // 3}.
        HttpClient::instance()->send(request);
    }
    ASSERT_TRUE(pumpUntil([&] { return order.size() == 4; }));
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(HttpClientTest, ShutdownAbortsARunningTransferAndReleasesItsRequest) {
    // Raised well above the default total of 30, so that the shutdown and not a timeout is what
    // ends the hanging transfer.
    HttpClient::instance()->setTimeouts(60, 60);
    bool destroyed = false;
    int calls = 0;
    auto* request = new TrackedRequest(&destroyed);
    request->setUrl(server_->url("/hang"));
    request->setOnResponse([&](HttpClient*, HttpResponse*) { ++calls; });
    HttpClient::instance()->send(request);
    request->release();
    // Waits until the server has the request, so that the client is destroyed in the middle of a
    // transfer and not before it began.
    ASSERT_TRUE(waitUntil([] { return server_->requestCount() == 1; }));

    // The request must be released by the time this returns, because the flag is checked with no
    // frame in between. The frames after it show that no callback was left queued.
    HttpClient::destroyInstance();
    EXPECT_TRUE(destroyed);
    for (int i = 0; i < 5; ++i) runFrame();
    EXPECT_EQ(calls, 0);

    // A fresh client, with the default timeouts, works afterwards.
    EXPECT_FLOAT_EQ(HttpClient::instance()->totalTimeout(), 30.0f);
    Outcome outcome;
    sendAndWait(makeRequest(HttpMethod::GET, server_->url("/echo"), outcome), outcome);
    EXPECT_TRUE(outcome.succeeded);
}

}  // namespace
