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
#include <string_view>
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
/// A body over the limit is read to its end and dropped, so that a client that is still sending hears the refusal,
/// but one larger than this is refused at its head.
constexpr std::size_t BodyReadLimit = 64 << 20;
/// What is read at a time of a larger body.
constexpr std::size_t BodyRead = 64 << 10;
/// A body up to this size is read at once, whatever the budget says, and counted in it.
constexpr std::size_t SmallBody = 64 << 10;
/// Files left open to the database, the update files and the program itself.
constexpr std::size_t ReservedFiles = 64;
/// After running out of files, the listener waits this long before it accepts again.
constexpr auto AcceptPause = std::chrono::milliseconds(50);
/// The time left for a request that was on its way when its connection made room for another.
constexpr auto EvictedRequest = std::chrono::milliseconds(1'000);
/// A connection that has made room for another so soon after it opened still has this long to begin its first
/// request.
constexpr auto FreshConnection = std::chrono::milliseconds(100);
/// Of the files kept for the server itself, those that connections which have made room may still hold meanwhile.
/// Beyond them, one closes at once unless a request is on its way.
constexpr std::size_t LingeringFiles = ReservedFiles / 2;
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

/// A body held once, at its size: its room is taken before its first byte, at its length, or at the limit for a
/// chunked one. Of a body over the limit nothing is kept.
struct HeldBody {
    struct value_type {
        std::string text;
        std::size_t limit = 0;
        bool isOverLimit = false;
    };

    class reader {
    public:
        template <bool IsRequest, typename Fields>
        reader(http::header<IsRequest, Fields>& /*head*/, value_type& body) : body_(body) {}

        void init(const boost::optional<std::uint64_t>& length, beast::error_code& error) {
            error = {};
            body_.isOverLimit = length && *length > body_.limit;
            if (!body_.isOverLimit) body_.text.reserve(length ? static_cast<std::size_t>(*length) : body_.limit);
        }

        template <typename Buffers>
        std::size_t put(const Buffers& buffers, beast::error_code& error) {
            error = {};
            std::size_t size = 0;
            for (auto piece = asio::buffer_sequence_begin(buffers); piece != asio::buffer_sequence_end(buffers);
                 ++piece) {
                const asio::const_buffer bytes = *piece;
                size += bytes.size();
                if (body_.isOverLimit) continue;
                if (body_.text.size() + bytes.size() > body_.limit) {
                    body_.isOverLimit = true;
                    body_.text = std::string();
                    continue;
                }
                body_.text.append(static_cast<const char*>(bytes.data()), bytes.size());
            }
            return size;
        }

        void finish(beast::error_code& error) { error = {}; }

    private:
        value_type& body_;
    };
};

using RequestHead = http::request_header<>;

/// Whether a request's body can be read as its head says, or else the refusal that ends its connection. Of the
/// transfer codings only chunked is carried out, and only alone: under any other the server could not tell where the
/// body ends, or would hand on what it has not decoded, and a proxy in front that read it otherwise would let a request
/// of the client's making through as part of the body. A length beside a coding is refused too, rather than one of them
/// taken, since that is the disagreement such a request is made of; and HTTP/1.0 knows no codings.
std::optional<http::status> framingFault(const RequestHead& head) {
    std::vector<std::string_view> codings;
    bool hasCodings = false;
    const auto [first, last] = head.equal_range(http::field::transfer_encoding);
    for (auto field = first; field != last; ++field) {
        hasCodings = true;
        std::string_view rest(field->value().data(), field->value().size());
        while (!rest.empty()) {
            const std::size_t comma = std::min(rest.find(','), rest.size());
            std::string_view coding = rest.substr(0, comma);
            rest.remove_prefix(std::min(comma + 1, rest.size()));
            const std::size_t start = coding.find_first_not_of(" \t");
            if (start == std::string_view::npos) continue;
            coding = coding.substr(start, coding.find_last_not_of(" \t") + 1 - start);
            codings.push_back(coding);
        }
    }
    if (!hasCodings) return std::nullopt;
    const auto isChunked = [](std::string_view coding) {
        return beast::iequals(beast::string_view(coding.data(), coding.size()), "chunked");
    };
    if (codings.empty() || head.version() < 11 || head.count(http::field::content_length) > 0 ||
        !isChunked(codings.back()) || std::count_if(codings.begin(), codings.end(), isChunked) > 1) {
        return http::status::bad_request;
    }
    if (codings.size() > 1) return http::status::not_implemented;
    return std::nullopt;
}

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

    /// The handler under way finishes first, or a reply that waits for room goes unmade; the connections go with the
    /// network's queue and the handler's.
    ~State() {
        network_.stop();
        for (std::thread& thread : threads_) thread.join();
        memory_.clear();
        turns_.stop();
    }

    int port() const { return port_; }
    std::size_t memoryHeld() const { return memory_.held(); }

    std::size_t idleConnections() {
        const std::lock_guard lock(mutex_);
        return idle_.size();
    }

private:
    /// Connections that wait for a request, longest first.
    using IdleList = std::list<std::weak_ptr<Connection>>;
    /// The connections of an address, and those of them that wait for a request.
    struct Share {
        int count = 0;
        IdleList idle;
    };
    /// A waiting connection's places in the two lists.
    struct IdleEntries {
        IdleList::iterator ofAddress;
        IdleList::iterator ofAll;
    };

    /// A connection that has given up its place, and whether it may stay open a moment for a request to come.
    struct Eviction {
        std::shared_ptr<Connection> connection;
        bool mayLinger;
    };

    /// Whether a new connection is taken in; or, when it is not, how long it is to wait for room, if at all.
    struct Admission {
        bool isAdmitted = false;
        DeadlineClock::duration wait{};
    };

    void accept();
    void admitInTime(std::shared_ptr<Connection> connection);
    Admission admit(const std::shared_ptr<Connection>& connection);
    bool makeRoom(IdleList& idle, std::vector<Eviction>& evicted, DeadlineClock::duration* untilOld = nullptr);
    void stopIdling(Connection& connection);
    void leaveShare(Connection& connection);
    void leaveShareLocked(Connection& connection);
    void forget(Connection& connection);
    void becomeIdle(Connection& connection);
    void becomeBusy(Connection& connection);

    Handler handler_;
    HttpLimits limits_;
    std::size_t connectionLimit_;
    std::mutex mutex_;
    std::unordered_map<std::string, Share> shares_;
    /// Those of every address.
    IdleList idle_;
    /// The connections that hold a place, of every address.
    std::size_t placed_ = 0;
    /// The connections that count for the files: those that hold a place, and those that have given it up but still
    /// answer a request, wait a moment for one or drop what their client sends after the last reply.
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
        server_.memory_.releaseReply(replyHeld_);
        server_.forget(*this);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void awaitRequest() {
        parser_.emplace();
        parser_->header_limit(HeadLimit);
        parser_->body_limit(std::max(BodyReadLimit, server_.limits_.body));
        parser_->get().body().limit = server_.limits_.body;
        if (hasIncoming()) {
            // What came only once the reply was on its way may be a quick client's next request, sent on receipt.
            sentAhead_ = cameBeforeReply_ ? sentAhead_ + 1 : 0;
            sendsAhead_ = sendsAhead_ || sentAhead_ > PipelinedInTurn;
            return readHead();
        }
        sentAhead_ = 0;
        phase_ = Phase::AwaitingRequest;
        // Idle once its clock runs, busy once the next one does, as a test may look.
        closeAfter(server_.limits_.idle);
        server_.becomeIdle(*this);
        // The first bytes are read as they come, and the parser takes them from the buffer.
        socket_.async_read_some(buffer_.prepare(FirstRead),
                                [self = shared_from_this()](beast::error_code error, std::size_t size) {
                                    self->buffer_.commit(size);
                                    if (error) return self->close();
                                    self->readHead();
                                    self->server_.becomeBusy(*self);
                                });
    }

    /// From any thread: it has given up its place to a new connection. A request already on its way is still served,
    /// in a short time, and one already read is answered; then the connection closes. So, when `mayLinger`, is one
    /// that comes soon on a connection that has only just opened, since its client may not have had the time to send
    /// it.
    void evict(bool mayLinger) {
        asio::post(socket_.get_executor(), [self = shared_from_this(), mayLinger] {
            if (!self->socket_.is_open()) return;
            self->isEvicted_ = true;
            const DeadlineClock::duration requestTime = self->evictedRequestTime();
            switch (self->phase_) {
                case Phase::Answering: return;
                case Phase::ReadingRequest:
                    if (self->clock_.expiry() - DeadlineClock::now() > requestTime) self->closeAfter(requestTime);
                    return;
                case Phase::AwaitingRequest: break;
            }
            if (self->hasIncoming()) return self->closeAfter(requestTime);
            const DeadlineClock::duration age = DeadlineClock::now() - self->opened_;
            if (mayLinger && !self->hasAsked_ && age < FreshConnection) return self->closeAfter(FreshConnection - age);
            self->close();
        });
    }

private:
    friend class State;

    /// Where the connection is with its client: waiting for the first bytes of a request, reading one, or answering
    /// one until the reply is out.
    enum class Phase { AwaitingRequest, ReadingRequest, Answering };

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
        phase_ = Phase::ReadingRequest;
        closeAfter(isEvicted_ ? evictedRequestTime() : server_.limits_.wholeRequest);
        http::async_read_header(socket_, buffer_, *parser_,
                                [self = shared_from_this()](beast::error_code error, std::size_t) {
                                    self->version_ = self->parser_->get().version() == 10 ? 10 : 11;
                                    if (error) return self->refuseUnreadable(error);
                                    if (const std::optional<http::status> fault = self->framingFault()) {
                                        return self->refuse(*fault);
                                    }
                                    self->awaitRoom();
                                });
    }

    /// The parser must have taken the body's coding as the rule does.
    std::optional<http::status> framingFault() const {
        const RequestHead& head = parser_->get();
        if (const std::optional<http::status> fault = server::framingFault(head)) return fault;
        if (parser_->chunked() != (head.count(http::field::transfer_encoding) > 0)) return http::status::bad_request;
        return std::nullopt;
    }

    /// The room that the body will take: at most the limit, which a body over it is counted at, though none of it is
    /// kept, so that no more of them are read at once than of any other.
    std::size_t bodySize() const {
        if (parser_->chunked()) return server_.limits_.body;
        return static_cast<std::size_t>(
            std::min<std::uint64_t>(parser_->content_length().value_or(0), server_.limits_.body));
    }

    /// A large body is read once the budget has room for it. One over the limit is refused at once when the client
    /// waits to be asked for it.
    void awaitRoom() {
        if (parser_->content_length().value_or(0) > server_.limits_.body && isAskingToContinue()) {
            return refuse(http::status::payload_too_large);
        }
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
        send(busyReply());
    }

    void readBody() {
        // The parser reads what room there is in the buffer, and a large body would come a few kilobytes at a time.
        if (bodySize() > SmallBody) buffer_.reserve(BodyRead);
        if (isAskingToContinue()) return sendContinue();
        http::async_read(socket_, buffer_, *parser_, [self = shared_from_this()](beast::error_code error, std::size_t) {
            if (error) return self->refuseUnreadable(error);
            if (self->parser_->get().body().isOverLimit) return self->refuse(http::status::payload_too_large);
            self->serve();
        });
    }

    bool isAskingToContinue() const {
        return version_ == 11 && beast::iequals(parser_->get()[http::field::expect], "100-continue");
    }

    void sendContinue() {
        asio::async_write(socket_, asio::buffer(ContinueLine.data(), ContinueLine.size()),
                          [self = shared_from_this()](beast::error_code error, std::size_t) {
                              if (error) return self->close();
                              self->parser_->get().erase(http::field::expect);
                              self->readBody();
                          });
    }

    /// A request that is no HTTP gets a plain 400, and one whose body is beyond all reason a 413. One that broke off,
    /// ran out of time or would not end gets nothing.
    void refuseUnreadable(beast::error_code error) {
        if (error == http::error::body_limit) return refuse(http::status::payload_too_large);
        const bool isMalformed = error.category() == http::make_error_code(http::error::bad_method).category() &&
                                 error != http::error::end_of_stream && error != http::error::partial_message;
        if (!isMalformed) return close();
        refuse(http::status::bad_request);
    }

    /// Answers with the status alone, and closes: what the client sends next cannot be told from what it has not.
    void refuse(http::status status) {
        http::response<http::empty_body> refusal(status, version_);
        refusal.keep_alive(false);
        send(std::move(refusal));
    }

    http::response<http::string_body> busyReply() const {
        http::response<http::string_body> refusal(http::status::service_unavailable, version_);
        refusal.set(http::field::content_type, "text/plain");
        refusal.body() = BusyText;
        refusal.keep_alive(false);
        return refusal;
    }

    /// Hands the request to the handler's thread, in its turn; the reply comes back to this connection's strand. The
    /// reply waits for room in the budget, until the request's time is up.
    void serve() {
        const DeadlineClock::time_point deadline = clock_.expiry();
        clock_.cancel();
        phase_ = Phase::Answering;
        auto& message = parser_->get();
        HttpRequest request{text(message.method_string()), text(message.target()),
                            text(message[http::field::content_type])};
        request.isTooLarge = request.target.size() > server_.limits_.target;
        if (!request.isTooLarge) request.body = std::move(message.body().text);
        keepAlive_ = message.keep_alive();
        parser_.reset();
        if (buffer_.size() == 0) buffer_.shrink_to_fit();

        const std::size_t bodyHeld = std::exchange(held_, 0);
        const auto self = shared_from_this();
        server_.turns_.add(
            address_, sendsAhead_,
            [self, request = std::move(request), bodyHeld, deadline]() mutable {
                MemoryBudget& memory = self->server_.memory_;
                const bool hasRoom = memory.awaitRoomForReply([deadline] { return DeadlineClock::now() >= deadline; });
                HttpReply reply;
                if (!hasRoom) {
                    reply = {.status = 503, .type = "text/plain", .body = std::string(BusyText)};
                } else {
                    try {
                        reply = self->server_.handler_(std::move(request));
                    } catch (...) {
                        reply = {.status = 500};
                    }
                }
                request = {};
                memory.release(bodyHeld);
                // The reply is counted as it is made, so that the next waits for its room, and given back when it
                // cannot be passed on.
                const std::size_t replyHeld = reply.body.size();
                memory.holdReply(replyHeld);
                try {
                    asio::post(self->socket_.get_executor(), [self, reply = std::move(reply), replyHeld]() mutable {
                        self->replyHeld_ += replyHeld;
                        self->answer(std::move(reply));
                    });
                } catch (...) {
                    memory.releaseReply(replyHeld);
                    throw;
                }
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

    /// A connection that has made room closes once its reply is out.
    template <typename Body>
    void send(http::response<Body> message) {
        phase_ = Phase::Answering;
        message.keep_alive(keepAlive_ && !isEvicted_ && message.keep_alive());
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
                                   self->server_.memory_.releaseReply(std::exchange(self->replyHeld_, 0));
                                   // One that made room while its reply was on its way closes after it.
                                   if (!outgoing->message.keep_alive() || self->isEvicted_) {
                                       return self->closeAfterClient();
                                   }
                                   self->awaitRequest();
                               });
    }

    /// Closing with bytes unread would reset the connection, and the client would lose whatever of the reply is still
    /// on its way. So the server only says that it is done, and reads and drops what comes until the client closes,
    /// or for the idle time. Meanwhile the address may open others in its place.
    void closeAfterClient() {
        // Its place is free by the time the client hears of the end.
        server_.leaveShare(*this);
        beast::error_code ignored;
        socket_.shutdown(tcp::socket::shutdown_send, ignored);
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

    /// Its place is free at once, before the handlers that hold it let it go.
    void close() {
        server_.leaveShare(*this);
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
    std::optional<http::request_parser<HeldBody>> parser_;
    Phase phase_ = Phase::AwaitingRequest;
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
    /// What this connection holds of the budget for a body and for a reply, and its place while it waits for room.
    std::size_t held_ = 0;
    std::size_t replyHeld_ = 0;
    std::optional<std::uint64_t> memoryTicket_;
    const std::string address_;

    // The server's, under its mutex.
    bool holdsShare_ = false;
    bool isCounted_ = false;
    std::optional<IdleEntries> idleEntries_;
    /// While it waits for its first request, until when its client may still be about to send it.
    DeadlineClock::time_point newUntil_;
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
        if (unknown) return accept();
        socket.set_option(tcp::no_delay(true), unknown);
        admitInTime(std::make_shared<Connection>(*this, std::move(socket), std::move(address)));
    });
}

