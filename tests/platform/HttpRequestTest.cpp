// The HTTP request helper against a server on 127.0.0.1: parameters as a
// query or a form body, encoded so every value arrives whole, and the
// success and error callables on the main thread.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "frost/base/AutoreleasePool.h"
#include "frost/core/SceneRunner.h"
#include "frost/net/HttpClient.h"
#include "frost/net/HttpResponse.h"
#include "frost/net/TestHttpServer.h"
#include "platform/FLHttpRequest.h"

using frost::net::HttpMethod;
using Params = std::map<std::string, std::string>;

namespace {

// The callables are counted instead of flagged, so a test can tell that one ran exactly once. A
// status of -1 means that neither ran; a refused connection reports 0, so the two cases stay
// apart.
struct Outcome {
    int succeeded = 0;
    int failed = 0;
    std::string body;
    long status = -1;
    std::thread::id thread;
};

// Sends and runs frames until a callable ran (or ten seconds passed).
Outcome sendAndWait(FLHttpRequest* request) {
    Outcome outcome;
    request->setOnSucceedListener([&outcome](frost::net::HttpResponse* response, std::string body) {
        ++outcome.succeeded;
        outcome.body = std::move(body);
        outcome.status = response->status();
        outcome.thread = std::this_thread::get_id();
    });
    request->setOnErrorListener([&outcome](frost::net::HttpResponse* response) {
        ++outcome.failed;
        outcome.status = response->status();
        outcome.thread = std::this_thread::get_id();
    });
    request->send();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The callables run while frames are run, so the loop has to keep the scene runner going
    // instead of just sleeping. If the deadline passes, both counts are still 0 and the caller's
    // expectations fail, so the test does not hang.
    while (outcome.succeeded + outcome.failed == 0 && std::chrono::steady_clock::now() < deadline) {
        frost::SceneRunner::instance()->runFrame(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return outcome;
}

// A form as a server reads it: pairs split at "&" and "=", then decoded.
Params decodeForm(const std::string& form) {
    // A "+" is copied as it stands, so a space survives the round trip only if the sender wrote it
    // as %20. A "%" without two characters after it is copied too, and the two characters must be
    // hex digits because std::stoi throws when it finds none.
    const auto decode = [](const std::string& text) {
        std::string out;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '%' && i + 2 < text.size()) {
                // For "%3D" this reads "3D" as 61, the character "=". The index then moves 2
                // further and the loop's own step takes it past the last digit.
                out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                out += text[i];
            }
        }
        return out;
    };
    Params pairs;
    size_t start = 0;
    // With "<=" an empty form still runs once and gives one pair with an empty key and value. For
    // "a=1" the first round ends at 3, start becomes 4 and the loop stops.
    while (start <= form.size()) {
        // The last pair has no "&" after it; find then returns npos, the largest size_t, and the
        // minimum brings it back to the end of the form.
        const size_t end = std::min(form.find('&', start), form.size());
        const std::string pair = form.substr(start, end - start);
        const size_t eq = pair.find('=');
        // The split comes before the decoding, so an encoded "=" inside a value is not taken for
        // the separator. A pair without "=" becomes a key with an empty value, and a repeated key
        // keeps its last value.
        pairs[decode(pair.substr(0, eq))] = eq == std::string::npos ? "" : decode(pair.substr(eq + 1));
        start = end + 1;
    }
    return pairs;
}

}  // namespace

class HttpRequestTest : public ::testing::Test {
protected:
    // One server serves the whole suite, so what it has recorded carries over between tests until
    // SetUp clears it.
    static void SetUpTestSuite() { server = new TestHttpServer(); }
    static void TearDownTestSuite() {
        // The client goes first, while the server it may still be connected to exists.
        frost::net::HttpClient::destroyInstance();
        delete server;
        server = nullptr;
    }
    void SetUp() override {
        frost::SceneRunner::instance()->purge();
        // Tests count the recorded requests and index them from 0, so requests of an earlier test
        // must be gone.
        server->clearRequests();
    }
    void TearDown() override { frost::AutoreleasePool::current().drain(); }

    static TestHttpServer* server;
};

TestHttpServer* HttpRequestTest::server = nullptr;

TEST(HttpRequestParameters, PairsAreJoinedInKeyOrderAndEncoded) {
    // The map sorts its keys, so b before a still gives "a=1&b=2". A space becomes %20, a
    // character of three UTF-8 bytes becomes three escapes, the unreserved marks "-._~" stay, and
    // an empty pair still leaves its "=".
    const std::pair<Params, std::string> cases[] = {
        {{}, ""},
        {{{"b", "2"}, {"a", "1"}}, "a=1&b=2"},
        {{{"q", "a b&c=d"}}, "q=a%20b%26c%3Dd"},
        {{{"name/x", "Az09-._~"}}, "name%2Fx=Az09-._~"},
        {{{"k", "\xEC\x9D\xB8 +%"}}, "k=%EC%9D%B8%20%2B%25"},
        {{{"", ""}}, "="},
    };
    for (const auto& [params, joined] : cases) EXPECT_EQ(FLHttpRequest::toString(params), joined);
}

