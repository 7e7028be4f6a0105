#include "server/core/HttpServer.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <sys/resource.h>

#include <algorithm>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

namespace server {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

/// The threads that move bytes and run the handler. Handing each request to other threads would cost more than most
/// requests do, and one that waits, for the disk say, leaves the others to go on.
constexpr int NetworkThreads = 4;
/// A head may be long, within reason, so that a long target is answered with a refusal and not a dropped connection.
constexpr std::size_t HeadLimit = 64 << 10;
/// What is read of a request before the clock for the whole of it starts.
constexpr std::size_t FirstRead = 4096;
/// A larger body breaks the connection.
constexpr std::size_t BodyReadLimit = 64 << 20;
/// Files left open to the database, the update files and the program itself.
constexpr std::size_t ReservedFiles = 64;
/// After running out of files, the listener waits this long before it accepts again.
constexpr auto AcceptPause = std::chrono::milliseconds(50);

/// A body that keeps its first bytes up to a limit and counts the rest.
struct CappedBody {
    struct value_type {
        std::size_t kept = 0;
        std::string text;
        std::size_t received = 0;
    };

    class reader {
    public:
        template <bool IsRequest, typename Fields>
        reader(http::header<IsRequest, Fields>& /*head*/, value_type& body) : body_(body) {}

        void init(const boost::optional<std::uint64_t>& /*length*/, beast::error_code& error) { error = {}; }

        template <typename Buffers>
        std::size_t put(const Buffers& buffers, beast::error_code& error) {
            error = {};
            std::size_t size = 0;
            for (auto piece = asio::buffer_sequence_begin(buffers); piece != asio::buffer_sequence_end(buffers);
                 ++piece) {
                const asio::const_buffer bytes = *piece;
                body_.received += bytes.size();
                size += bytes.size();
                if (body_.received <= body_.kept)
                    body_.text.append(static_cast<const char*>(bytes.data()), bytes.size());
            }
            return size;
        }

        void finish(beast::error_code& error) { error = {}; }

    private:
        value_type& body_;
    };
};

/// A reply and what sends it, which must stay together.
template <typename Body>
struct Outgoing {
    explicit Outgoing(http::response<Body> reply) : message(std::move(reply)) {}
    http::response<Body> message;
    http::response_serializer<Body> serializer{message};
};

std::string text(beast::string_view view) {
    return {view.data(), view.size()};
}

constexpr std::string_view ContinueLine = "HTTP/1.1 100 Continue\r\n\r\n";

}  // namespace

class HttpServer::State {
public:
    State(const std::string& address, int port, Handler handler, HttpLimits limits)
        : handler_(std::move(handler)),
          limits_(limits),
          connectionLimit_(std::max(currentOpenFileLimit(), 2 * ReservedFiles) - ReservedFiles) {
        beast::error_code error;
        const asio::ip::address ip = asio::ip::make_address(address, error);
        const tcp::endpoint endpoint(ip, static_cast<std::uint16_t>(port));
        if (!error) acceptor_.open(endpoint.protocol(), error);
        // Not SO_REUSEPORT, which would let two servers split one port's players between them.
        if (!error) acceptor_.set_option(asio::socket_base::reuse_address(true), error);
        if (!error) acceptor_.bind(endpoint, error);
        if (!error) acceptor_.listen(asio::socket_base::max_listen_connections, error);
        if (error) throw std::runtime_error("cannot listen on that port of " + address);
        port_ = acceptor_.local_endpoint().port();

        accept();
        for (int i = 0; i < NetworkThreads; ++i) threads_.emplace_back([this] { network_.run(); });
    }

    /// The handlers under way finish first; the connections go with the network's queue.
    ~State() {
        network_.stop();
        for (std::thread& thread : threads_) thread.join();
    }

    int port() const { return port_; }

    class Connection;

private:
    static std::size_t currentOpenFileLimit() {
        rlimit limit{};
        getrlimit(RLIMIT_NOFILE, &limit);
        return limit.rlim_cur == RLIM_INFINITY ? SIZE_MAX : limit.rlim_cur;
    }

    void accept();

