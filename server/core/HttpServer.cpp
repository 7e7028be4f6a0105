#include "server/core/HttpServer.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <list>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "server/core/MemoryBudget.h"
#include "server/core/Turns.h"

namespace server {

namespace {

std::atomic<bool> clockIsHeld = false;
std::atomic<DeadlineClock::rep> heldTime = 0;

}  // namespace

DeadlineClock::time_point DeadlineClock::now() {
    if (clockIsHeld) return time_point(duration(heldTime.load()));
    return time_point(std::chrono::steady_clock::now().time_since_epoch());
}

bool DeadlineClock::isHeld() {
    return clockIsHeld;
}

void DeadlineClock::hold() {
    heldTime = now().time_since_epoch().count();
    clockIsHeld = true;
}

void DeadlineClock::advance(duration time) {
    heldTime += time.count();
}

void DeadlineClock::release() {
    clockIsHeld = false;
}

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

/// While the clock is held, the network threads look at it often, since it moves without their knowing.
struct DeadlineWaits {
    static DeadlineClock::duration to_wait_duration(const DeadlineClock::duration& time) {
        constexpr DeadlineClock::duration Glance = std::chrono::milliseconds(5);
        return DeadlineClock::isHeld() ? std::min(time, Glance) : time;
    }
    static DeadlineClock::duration to_wait_duration(const DeadlineClock::time_point& time) {
        return to_wait_duration(time - DeadlineClock::now());
    }
};
using DeadlineTimer = asio::basic_waitable_timer<DeadlineClock, DeadlineWaits>;

/// The threads that move bytes. The handler has a thread of its own, so that a request that waits, for the disk say,
/// holds up only the requests behind it and never the clocks or the reading of what comes.
constexpr int NetworkThreads = 4;
/// A head may be long, within reason, so that a long target is answered with a refusal and not a dropped connection.
constexpr std::size_t HeadLimit = 64 << 10;
/// What is read of a request before the clock for the whole of it starts.
constexpr std::size_t FirstRead = 4096;
/// A larger body breaks the connection.
constexpr std::size_t BodyReadLimit = 64 << 20;
/// What is read at a time of a larger body.
constexpr std::size_t BodyRead = 64 << 10;
/// A body up to this size is read at once, whatever the budget says, and counted in it.
constexpr std::size_t SmallBody = 64 << 10;
/// Files left open to the database, the update files and the program itself.
constexpr std::size_t ReservedFiles = 64;
/// After running out of files, the listener waits this long before it accepts again.
constexpr auto AcceptPause = std::chrono::milliseconds(50);
/// The time left for a request that was on its way when its connection made room for another of its address.
constexpr auto EvictedRequest = std::chrono::milliseconds(1'000);
/// A connection that has made room for another of its address so soon after it opened still has this long to begin
/// its first request.
constexpr auto FreshConnection = std::chrono::milliseconds(100);
/// What is read and dropped, at most, before a connection that has said its last closes: enough for the requests
/// that a client sent ahead, but not the rest of an upload that was refused.
constexpr std::size_t DropLimit = 256 << 10;
/// Requests that a connection may send ahead of its replies and still take its turns with the others.
constexpr int PipelinedInTurn = 4;
/// When the limit cannot be read, the usual one.
constexpr std::size_t UsualOpenFileLimit = 1024;

std::size_t currentOpenFileLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return UsualOpenFileLimit;
    return limit.rlim_cur == RLIM_INFINITY ? SIZE_MAX : limit.rlim_cur;
}

/// A body that keeps its first bytes up to a limit and counts the rest. The room for a body of known length is taken
/// once, at its size.
struct CappedBody {
    struct value_type {
        std::size_t kept = 0;
        std::string text;
        std::size_t received = 0;
        std::optional<std::uint64_t> length;
    };

    class reader {
    public:
        template <bool IsRequest, typename Fields>
        reader(http::header<IsRequest, Fields>& /*head*/, value_type& body) : body_(body) {}

        void init(const boost::optional<std::uint64_t>& length, beast::error_code& error) {
            error = {};
            if (length) body_.length = *length;
        }

