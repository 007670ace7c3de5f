#pragma once

// A server on 127.0.0.1 that answers every request with the current fuzz input, for the readers of the
// services host's answers. It lives for the whole run; each input swaps the body.

#include <httplib.h>

#include <chrono>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace wobo::fuzz {

class AnswerServer {
public:
    AnswerServer() {
        server_.Get(".*", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(mutex_);
            res.status = 200;
            res.set_content(body_, "application/json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~AnswerServer() {
        server_.stop();
        if (thread_.joinable())
            thread_.join();
    }
    AnswerServer(const AnswerServer&) = delete;
    AnswerServer& operator=(const AnswerServer&) = delete;

    void SetBody(std::string_view body) {
        std::lock_guard<std::mutex> lock(mutex_);
        body_.assign(body);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    httplib::Server server_;
    std::thread thread_;
    std::mutex mutex_;
    std::string body_;
    int port_ = 0;
};

} // namespace wobo::fuzz
