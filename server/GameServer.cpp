#include "server/GameServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <chrono>
#include <stdexcept>
#include <thread>
#include <utility>

#include "server/Dispatcher.h"
#include "server/topics/UpdateFiles.h"

namespace server {
namespace {

constexpr const char* JsonType = "application/json; charset=utf-8";
constexpr const char* TooLarge = "请求内容过大";
constexpr std::size_t MaxBodySize = 4 << 20;

/// An oversized body is read to its end, within reason, because a client that is still sending misses the refusal.
bool readBody(const httplib::Request& request, const httplib::ContentReader& reader, std::string& body) {
    if (request.is_multipart_form_data()) return false;
    if (!request.has_header("Content-Length") && !request.has_header("Transfer-Encoding")) return true;
    std::size_t received = 0;
    const bool isWhole = reader([&](const char* bytes, std::size_t size) {
        received += size;
        if (received <= MaxBodySize) body.append(bytes, size);
        return received <= 16 * MaxBodySize;
    });
    return isWhole && received <= MaxBodySize;
}

void breakConnection(httplib::Response& response) {
    response.set_content_provider(1, JsonType, [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
}

Options withDefaults(Options options) {
    std::filesystem::create_directories(options.dataDir);
    if (options.signSalt.empty()) options.signSalt = loadSignSalt(options.dataDir);
    if (!options.clock) {
        options.clock = [] { return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()); };
    }
    return options;
}

}  // namespace

/// The HTTP side of the server.
class GameServer::Listener {
public:
    explicit Listener(Options options) : options_(withDefaults(std::move(options))), dispatcher_(options_) {
        configure();
        if (options_.port == 0) {
            options_.port = http_.bind_to_any_port(options_.bindAddress);
        } else if (!http_.bind_to_port(options_.bindAddress, options_.port)) {
            options_.port = -1;
        }
        if (options_.port < 0) throw std::runtime_error("cannot listen on that port of " + options_.bindAddress);

        thread_ = std::thread([this] { http_.listen_after_bind(); });
        // A stop that comes before the loop has begun would be lost.
        while (!http_.is_running()) std::this_thread::yield();
    }

    ~Listener() {
        http_.stop();
        thread_.join();
    }

    const Options& options() const { return options_; }

private:
    void configure() {
        // An open connection occupies a thread and holds up a stop, and the game never reuses one.
        http_.set_keep_alive_max_count(1);
        http_.set_keep_alive_timeout(2);
        http_.set_tcp_nodelay(true);
        // The library's default, SO_REUSEPORT, would let two servers split one port's players between them.
        http_.set_socket_options([](socket_t socket) {
            const int yes = 1;
            setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        });

        // Taking the body through a reader keeps the library from parsing it as a form, which it limits to 8 kB.
        http_.Post("/zv/ajax/.+",
                   [this](const httplib::Request& request, httplib::Response& response,
                          const httplib::ContentReader& reader) { serveCall(request, response, reader); });
        routeUpdateFile("/zv/version\\.txt", serveVersionFile);
        routeUpdateFile("/zv/res\\.zip", servePackage);
        http_.set_error_handler([](const httplib::Request&, httplib::Response& response) {
            constexpr int UriTooLong = 414;
            if (response.status == UriTooLong) refuseAsTooLarge(response);
        });
    }

    void routeUpdateFile(const char* pattern, void (*serve)(const std::filesystem::path&, httplib::Response&)) {
        http_.Get(pattern, [this, serve](const httplib::Request& request, httplib::Response& response) {
            answer({request.path}, response, [&] { serve(options_.dataDir / "updates", response); });
        });
    }

    static void refuseAsTooLarge(httplib::Response& response) {
        response.status = 200;
        response.set_content(refusalReply(TooLarge), JsonType);
    }

    void serveCall(const httplib::Request& http, httplib::Response& response, const httplib::ContentReader& reader) {
        Request request{http.path};
        if (!readBody(http, reader, request.values)) return refuseAsTooLarge(response);
        if (const auto mark = http.target.find('?'); request.values.empty() && mark != std::string::npos) {
            request.values = http.target.substr(mark + 1);
            request.isInUrl = true;
        }
        answer(request, response, [&] { response.set_content(dispatcher_.reply(request), JsonType); });
    }

    /// Runs `serve`, unless the interceptor has other plans.
    template <typename Serve>
    void answer(const Request& request, httplib::Response& response, const Serve& serve) const {
        const std::optional<Fault> fault = options_.interceptor ? options_.interceptor(request) : std::nullopt;
        if (!fault) return serve();
        switch (fault->kind) {
            case Fault::Kind::Refuse: return response.set_content(refusalReply(fault->text), JsonType);
            case Fault::Kind::Answer: return response.set_content(fault->text, JsonType);
            case Fault::Kind::Drop: return breakConnection(response);
            case Fault::Kind::LoseReply:
                serve();
                response.body.clear();
                return breakConnection(response);
        }
    }

    Options options_;
    Dispatcher dispatcher_;
    httplib::Server http_;
    std::thread thread_;
};

GameServer::GameServer(Options options) : listener_(std::make_unique<Listener>(std::move(options))) {}

GameServer::~GameServer() = default;

int GameServer::port() const {
    return listener_->options().port;
}

std::string GameServer::url() const {
    const std::string& address = listener_->options().bindAddress;
    const bool isIpv6 = address.find(':') != std::string::npos;
    return "http://" + (isIpv6 ? "[" + address + "]" : address) + ":" + std::to_string(port());
}

}  // namespace server