        template <typename Buffers>
        std::size_t put(const Buffers& buffers, beast::error_code& error) {
            error = {};
            if (body_.received == 0)
                body_.text.reserve(std::min<std::uint64_t>(body_.length.value_or(body_.kept), body_.kept));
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
/// The text that the game takes for a server that is busy.
constexpr std::string_view BusyText = "503 Service Unavailable";

}  // namespace

std::size_t memoryBudgetOfThisMachine() {
    constexpr std::size_t Least = std::size_t{64} << 20;
    constexpr std::size_t Most = std::size_t{1} << 30;
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages <= 0 || pageSize <= 0) return Least;
    return std::clamp(static_cast<std::size_t>(pages) / 16 * static_cast<std::size_t>(pageSize), Least, Most);
}

class HttpServer::State {
public:
    class Connection;

    State(const std::string& address, int port, Handler handler, HttpLimits limits)
        : handler_(std::move(handler)),
          limits_(limits),
          connectionLimit_(std::max(currentOpenFileLimit(), 2 * ReservedFiles) - ReservedFiles),
          memory_(limits.memory > 0 ? limits.memory : memoryBudgetOfThisMachine()) {
        const std::string where = address + " port " + std::to_string(port);
        if (port < 0 || port > UINT16_MAX) throw std::runtime_error("cannot listen on " + where + ": no such port");
        beast::error_code error;
        const asio::ip::address ip = asio::ip::make_address(address, error);
        const tcp::endpoint endpoint(ip, static_cast<std::uint16_t>(port));
        if (!error) acceptor_.open(endpoint.protocol(), error);
        // Not SO_REUSEPORT, which would let two servers split one port's players between them.
        if (!error) acceptor_.set_option(asio::socket_base::reuse_address(true), error);
        if (!error) acceptor_.bind(endpoint, error);
        if (!error) acceptor_.listen(asio::socket_base::max_listen_connections, error);
        if (error) throw std::runtime_error("cannot listen on " + where + ": " + error.message());
        port_ = acceptor_.local_endpoint().port();

        accept();
        for (int i = 0; i < NetworkThreads; ++i) threads_.emplace_back([this] { network_.run(); });
    }

    /// The handler under way finishes first; the connections go with the network's queue and the handler's.
    ~State() {
        network_.stop();
        for (std::thread& thread : threads_) thread.join();
        turns_.stop();
        memory_.clear();
    }

    int port() const { return port_; }
    std::size_t memoryHeld() const { return memory_.held(); }

    std::size_t idleConnections() {
        const std::lock_guard lock(mutex_);
        std::size_t count = 0;
        for (const auto& [address, share] : shares_) count += share.idle.size();
        return count;
    }

private:
    /// The connections of an address, and those of them that wait for a request, longest first.
    struct Share {
        int count = 0;
        std::list<std::weak_ptr<Connection>> idle;
    };

    void accept();
    bool admit(const std::shared_ptr<Connection>& connection);
    void leaveShare(Connection& connection);
    void forget(Connection& connection);
    void becomeIdle(Connection& connection);
    void becomeBusy(Connection& connection);

    Handler handler_;
    HttpLimits limits_;
    std::size_t connectionLimit_;
    std::mutex mutex_;
    std::unordered_map<std::string, Share> shares_;
    std::size_t connections_ = 0;
    MemoryBudget memory_;
    Turns turns_;

    // The connections live in the network's queue, and leave with it; they need what is above.
    asio::io_context network_{NetworkThreads};
    tcp::acceptor acceptor_{asio::make_strand(network_)};
    DeadlineTimer acceptPause_{acceptor_.get_executor()};
    std::vector<std::thread> threads_;
    int port_ = 0;
};

/// One client's connection. Everything that it does runs on its own strand, but for the handler; a clock closes it
/// whenever it waits too long for the client.
class HttpServer::State::Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(State& server, tcp::socket socket, std::string address)
        : server_(server), socket_(std::move(socket)), address_(std::move(address)) {}

