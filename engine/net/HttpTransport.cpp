/*
 * Performs one HTTP exchange with libcurl and blocks until it ends. perform() makes a new easy
 * handle, configure() sets it up from the request, and receivePiece() takes the body as it
 * arrives. The multi handle lives as long as the transport, so that abort() can wake the wait from
 * another thread. Once set, aborted_ stays set, and later exchanges fail without being started.
 */
#include "engine/net/HttpTransport.h"

#include <curl/curl.h>

#include <algorithm>

namespace engine {
namespace {

/// A transfer that moves no byte for this long is given up, whatever its own time-out.
constexpr long StallSeconds = 20;

// What receivePiece() needs, passed through curl's untyped pointer. It refers to locals and the
// argument of perform(), so it is valid only during that call.
struct Reception {
    CURL* transfer;
    const HttpRequest& request;
    HttpResponse& response;
    std::uint64_t size = 0;
};

// Returning anything but `size` makes curl end the transfer with a write error.
std::size_t receivePiece(char* bytes, std::size_t /*one*/, std::size_t size, void* context) {
    auto& reception = *static_cast<Reception*>(context);
    reception.size += size;
    // This counts the bytes that came, so the limit also holds when no length was announced.
    if (reception.size > reception.request.maxReplySize) {
        reception.response.error = "the reply is too large";
        return 0;
    }
    if (!reception.request.receive) {
        reception.response.body.append(bytes, size);
        return size;
    }
    curl_off_t total = 0;
    curl_easy_getinfo(reception.transfer, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
    // curl gives -1 for an unknown length, which becomes the 0 that the request's callback
    // expects.
    return reception.request.receive({bytes, size}, std::max<curl_off_t>(total, 0)) ? size : 0;
}

bool isLoopback(const std::string& url) {
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
    char* name = nullptr;
    if (curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), CURLU_GUESS_SCHEME) != CURLUE_OK ||
        curl_url_get(parsed.get(), CURLUPART_HOST, &name, 0) != CURLUE_OK) {
        return false;
    }
    const std::string host = name;
    curl_free(name);
    return host == "localhost" || host == "[::1]" || host.starts_with("127.");
}

void configure(CURL* transfer, const HttpRequest& request) {
    curl_easy_setopt(transfer, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(transfer, CURLOPT_PROTOCOLS_STR, "http,https");
    // An empty string turns off proxies, those from environment variables included. A proxy on
    // another machine would take the loopback address for its own.
    if (isLoopback(request.url)) curl_easy_setopt(transfer, CURLOPT_PROXY, "");
    if (request.body) {
        // With the size given, a body that contains null bytes is sent whole. curl does not copy
        // the body, so the request must outlive the transfer.
        curl_easy_setopt(transfer, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body->size()));
        curl_easy_setopt(transfer, CURLOPT_POSTFIELDS, request.body->c_str());
    } else {
        // Only a GET follows redirects; a redirected POST ends with its 3xx status and so counts
        // as failed.
        curl_easy_setopt(transfer, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(transfer, CURLOPT_MAXREDIRS, 5L);
    }
    // On a reused connection that turns out dead, curl would send the request a second time unasked.
    curl_easy_setopt(transfer, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(transfer, CURLOPT_NOSIGNAL, 1L);
    // Otherwise ending a transfer waits for a name lookup that hangs.
    curl_easy_setopt(transfer, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(transfer, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeout.count()));
    curl_easy_setopt(transfer, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
    curl_easy_setopt(transfer, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(transfer, CURLOPT_LOW_SPEED_TIME, StallSeconds);
}

CURLM* newMulti() {
    // A static is initialised once, so curl's global set-up runs a single time, before the first
    // multi handle.
    [[maybe_unused]] static const CURLcode Initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    return curl_multi_init();
}

}  // namespace

HttpTransport::HttpTransport() : multi_(newMulti(), [](void* multi) { curl_multi_cleanup(multi); }) {}

HttpTransport::~HttpTransport() = default;

HttpResponse HttpTransport::perform(const HttpRequest& request) {
    HttpResponse response;
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> transfer(curl_easy_init(), curl_easy_cleanup);
    Reception reception{transfer.get(), request, response};
    configure(transfer.get(), request);
    curl_easy_setopt(transfer.get(), CURLOPT_WRITEFUNCTION, receivePiece);
    curl_easy_setopt(transfer.get(), CURLOPT_WRITEDATA, &reception);

    // The multi interface serves a single transfer here because its wait can be woken.
    CURLcode outcome = CURLE_ABORTED_BY_CALLBACK;
    curl_multi_add_handle(multi_.get(), transfer.get());
    for (int running = 0; !aborted_ && curl_multi_perform(multi_.get(), &running) == CURLM_OK;) {
        if (running == 0) {
            int unread = 0;
            if (const CURLMsg* message = curl_multi_info_read(multi_.get(), &unread)) outcome = message->data.result;
            break;
        }
        // Sleeps until the transfer has something to do, a second has passed or abort() wakes it.
        // curl remembers a wake-up that comes just before the poll, so none is lost.
        curl_multi_poll(multi_.get(), nullptr, 0, 1000, nullptr);
    }
    curl_easy_getinfo(transfer.get(), CURLINFO_RESPONSE_CODE, &response.status);
    // The handle must leave the multi handle before `transfer` cleans it up on return.
    curl_multi_remove_handle(multi_.get(), transfer.get());

    // Integer division keeps the class of the status: 204 gives 2 and succeeds, 304 gives 3 and
    // fails.
    response.succeeded = outcome == CURLE_OK && response.status / 100 == 2;
    // A message from receivePiece() is kept, as it says more than curl's general write error.
    if (!response.succeeded && response.error.empty()) {
        response.error =
            outcome == CURLE_OK ? "status " + std::to_string(response.status) : curl_easy_strerror(outcome);
    }
    return response;
}

void HttpTransport::abort() {
    aborted_ = true;
    curl_multi_wakeup(multi_.get());
}

}  // namespace engine
