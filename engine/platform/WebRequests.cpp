/*
 * Runs HTTP requests on one curl multi handle. Start lists a Transfer, either handed to curl or
 * already settled with an error. Poll, called once a frame, drives curl, marks finished transfers
 * as settled, then takes the settled ones out and runs their callbacks. In blocking mode, which
 * headless engines use, Poll first waits until no transfer is running, so answers come at the
 * first Poll after the request.
 */
#include "engine/platform/WebRequests.h"

#include "engine/base/Log.h"
#include "engine/platform/Application.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace engine {

namespace {

struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~CurlGlobal() { curl_global_cleanup(); }
};

void EnsureCurl() {
    // Built on the first call and kept until the program exits, so curl's global set-up runs once,
    // before the first handle.
    static CurlGlobal global;
}

// More than any answer the game asks for; a host sending more fails the transfer instead of
// filling memory.
constexpr size_t kMaxBody = 32u * 1024u * 1024u;

size_t AppendBody(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<std::string*>(user);
    // curl takes a return value other than size * count as a write error and ends the transfer;
    // the response then has an error and no partial body.
    if (body->size() + size * count > kMaxBody)
        return 0;
    body->append(data, size * count);
    return size * count;
}

// Timeouts come from settings files: anything odd gets the default, the rest a sane range.
long TimeoutMs(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0)
        seconds = WebRequests::kDefaultTimeout;
    // The lower bound keeps the result at 1 ms or more, as curl reads 0 as no timeout: 0.0004 s
    // gives 1, 2.5 s gives 2500, 1000 s gives 600000.
    return static_cast<long>(std::clamp(seconds, 0.001, 600.0) * 1000.0);
}

bool IsWebAddress(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

} // namespace

struct WebRequests::Impl {
    // Held by unique_ptr because curl keeps pointers to body and postFields while it runs, so a
    // Transfer must not move when the vector grows.
    struct Transfer {
        Id id = 0;
        CURL* easy = nullptr;
        std::string url;
        std::string body;
        std::string postFields;
        Callback done;
        // Set when the answer is known before curl runs (an offline device, a refused address).
        bool settled = false;
        WebResponse response;
    };

    CURLM* multi = nullptr;
    std::vector<std::unique_ptr<Transfer>> transfers;
    Id nextId = 1;

    Impl() {
        EnsureCurl();
        multi = curl_multi_init();
    }
    ~Impl() {
        for (auto& t : transfers)
            Release(*t);
        curl_multi_cleanup(multi);
    }

    // Detaches the handle before freeing it, as curl requires. Clearing easy makes a second call
    // on the same transfer harmless.
    void Release(Transfer& t) {
        if (t.easy) {
            curl_multi_remove_handle(multi, t.easy);
            curl_easy_cleanup(t.easy);
            t.easy = nullptr;
        }
    }

    // Moves curl's finished transfers into the settled state.
    void CollectFinished() {
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg != CURLMSG_DONE)
                continue;
            auto it = std::find_if(transfers.begin(), transfers.end(),
                                   [&](const auto& t) { return t->easy == message->easy_handle; });
            if (it == transfers.end())
                continue;
            Transfer& t = **it;
            WebResponse& r = t.response;
            if (message->data.result == CURLE_OK) {
                curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
                // An HTTP error still delivers its answer: a 404 gives ok false, the error "HTTP
                // 404" and the body the server sent.
                r.ok = r.status >= 200 && r.status < 300;
                r.body = std::move(t.body);
                if (!r.ok)
                    r.error = "HTTP " + std::to_string(r.status);
            } else {
                r.error = curl_easy_strerror(message->data.result);
            }
            t.settled = true;
            // Removing the handle invalidates message, so this comes after its result has been
            // read.
            Release(t);
        }
    }

    bool AnyRunning() const {
        return std::any_of(transfers.begin(), transfers.end(), [](const auto& t) { return !t->settled; });
    }
};

WebRequests::WebRequests() : impl_(std::make_unique<Impl>()) {}
WebRequests::~WebRequests() = default;