TEST_F(HttpRequestTest, GetSendsTheParametersAsTheQuery) {
    FLHttpRequest* request = FLHttpRequest::create(server->url("/echo"), HttpMethod::GET);
    request->setParameters(Params{{"a", "1"}, {"b", "2"}});
    EXPECT_EQ(request->getUrl(), server->url("/echo") + "?a=1&b=2");
    const Outcome outcome = sendAndWait(request);
    EXPECT_EQ(outcome.succeeded, 1);
    EXPECT_EQ(outcome.failed, 0);
    // The server answers with the method, the path with its query, a line break and then the
    // request body, which is empty for this GET.
    EXPECT_EQ(outcome.body, "GET /echo?a=1&b=2\n");
    // The frames run on the test's own thread, so equal ids show that the callable ran inside a
    // frame and not on a network thread.
    EXPECT_EQ(outcome.thread, std::this_thread::get_id());

    // An address with a query of its own gets the parameters after it.
    FLHttpRequest* more = FLHttpRequest::create(server->url("/echo?v=3"), HttpMethod::GET);
    more->setParameters("a=1");
    EXPECT_EQ(sendAndWait(more).body, "GET /echo?v=3&a=1\n");
}

TEST_F(HttpRequestTest, PostSendsTheParametersAsAFormBody) {
    FLHttpRequest* request = FLHttpRequest::create(server->url("/form"), HttpMethod::POST);
    request->setParameters(Params{{"a", "1"}, {"b", "2"}});
    EXPECT_EQ(request->getUrl(), server->url("/form"));
    const Outcome outcome = sendAndWait(request);
    EXPECT_EQ(outcome.body, "POST /form\na=1&b=2");
    // This is an ASSERT because the next line indexes the first request.
    ASSERT_EQ(server->requests().size(), 1u);
    EXPECT_EQ(server->requests()[0].headers["content-type"], "application/x-www-form-urlencoded");

    // Other methods take no parameters.
    FLHttpRequest* put = FLHttpRequest::create(server->url("/put"), HttpMethod::PUT);
    put->setParameters("a=1");
    EXPECT_EQ(put->getUrl(), server->url("/put"));
    EXPECT_TRUE(put->body().empty());
}

TEST_F(HttpRequestTest, AValueHoldingSeparatorsArrivesAsOneValue) {
    // Sent unencoded, "q=a b&c=d" would be read back as two pairs, q with "a b" and c with "d",
    // and the comparison with the sent map would fail.
    const Params sent{{"q", "a b&c=d"}, {"name", "snow fox"}};
    FLHttpRequest* post = FLHttpRequest::create(server->url("/form"), HttpMethod::POST);
    post->setParameters(sent);
    sendAndWait(post);
    FLHttpRequest* get = FLHttpRequest::create(server->url("/query"), HttpMethod::GET);
    get->setParameters(sent);
    sendAndWait(get);

    const std::vector<RecordedRequest> seen = server->requests();
    // The POST was waited for before the GET was sent, so index 0 is the POST and index 1 the GET.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(decodeForm(seen[0].body), sent);
    EXPECT_EQ(decodeForm(seen[1].path.substr(seen[1].path.find('?') + 1)), sent);
}

TEST_F(HttpRequestTest, RefusedTimedOutAndErrorAnswersGoToTheErrorCallable) {
    const std::string refused = "http://127.0.0.1:" + std::to_string(TestHttpServer::closedPort()) + "/x";
    Outcome outcome = sendAndWait(FLHttpRequest::create(refused, HttpMethod::GET));
    EXPECT_EQ(outcome.failed, 1);
    EXPECT_EQ(outcome.succeeded, 0);
    // No HTTP answer came back, so there is no status code to report and it stays 0.
    EXPECT_EQ(outcome.status, 0);

    // Here the exchange itself succeeds, yet the 404 still goes to the error callable, with the
    // server's code kept.
    outcome = sendAndWait(FLHttpRequest::create(server->url("/status/404"), HttpMethod::GET));
    EXPECT_EQ(outcome.failed, 1);
    EXPECT_EQ(outcome.status, 404);

    frost::net::HttpClient* client = frost::net::HttpClient::instance();
    // The client is shared by the whole process, so its timeouts are kept here and put back after
    // the request. Half a second is far below the ten seconds sendAndWait allows, so the failure
    // comes from the client and not from the loop giving up.
    const float connect = client->connectTimeout();
    const float total = client->totalTimeout();
    client->setTimeouts(0.5f, 0.5f);
    outcome = sendAndWait(FLHttpRequest::create(server->url("/hang"), HttpMethod::GET));
    client->setTimeouts(connect, total);
    EXPECT_EQ(outcome.failed, 1);
    EXPECT_EQ(outcome.succeeded, 0);
    EXPECT_EQ(outcome.thread, std::this_thread::get_id());
}

TEST_F(HttpRequestTest, WithoutCallablesAnAnswerCallsNothing) {
    // One path is answered with success and the other with an error, so both missing callables are
    // covered.
    for (const std::string& path : {std::string("/echo"), std::string("/status/404")}) {
        FLHttpRequest* request = FLHttpRequest::create(server->url(path), HttpMethod::GET);
        request->send();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // With no callable to wait for, the client's count of pending requests tells when the
        // answer has been dealt with.
        while (frost::net::HttpClient::instance()->pendingCount() > 0 && std::chrono::steady_clock::now() < deadline)
            frost::SceneRunner::instance()->runFrame(1.0f / 60);
        EXPECT_EQ(frost::net::HttpClient::instance()->pendingCount(), 0u);
    }
}