    ~Connection() {
        server_.memory_.release(held_);
        server_.forget(*this);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void awaitRequest() {
        parser_.emplace();
        parser_->header_limit(HeadLimit);
        parser_->body_limit(BodyReadLimit);
        parser_->get().body().kept = server_.limits_.body;
        if (hasIncoming()) {
            // What came only once the reply was on its way may be a quick client's next request, sent on receipt.
            sentAhead_ = cameBeforeReply_ ? sentAhead_ + 1 : 0;
            sendsAhead_ = sendsAhead_ || sentAhead_ > PipelinedInTurn;
            return readHead();
        }
        sentAhead_ = 0;
        // Idle once its clock runs, busy once the next one does, as a test may look.
        closeAfter(server_.limits_.idle);
        server_.becomeIdle(*this);
        // The first bytes are read as they come, and the parser takes them from the buffer.
        socket_.async_read_some(buffer_.prepare(FirstRead),
                                [self = shared_from_this()](beast::error_code error, std::size_t size) {
                                    self->buffer_.commit(size);
                                    if (error) {
                                        self->server_.becomeBusy(*self);
                                        return self->close();
                                    }
                                    self->readHead();
                                    self->server_.becomeBusy(*self);
                                });
    }

    /// From any thread: it has given up its share to a new connection of its address. A request already on its way is
    /// still served, in a short time, and then the connection closes; so is one that comes soon on a connection that
    /// has only just opened, since its client may not have had the time to send it.
    void evict() {
        asio::post(socket_.get_executor(), [self = shared_from_this()] {
            if (!self->socket_.is_open()) return;
            self->isEvicted_ = true;
            beast::error_code unknown;
            if (self->buffer_.size() > 0 || self->socket_.available(unknown) > 0) {
                return self->closeAfter(self->evictedRequestTime());
            }
            const DeadlineClock::duration age = DeadlineClock::now() - self->opened_;
            if (!self->hasAsked_ && age < FreshConnection) return self->closeAfter(FreshConnection - age);
            self->close();
        });
    }

private:
    friend class State;

    /// Bytes of a next request have come.
    bool hasIncoming() const {
        beast::error_code unknown;
        return buffer_.size() > 0 || socket_.available(unknown) > 0;
    }

    DeadlineClock::duration evictedRequestTime() const {
        return std::min<DeadlineClock::duration>(server_.limits_.wholeRequest, EvictedRequest);
    }

    void readHead() {
        hasAsked_ = true;
        closeAfter(isEvicted_ ? evictedRequestTime() : server_.limits_.wholeRequest);
        http::async_read_header(socket_, buffer_, *parser_,
                                [self = shared_from_this()](beast::error_code error, std::size_t) {
                                    if (error) return self->refuseUnreadable(error);
                                    self->version_ = self->parser_->get().version() == 10 ? 10 : 11;
                                    self->awaitRoom();
                                });
    }

    /// The room that the body will take, if it is kept.
    std::size_t bodySize() const {
        const CappedBody::value_type& body = parser_->get().body();
        if (parser_->chunked()) return body.kept;
        const std::uint64_t length = parser_->content_length().value_or(0);
        return length <= body.kept ? static_cast<std::size_t>(length) : 0;
    }

    /// A large body is read once the budget has room for it.
    void awaitRoom() {
        const std::size_t size = bodySize();
        if (size <= SmallBody) {
            server_.memory_.hold(size);
            held_ += size;
            return readBody();
        }
        auto wake = [self = shared_from_this(), size] {
            asio::post(self->socket_.get_executor(), [self, size] { self->roomMade(size); });
        };
        memoryTicket_ = server_.memory_.holdOrQueue(size, std::move(wake));
        if (memoryTicket_) return;
        held_ += size;
        readBody();
    }

    void roomMade(std::size_t size) {
        if (!memoryTicket_) return server_.memory_.release(size);
        memoryTicket_.reset();
        held_ += size;
        readBody();
    }

    /// The request ran out of time while its body waited for room.
    void refuseForWant() {
        // When the room came too late, its wake gives it back.
        server_.memory_.cancel(*memoryTicket_);
        memoryTicket_.reset();
        http::response<http::string_body> refusal(http::status::service_unavailable, version_);
        refusal.set(http::field::content_type, "text/plain");
        refusal.body() = BusyText;
        refusal.keep_alive(false);
        send(std::move(refusal));
    }

    void readBody() {
        // The parser reads what room there is in the buffer, and a large body would come a few kilobytes at a time.
        if (bodySize() > SmallBody) buffer_.reserve(BodyRead);
        if (version_ == 11 && beast::iequals(parser_->get()[http::field::expect], "100-continue")) {
            return sendContinue();
        }
        http::async_read(socket_, buffer_, *parser_, [self = shared_from_this()](beast::error_code error, std::size_t) {
            if (error) return self->refuseUnreadable(error);
            self->serve();
        });
    }

    void sendContinue() {
        asio::async_write(socket_, asio::buffer(ContinueLine.data(), ContinueLine.size()),
                          [self = shared_from_this()](beast::error_code error, std::size_t) {
                              if (error) return self->close();
                              self->parser_->get().erase(http::field::expect);
                              self->readBody();
                          });
    }

    /// A request that is no HTTP gets a plain 400. One that broke off, ran out of time or would not end gets nothing.
    void refuseUnreadable(beast::error_code error) {
        const bool isMalformed = error.category() == http::make_error_code(http::error::bad_method).category() &&
                                 error != http::error::end_of_stream && error != http::error::partial_message &&
                                 error != http::error::body_limit;
        if (!isMalformed) return close();
        http::response<http::empty_body> refusal(http::status::bad_request, version_);
        refusal.keep_alive(false);
        send(std::move(refusal));
    }

    /// Hands the request to the handler's thread, in its turn; the reply comes back to this connection's strand.
    void serve() {
        clock_.cancel();
        auto& message = parser_->get();
        HttpRequest request{text(message.method_string()), text(message.target()),
                            text(message[http::field::content_type])};
        CappedBody::value_type& body = message.body();
        request.isTooLarge = body.received > body.kept || request.target.size() > server_.limits_.target;
        if (!request.isTooLarge) request.body = std::move(body.text);
        keepAlive_ = message.keep_alive() && !isEvicted_;
        parser_.reset();
        if (buffer_.size() == 0) buffer_.shrink_to_fit();

        const std::size_t bodyHeld = std::exchange(held_, 0);
        const auto self = shared_from_this();
        server_.turns_.add(
            address_, sendsAhead_,
            [self, request = std::move(request), bodyHeld]() mutable {
                HttpReply reply;
                try {
                    reply = self->server_.handler_(std::move(request));
                } catch (...) {
                    reply = {.status = 500};
                }
                request = {};
                self->server_.memory_.release(bodyHeld);
                // The reply is counted once it has come, so that nothing is held for one that never comes.
                asio::post(self->socket_.get_executor(), [self, reply = std::move(reply)]() mutable {
                    const std::size_t replyHeld = reply.body.size();
                    self->server_.memory_.hold(replyHeld);
                    self->held_ += replyHeld;
                    self->answer(std::move(reply));
                });
            },
            // What failed beside the handler, such as the memory to pass the reply on, is answered as its failure.
            [self] { asio::post(self->socket_.get_executor(), [self] { self->answer({.status = 500}); }); });
    }

    void answer(HttpReply reply) {
        if (reply.breaksConnection) return close();
        cameBeforeReply_ = hasIncoming();
        if (reply.file.empty()) {
            http::response<http::string_body> message(static_cast<http::status>(reply.status), version_);
            if (!reply.type.empty()) message.set(http::field::content_type, reply.type);
            message.body() = std::move(reply.body);
            return send(std::move(message));
        }
        beast::error_code error;
        http::file_body::value_type file;
        file.open(reply.file.c_str(), beast::file_mode::scan, error);
        if (error) return send(http::response<http::empty_body>(http::status::not_found, version_));
        http::response<http::file_body> message(static_cast<http::status>(reply.status), version_);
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
                                   self->server_.memory_.release(std::exchange(self->held_, 0));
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
        server_.leaveShare(*this);
        closeAfter(server_.limits_.idle);
        dropIncoming();
    }

    void dropIncoming() {
        buffer_.clear();
        socket_.async_read_some(buffer_.prepare(FirstRead),
                                [self = shared_from_this()](beast::error_code error, std::size_t size) {
                                    self->dropped_ += size;
                                    if (error || self->dropped_ > DropLimit) return self->close();
                                    self->dropIncoming();
                                });
    }

    /// Replaces the earlier clock. A body that waits for room when the time is up is refused.
    void closeAfter(DeadlineClock::duration time) {
        clock_.expires_after(time);
        clock_.async_wait([self = shared_from_this()](beast::error_code error) {
            if (error || self->clock_.expiry() > DeadlineClock::now()) return;
            if (self->memoryTicket_) return self->refuseForWant();
            self->close();
        });
    }

    void close() {
        beast::error_code ignored;
        socket_.shutdown(tcp::socket::shutdown_both, ignored);
        socket_.close(ignored);
        clock_.cancel();
        // When the room has come meanwhile, its wake gives it back.
        if (memoryTicket_) server_.memory_.cancel(*memoryTicket_);
        memoryTicket_.reset();
    }

    State& server_;
    tcp::socket socket_;
    DeadlineTimer clock_{socket_.get_executor()};
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<CappedBody>> parser_;
    bool keepAlive_ = false;
    bool isEvicted_ = false;
    bool hasAsked_ = false;
    const DeadlineClock::time_point opened_ = DeadlineClock::now();
    unsigned version_ = 11;
    /// What is dropped of what the client sends after the end.
    std::size_t dropped_ = 0;
    /// Requests in a row that were sent before the reply to the one before them, and whether there have ever been more
    /// than a few: then every later request of the connection waits behind those of others. Whether the next had begun
    /// to come is seen as the reply is ready, before the client can have had it.
    int sentAhead_ = 0;
    bool sendsAhead_ = false;
    bool cameBeforeReply_ = false;
    /// What this connection holds of the budget, and its place while it waits for room.
    std::size_t held_ = 0;
    std::optional<std::uint64_t> memoryTicket_;
    const std::string address_;

    // The server's, under its mutex.
    bool holdsShare_ = false;
    bool isCounted_ = false;
    std::optional<std::list<std::weak_ptr<Connection>>::iterator> idleEntry_;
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
        if (!unknown) {
            socket.set_option(tcp::no_delay(true), unknown);
            auto connection = std::make_shared<Connection>(*this, std::move(socket), std::move(address));
            if (admit(connection)) connection->awaitRequest();
        }
        accept();
    });
}