/// Takes the next connection once this one is taken in or refused. While it waits for a connection that is still new
/// to make room, the others wait to be accepted, in the order they came.
void HttpServer::State::admitInTime(std::shared_ptr<Connection> connection) {
    const Admission admission = admit(connection);
    if (admission.isAdmitted) connection->awaitRequest();
    if (admission.isAdmitted || admission.wait == DeadlineClock::duration::zero()) return accept();
    acceptPause_.expires_after(admission.wait);
    acceptPause_.async_wait([this, connection = std::move(connection)](beast::error_code paused) mutable {
        if (!paused) admitInTime(std::move(connection));
    });
}

/// Refused when the address has all the connections that it may and all of them are busy, or likewise the server.
/// Else the address's longest idle connection makes room if need be, and then the longest idle of any address if the
/// files run short, so that no crowd of idle connections, from one address or many, keeps a client out. Of the files,
/// the server's own are kept, but for a few that connections which have given up their place may hold meanwhile. A
/// connection of any address that is so new that its client may not have sent its request yet is left the time, and
/// the new one waits for it.
HttpServer::State::Admission HttpServer::State::admit(const std::shared_ptr<Connection>& connection) {
    std::vector<Eviction> evicted;
    Admission admission;
    {
        const std::lock_guard lock(mutex_);
        const std::string& address = connection->address_;
        const int most = limits_.connectionsPerAddress;
        // Making room may take the last share of an address, and its entry with it.
        if (shares_[address].count >= most) makeRoom(shares_[address].idle, evicted);
        bool& isAdmitted = admission.isAdmitted;
        isAdmitted = shares_[address].count < most;
        if (isAdmitted && placed_ >= connectionLimit_) isAdmitted = makeRoom(idle_, evicted, &admission.wait);
        // When those that linger or say their last hold the files kept for them, one closes at once.
        if (isAdmitted && connections_ >= connectionLimit_ + LingeringFiles) {
            isAdmitted = makeRoom(idle_, evicted, &admission.wait);
        }
        Share& share = shares_[address];
        if (isAdmitted) {
            ++share.count;
            ++placed_;
            ++connections_;
            connection->holdsShare_ = true;
            connection->isCounted_ = true;
        } else if (share.count == 0) {
            shares_.erase(address);
        }
    }
    for (const Eviction& eviction : evicted) eviction.connection->evict(eviction.mayLinger);
    return admission;
}