    /// False when the address, or the server, has all the connections that it may.
    bool admit(const std::string& address) {
        const std::lock_guard lock(mutex_);
        int& count = connectionsOf_[address];
        if (count >= limits_.connectionsPerAddress || connections_ >= connectionLimit_) {
            if (count == 0) connectionsOf_.erase(address);
            return false;
        }
        ++count;
        ++connections_;
        return true;
    }

    /// Gives back the address's share of a connection, or also the connection itself.
    void release(const std::string& address, bool isClosed) {
        const std::lock_guard lock(mutex_);
        if (isClosed) --connections_;
        if (!address.empty() && --connectionsOf_[address] == 0) connectionsOf_.erase(address);
    }

    Handler handler_;
    HttpLimits limits_;
    std::size_t connectionLimit_;
    std::mutex mutex_;
    std::unordered_map<std::string, int> connectionsOf_;
    std::size_t connections_ = 0;

    // The connections live in the network's queue, and leave with it; they need what is above.
    asio::io_context network_{NetworkThreads};
    tcp::acceptor acceptor_{asio::make_strand(network_)};
    asio::steady_timer acceptPause_{acceptor_.get_executor()};
    std::vector<std::thread> threads_;
    int port_ = 0;
};

/// One client's connection. Everything that it does runs on its own strand; a clock closes it whenever it waits too
/// long for the client.
class HttpServer::State::Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(State& server, tcp::socket socket, std::string address)
        : server_(server), socket_(std::move(socket)), address_(std::move(address)) {}

    ~Connection() { server_.release(address_, true); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void awaitRequest() {
        parser_.emplace();
        parser_->header_limit(HeadLimit);
        parser_->body_limit(BodyReadLimit);
        parser_->get().body().kept = server_.limits_.body;
        if (buffer_.size() > 0) return readHead();
        closeAfter(server_.limits_.idle);
        // The first bytes are read as they come, and the parser takes them from the buffer.
        socket_.async_read_some(buffer_.prepare(FirstRead),
                                [self = shared_from_this()](beast::error_code error, std::size_t size) {
                                    self->buffer_.commit(size);
                                    if (error) return self->close();
                                    self->readHead();
                                });
    }

private:
    void readHead() {
        closeAfter(server_.limits_.wholeRequest);
        http::async_read_header(socket_, buffer_, *parser_,
                                [self = shared_from_this()](beast::error_code error, std::size_t) {
                                    if (error) return self->refuseUnreadable(error);
                                    if (beast::iequals(self->parser_->get()[http::field::expect], "100-continue")) {
                                        return self->sendContinue();
                                    }
                                    self->readBody();
                                });
    }

    void sendContinue() {
        asio::async_write(socket_, asio::buffer(ContinueLine.data(), ContinueLine.size()),
                          [self = shared_from_this()](beast::error_code error, std::size_t) {
                              if (error) return self->close();
                              self->readBody();
                          });
    }

    void readBody() {
        http::async_read(socket_, buffer_, *parser_, [self = shared_from_this()](beast::error_code error, std::size_t) {
            if (error) return self->refuseUnreadable(error);
            self->serve();
        });
    }

    /// A request that is no HTTP gets a plain 400. One that broke off, ran out of time or would not end gets nothing.
    void refuseUnreadable(beast::error_code error) {
        const bool isMalformed = error.category() == http::make_error_code(http::error::bad_method).category() &&
                                 error != http::error::end_of_stream && error != http::error::partial_message &&
                                 error != http::error::body_limit;
        if (!isMalformed) return close();
        http::response<http::empty_body> refusal(http::status::bad_request, 11);
        refusal.keep_alive(false);
        send(std::move(refusal));
    }

    void serve() {
        clock_.cancel();
        auto& message = parser_->get();
        HttpRequest request{text(message.method_string()), text(message.target()),
                            text(message[http::field::content_type])};
        CappedBody::value_type& body = message.body();
        request.isTooLarge = body.received > body.kept || request.target.size() > server_.limits_.target;
        if (!request.isTooLarge) request.body = std::move(body.text);
        keepAlive_ = message.keep_alive();
        parser_.reset();

        HttpReply reply;
        try {
            reply = server_.handler_(request);
        } catch (...) {
            reply = {.status = 500};
        }
        answer(std::move(reply));
    }

    void answer(HttpReply reply) {
        if (reply.breaksConnection) return close();
        if (reply.file.empty()) {
            http::response<http::string_body> message(static_cast<http::status>(reply.status), 11);
            if (!reply.type.empty()) message.set(http::field::content_type, reply.type);
            message.body() = std::move(reply.body);
            return send(std::move(message));
        }
        beast::error_code error;
        http::file_body::value_type file;
        file.open(reply.file.c_str(), beast::file_mode::scan, error);
        if (error) return send(http::response<http::empty_body>(http::status::not_found, 11));
        http::response<http::file_body> message(static_cast<http::status>(reply.status), 11);
        if (!reply.type.empty()) message.set(http::field::content_type, reply.type);
        message.body() = std::move(file);
        send(std::move(message));
    }

    template <typename Body>
    void send(http::response<Body> message) {
        message.keep_alive(keepAlive_ && message.keep_alive());
        message.prepare_payload();
        sendSome(std::make_shared<Outgoing<Body>>(std::move(message)));
    }

    template <typename Body>
    void sendSome(std::shared_ptr<Outgoing<Body>> outgoing) {
        closeAfter(server_.limits_.stalledReply);
        http::async_write_some(socket_, outgoing->serializer,
                               [self = shared_from_this(), outgoing](beast::error_code error, std::size_t) {
                                   if (error) return self->close();
                                   if (!outgoing->serializer.is_done()) return self->sendSome(outgoing);
                                   if (!outgoing->message.keep_alive()) return self->closeAfterClient();
                                   self->awaitRequest();
                               });
    }

    /// Closing with bytes unread would reset the connection, and the client would lose whatever of the reply is still
    /// on its way. So the server only says that it is done, and reads and drops what comes until the client closes,
    /// or for the idle time. Meanwhile the address may open others in its place.
    void closeAfterClient() {
        beast::error_code ignored;
        socket_.shutdown(tcp::socket::shutdown_send, ignored);
        server_.release(std::exchange(address_, {}), false);
        closeAfter(server_.limits_.idle);
        dropIncoming();
    }

    void dropIncoming() {
        socket_.async_read_some(buffer_.prepare(FirstRead),
                                [self = shared_from_this()](beast::error_code error, std::size_t) {
                                    if (error) return self->close();
                                    self->dropIncoming();
                                });
    }

    /// Replaces the earlier clock.
    void closeAfter(Clock::duration time) {
        clock_.expires_after(time);
        clock_.async_wait([self = shared_from_this()](beast::error_code error) {
            if (!error && self->clock_.expiry() <= Clock::now()) self->close();
        });
    }

    void close() {
        beast::error_code ignored;
        socket_.shutdown(tcp::socket::shutdown_both, ignored);
        socket_.close(ignored);
        clock_.cancel();
    }

    State& server_;
    tcp::socket socket_;
    asio::steady_timer clock_{socket_.get_executor()};
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<CappedBody>> parser_;
    bool keepAlive_ = false;
    std::string address_;
};

void HttpServer::State::accept() {
    acceptor_.async_accept(asio::make_strand(network_), [this](beast::error_code error, tcp::socket socket) {
        if (error == asio::error::operation_aborted) return;
        if (error) {
            // Out of files, most likely: those that close will make room.
            acceptPause_.expires_after(AcceptPause);
            acceptPause_.async_wait([this](beast::error_code paused) {
                if (!paused) accept();
            });
            return;
        }
        beast::error_code unknown;
        std::string address = socket.remote_endpoint(unknown).address().to_string();
        if (!unknown && admit(address)) {
            socket.set_option(tcp::no_delay(true), unknown);
            std::make_shared<Connection>(*this, std::move(socket), std::move(address))->awaitRequest();
        }
        accept();
    });
}

HttpServer::HttpServer(const std::string& address, int port, Handler handler, HttpLimits limits)
    : state_(std::make_unique<State>(address, port, std::move(handler), limits)) {}

HttpServer::~HttpServer() = default;

int HttpServer::port() const {
    return state_->port();
}

std::size_t raiseOpenFileLimit() {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
    return limit.rlim_cur;
}

}  // namespace server
