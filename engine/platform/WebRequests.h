#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct WebResponse {
    bool ok = false;   // an answer came and its status was 2xx
    long status = 0;   // the HTTP status; 0 when no answer came
    std::string body;  // the answer's bytes (text, or a picture to decode)
    std::string error; // why it failed, for the log; empty when ok
};

// Web requests on libcurl's multi interface. Nothing runs on another thread: transfers advance
// and their callbacks run inside Poll, which the engine calls once a frame.
//
// Only http and https addresses are fetched. While the device reports no network every request
// fails at the next Poll, so offline runs behave like a phone without a connection.
//
// Blocking mode (headless runs): Poll first waits until every request started before it has
// finished or timed out, so a request takes exactly one frame and scripted runs replay the same.
class WebRequests {
public:
    using Callback = std::function<void(const WebResponse&)>;
    using Id = uint64_t;
    using FormFields = std::vector<std::pair<std::string, std::string>>;

    WebRequests();
    ~WebRequests();
    WebRequests(const WebRequests&) = delete;
    WebRequests& operator=(const WebRequests&) = delete;

    Id Get(const std::string& url, Callback done, double timeoutSeconds = kDefaultTimeout);
    Id PostForm(const std::string& url, const FormFields& fields, Callback done,
                double timeoutSeconds = kDefaultTimeout);
    // The callback of a cancelled request never runs.
    void Cancel(Id id);
    void CancelAll();

    void Poll();
    void SetBlocking(bool blocking) { blocking_ = blocking; }
    bool blocking() const { return blocking_; }
    std::size_t pending() const;

    static constexpr double kDefaultTimeout = 10.0;

private:
    struct Impl;
    Id Start(const std::string& url, const FormFields* form, Callback done, double timeoutSeconds);

    std::unique_ptr<Impl> impl_;
    bool blocking_ = false;
};

} // namespace engine