/// Under the lock: the longest idle connection of the list gives up its share, and its file too unless the files kept
/// for lingering have room for it. False when none waits; or, given `untilOld`, when the longest is still new, and
/// then how long it has yet to be.
bool HttpServer::State::makeRoom(IdleList& idle, std::vector<Eviction>& evicted, DeadlineClock::duration* untilOld) {
    for (const std::weak_ptr<Connection>& entry : idle) {
        // One that is going already leaves the list itself.
        std::shared_ptr<Connection> longest = entry.lock();
        if (!longest) continue;
        const DeadlineClock::time_point now = DeadlineClock::now();
        if (untilOld && longest->newUntil_ > now) {
            *untilOld = longest->newUntil_ - now;
            return false;
        }
        leaveShareLocked(*longest);
        const bool mayLinger = connections_ < connectionLimit_ + LingeringFiles;
        if (!mayLinger) {
            longest->isCounted_ = false;
            --connections_;
        }
        evicted.push_back({std::move(longest), mayLinger});
        return true;
    }
    return false;
}

void HttpServer::State::stopIdling(Connection& connection) {
    if (!connection.idleEntries_) return;
    const IdleEntries entries = *std::exchange(connection.idleEntries_, std::nullopt);
    shares_.find(connection.address_)->second.idle.erase(entries.ofAddress);
    idle_.erase(entries.ofAll);
}