/// False when the server has all the connections that it may, or the address has and all of them are busy. Else the
/// address's longest idle connection makes room if need be.
bool HttpServer::State::admit(const std::shared_ptr<Connection>& connection) {
    std::shared_ptr<Connection> evicted;
    {
        const std::lock_guard lock(mutex_);
        Share& share = shares_[connection->address_];
        while (share.count >= limits_.connectionsPerAddress && !evicted && !share.idle.empty()) {
            evicted = share.idle.front().lock();
            share.idle.pop_front();
            if (!evicted) continue;
            evicted->idleEntry_.reset();
            evicted->holdsShare_ = false;
            --share.count;
        }
        if (share.count >= limits_.connectionsPerAddress || connections_ >= connectionLimit_) {
            if (share.count == 0) shares_.erase(connection->address_);
            return false;
        }
        ++share.count;
        ++connections_;
        connection->holdsShare_ = true;
        connection->isCounted_ = true;
    }
    if (evicted) evicted->evict();
    return true;
}

/// Gives back the address's share of a connection.
void HttpServer::State::leaveShare(Connection& connection) {
    const std::lock_guard lock(mutex_);
    if (!connection.holdsShare_) return;
    connection.holdsShare_ = false;
    const auto found = shares_.find(connection.address_);
    if (connection.idleEntry_) found->second.idle.erase(*std::exchange(connection.idleEntry_, std::nullopt));
    if (--found->second.count == 0) shares_.erase(found);
}