WebRequests::Id WebRequests::Get(const std::string& url, Callback done, double timeoutSeconds) {
    return Start(url, nullptr, std::move(done), timeoutSeconds);
}

WebRequests::Id WebRequests::PostForm(const std::string& url, const FormFields& fields, Callback done,
                                      double timeoutSeconds) {
    return Start(url, &fields, std::move(done), timeoutSeconds);
}

WebRequests::Id WebRequests::Start(const std::string& url, const FormFields* form, Callback done,
                                   double timeoutSeconds) {
    auto t = std::make_unique<Impl::Transfer>();
    t->id = impl_->nextId++;
    t->url = url;
    t->done = std::move(done);
    const Id id = t->id;

    // A request refused here or below gets its callback from the next Poll, not from Start, so the
    // caller has the id before the answer.
    if (!IsWebAddress(url)) {
        t->settled = true;
        t->response.error = "not a web address";
        Log::Warning("Web request refused, not an http or https address: " + url);
    } else if (Application::internetReachability() == NetworkReachability::NotReachable) {
        t->settled = true;
        t->response.error = "no network";
    } else {
        CURL* easy = curl_easy_init();
        t->easy = easy;
        curl_easy_setopt(easy, CURLOPT_URL, t->url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, TimeoutMs(timeoutSeconds));
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &AppendBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t->body);
        if (form) {
            // Percent-encoding keeps a & or = inside a field from splitting it: the name "a b"
            // with the value "1&2" becomes a%20b=1%262.
            for (const auto& [name, value] : *form) {
                if (!t->postFields.empty())
                    t->postFields += '&';
                char* n = curl_easy_escape(easy, name.c_str(), static_cast<int>(name.size()));
                char* v = curl_easy_escape(easy, value.c_str(), static_cast<int>(value.size()));
                t->postFields += std::string(n ? n : "") + "=" + (v ? v : "");
                curl_free(n);
                curl_free(v);
            }
            // curl does not copy this text, so it lives in the Transfer. Setting it also makes the
            // request a POST, even with no fields.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t->postFields.c_str());
        }
        curl_multi_add_handle(impl_->multi, easy);
    }
    impl_->transfers.push_back(std::move(t));
    return id;
}

// The callback is dropped without being run; an id that is no longer listed is ignored.
void WebRequests::Cancel(Id id) {
    auto& transfers = impl_->transfers;
    auto it = std::find_if(transfers.begin(), transfers.end(), [&](const auto& t) { return t->id == id; });
    if (it == transfers.end())
        return;
    impl_->Release(**it);
    transfers.erase(it);
}

void WebRequests::CancelAll() {
    for (auto& t : impl_->transfers)
        impl_->Release(*t);
    impl_->transfers.clear();
}

void WebRequests::Poll() {
    if (impl_->transfers.empty())
        return;
    int running = 0;
    curl_multi_perform(impl_->multi, &running);
    impl_->CollectFinished();
    while (blocking_ && impl_->AnyRunning()) {
        // Sleeps until a socket is ready or 100 ms have passed, which keeps the wait from
        // spinning.
        curl_multi_poll(impl_->multi, nullptr, 0, 100, nullptr);
        curl_multi_perform(impl_->multi, &running);
        impl_->CollectFinished();
    }

    // Callbacks may start or cancel requests: take the settled ones out first.
    std::vector<std::unique_ptr<Impl::Transfer>> settled;
    auto& transfers = impl_->transfers;
    for (auto it = transfers.begin(); it != transfers.end();) {
        if ((*it)->settled) {
            settled.push_back(std::move(*it));
            it = transfers.erase(it);
        } else {
            ++it;
        }
    }
    // A request started by a callback joins transfers, not this list, so a later Poll answers it,
    // even in blocking mode.
    for (auto& t : settled) {
        if (!t->response.ok)
            Log::Info("Web request failed: " + t->url + " (" + t->response.error + ")");
        if (t->done)
            t->done(t->response);
    }
}

// Includes settled requests that Poll has not yet taken out.
std::size_t WebRequests::pending() const {
    return impl_->transfers.size();
}

} // namespace engine