/// Gives back the address's share of a connection.
void HttpServer::State::leaveShare(Connection& connection) {
    const std::lock_guard lock(mutex_);
    leaveShareLocked(connection);
}

void HttpServer::State::leaveShareLocked(Connection& connection) {
    if (!connection.holdsShare_) return;
    connection.holdsShare_ = false;
    --placed_;
    stopIdling(connection);
    const auto found = shares_.find(connection.address_);
    if (--found->second.count == 0) shares_.erase(found);
}

/// Also gives back the connection's file.
void HttpServer::State::forget(Connection& connection) {
    leaveShare(connection);
    const std::lock_guard lock(mutex_);
    if (connection.isCounted_) --connections_;
}

void HttpServer::State::becomeIdle(Connection& connection) {
    const std::lock_guard lock(mutex_);
    if (!connection.holdsShare_ || connection.idleEntries_) return;
    connection.newUntil_ = connection.hasAsked_ ? DeadlineClock::time_point() : connection.opened_ + FreshConnection;
    IdleList& ofAddress = shares_[connection.address_].idle;
    const std::weak_ptr<Connection> entry = connection.weak_from_this();
    connection.idleEntries_ = IdleEntries{ofAddress.insert(ofAddress.end(), entry), idle_.insert(idle_.end(), entry)};
}

void HttpServer::State::becomeBusy(Connection& connection) {
    const std::lock_guard lock(mutex_);
    stopIdling(connection);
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