/// Also gives back the connection itself.
void HttpServer::State::forget(Connection& connection) {
    leaveShare(connection);
    const std::lock_guard lock(mutex_);
    if (connection.isCounted_) --connections_;
}

void HttpServer::State::becomeIdle(Connection& connection) {
    const std::lock_guard lock(mutex_);
    if (!connection.holdsShare_ || connection.idleEntry_) return;
    std::list<std::weak_ptr<Connection>>& idle = shares_[connection.address_].idle;
    connection.idleEntry_ = idle.insert(idle.end(), connection.weak_from_this());
}

void HttpServer::State::becomeBusy(Connection& connection) {
    const std::lock_guard lock(mutex_);
    if (!connection.idleEntry_) return;
    shares_[connection.address_].idle.erase(*std::exchange(connection.idleEntry_, std::nullopt));
}

HttpServer::HttpServer(const std::string& address, int port, Handler handler, HttpLimits limits)
    : state_(std::make_unique<State>(address, port, std::move(handler), limits)) {}

HttpServer::~HttpServer() = default;

int HttpServer::port() const {
    return state_->port();
}

std::size_t HttpServer::memoryHeld() const {
    return state_->memoryHeld();
}

std::size_t HttpServer::idleConnections() const {
    return state_->idleConnections();
}

std::size_t raiseOpenFileLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 0;
    rlimit raised = limit;
    raised.rlim_cur = limit.rlim_max;
    if (raised.rlim_cur != limit.rlim_cur && setrlimit(RLIMIT_NOFILE, &raised) == 0) limit = raised;
    return limit.rlim_cur == RLIM_INFINITY ? SIZE_MAX : limit.rlim_cur;
}

}  // namespace server
