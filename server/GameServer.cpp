/*
 * Joins the HTTP server to the dispatcher. Listener completes the options, builds the dispatcher
 * on them and starts the HTTP server last, whose handler sorts the requests: game calls by POST go
 * to the dispatcher, two GET paths serve update files, and other paths get a 404. An optional
 * interceptor sees a call or file request before it is served and may replace or suppress the
 * answer.
 */
#include "server/GameServer.h"

#include <chrono>
#include <utility>

#include "server/Dispatcher.h"
#include "server/core/HttpServer.h"
#include "server/topics/UpdateFiles.h"

namespace server {
namespace {

constexpr const char* JsonType = "application/json; charset=utf-8";
constexpr const char* TooLarge = "请求内容过大";
constexpr std::string_view CallPrefix = "/zv/ajax/";

HttpReply json(std::string body) {
    return {.type = JsonType, .body = std::move(body)};
}

Options withDefaults(Options options) {
    // Comes first because the salt is loaded from this directory and the dispatcher opens its
    // database there.
    std::filesystem::create_directories(options.dataDir);
    if (options.signSalt.empty()) options.signSalt = loadSignSalt(options.dataDir);
    if (!options.clock) {
        options.clock = [] { return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()); };
    }
    return options;
}

}  // namespace

/// From HTTP to the dispatcher and back.
class GameServer::Listener {
public:
    // The dispatcher is given the member options_, not the parameter, which has been moved from
    // and is gone after construction.
    explicit Listener(Options options)
        : options_(withDefaults(std::move(options))),
          dispatcher_(options_),
          http_(options_.bindAddress, options_.port, [this](HttpRequest request) { return reply(std::move(request)); },
                {.memory = options_.memoryBudget}) {}

    const Options& options() const { return options_; }
    int port() const { return http_.port(); }

private:
    HttpReply reply(HttpRequest http) {
        // Refused before the target is even looked at, so the interceptor doesn't see such a
        // request.
        if (http.isTooLarge) return json(refusalReply(TooLarge));
        const std::size_t mark = http.target.find('?');
        // Without a question mark `mark` is npos, and substr then takes the whole target.
        Request request{http.target.substr(0, mark)};
        if (http.method == "POST" && request.path.starts_with(CallPrefix) && request.path.size() > CallPrefix.size()) {
            // Not read as a form: it gets the refusal of a body too large.
            if (http.contentType.starts_with("multipart/form-data")) return json(refusalReply(TooLarge));
            request.values = std::move(http.body);
            // The query string counts only if the body is empty; when both hold values, the body
            // wins.
            if (request.values.empty() && mark != std::string::npos) {
                request.values = http.target.substr(mark + 1);
                request.isInUrl = true;
            }
            return answer(request, [&] { return json(dispatcher_.reply(request)); });
        }
        const std::filesystem::path updates = options_.dataDir / "updates";
        if (http.method == "GET" && request.path == "/zv/version.txt") {
            return answer(request, [&] { return versionFileReply(updates); });
        }
        if (http.method == "GET" && request.path == "/zv/res.zip") {
            return answer(request, [&] { return packageReply(updates); });
        }
        return {.status = 404};
    }

    /// Runs `serve`, unless the interceptor has other plans.
    template <typename Serve>
    HttpReply answer(const Request& request, const Serve& serve) const {
        // Without an interceptor there is no fault, and the request is served as usual.
        const std::optional<Fault> fault = options_.interceptor ? options_.interceptor(request) : std::nullopt;
        if (!fault) return serve();
        switch (fault->kind) {
            case Fault::Kind::Refuse: return json(refusalReply(fault->text));
            case Fault::Kind::Answer: return json(fault->text);
            case Fault::Kind::Drop: break;
            // Carries the request out, so a save is really stored, and then throws the reply away.
            // Drop doesn't run it at all. Both end in a broken connection.
            case Fault::Kind::LoseReply: serve(); break;
        }
        return {.breaksConnection = true};
    }

    // Must stay ahead of dispatcher_, which keeps a reference to it and reads it while being
    // built.
    Options options_;
    Dispatcher dispatcher_;
    // Last, so that it stops before the dispatcher goes.
    HttpServer http_;
};

GameServer::GameServer(Options options) : listener_(std::make_unique<Listener>(std::move(options))) {}

// Defined here, where Listener is complete, because the unique_ptr needs the whole type to delete
// it.
GameServer::~GameServer() = default;

int GameServer::port() const {
    return listener_->port();
}

std::string GameServer::url() const {
    const std::string& address = listener_->options().bindAddress;
    // An IPv6 address has colons of its own, so it goes in brackets to set it apart from the port.
    const bool isIpv6 = address.find(':') != std::string::npos;
    return "http://" + (isIpv6 ? "[" + address + "]" : address) + ":" + std::to_string(port());
}

}  // namespace server
