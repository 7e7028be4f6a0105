#include "tests/server/Crowd.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <mutex>
#include <optional>
#include <random>
#include <string_view>

namespace server::test {
namespace {

using Clock = std::chrono::steady_clock;

/// A request that would be answered, if it were ever finished.
constexpr std::string_view SlowHead =
    "POST /zv/ajax/getCurrentTimeAction.ajax HTTP/1.1\r\nHost: 127.0.0.1\r\n"
    "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 1000000\r\n\r\n";
constexpr auto Tick = std::chrono::milliseconds(20);

/// The loopback address so many after the first, skipping those that end in 0 or 255.
std::string sourceOf(const std::string& first, int group) {
    in_addr address{};
    inet_pton(AF_INET, first.c_str(), &address);
    std::uint32_t host = ntohl(address.s_addr);
    for (int i = 0; i < group; ++i) {
        do ++host;
        while ((host & 0xff) == 0 || (host & 0xff) == 0xff);
    }
    address.s_addr = htonl(host);
    std::array<char, INET_ADDRSTRLEN> text{};
    return inet_ntop(AF_INET, &address, text.data(), text.size());
}

/// The players' usual requests, as the game sends them, many times over; or the one action, for every player.
std::string pipelineText(const std::string& action) {
    std::string text;
    for (int i = 0; i < 64; ++i) {
        const std::string player = "userId=" + std::to_string(1 + i * 37 % 100);
        const std::string bodies[] = {"", player + "&userLevel=5&userBattleNum=" + std::to_string(100 + i), player,
                                      player};
        const char* actions[] = {"getCurrentTimeAction", "zv/saveUserInfoAction", "zv/getUserBattleNumTopListAction",
                                 "getUserMailListAction"};
        const std::string& body = action.empty() ? bodies[i % 4] : player;
        text += "POST /zv/ajax/" + (action.empty() ? std::string(actions[i % 4]) : action) +
                ".ajax HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                "Content-Length: " +
                std::to_string(body.size()) + "\r\n\r\n" + body;
    }
    return text;
}

/// What has come, without waiting. False once the peer has closed.
bool drain(int socket, std::string* received) {
    std::array<char, 4096> bytes{};
    while (true) {
        const ssize_t size = recv(socket, bytes.data(), bytes.size(), MSG_DONTWAIT);
        if (size == 0) return false;
        if (size < 0) return errno == EAGAIN || errno == EINTR;
        if (received) received->append(bytes.data(), static_cast<std::size_t>(size));
    }
}

/// A player's connection, kept from one request to the next, which reads each reply as soon as it comes.
class KeptConnection {
public:
    explicit KeptConnection(int port) : port_(port) {}
    ~KeptConnection() { reset(); }
    KeptConnection(const KeptConnection&) = delete;
    KeptConnection& operator=(const KeptConnection&) = delete;

    bool isServed(const std::string& action, const std::string& body, std::chrono::seconds patience) {
        if (socket_ < 0) socket_ = connectFrom("127.0.0.1", port_);
        if (socket_ < 0) return false;
        const std::string request = "POST /zv/ajax/" + action +
                                    ".ajax HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                    "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                                    std::to_string(body.size()) + "\r\n\r\n" + body;
        std::string reply;
        const bool isWhole =
            send(socket_, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size()) &&
            readReply(Clock::now() + patience, reply);
        if (!isWhole || reply.find("\r\nConnection: close\r\n") != std::string::npos) reset();
        return isWhole && reply.starts_with("HTTP/1.1 200") && reply.find(R"("status":1000)") != std::string::npos;
    }

private:
    /// Until the head and as much of the body as it announces have come.
    bool readReply(Clock::time_point end, std::string& reply) const {
        constexpr std::string_view Length = "\r\nContent-Length: ";
        std::size_t whole = std::string::npos;
        std::array<char, 16 << 10> bytes{};
        while (reply.size() < whole) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
            pollfd watched{.fd = socket_, .events = POLLIN};
            if (left.count() <= 0 || poll(&watched, 1, static_cast<int>(left.count())) <= 0) return false;
            const ssize_t size = recv(socket_, bytes.data(), bytes.size(), 0);
            if (size <= 0) return false;
            reply.append(bytes.data(), static_cast<std::size_t>(size));
            const std::size_t headEnd = reply.find("\r\n\r\n");
            if (whole != std::string::npos || headEnd == std::string::npos) continue;
            const std::size_t length = reply.find(Length);
            if (length > headEnd) return false;
            whole = headEnd + 4 + std::stoul(reply.substr(length + Length.size()));
        }
        return true;
    }

    void reset() {
        if (socket_ >= 0) close(socket_);
        socket_ = -1;
    }

    int port_;
    int socket_ = -1;
};

}  // namespace

bool isServed(int port, const std::string& action, const std::string& body, std::chrono::seconds patience) {
    httplib::Client client("127.0.0.1", port);
    client.set_connection_timeout(patience);
    client.set_read_timeout(patience);
    client.set_write_timeout(patience);
    const auto result = client.Post("/zv/ajax/" + action + ".ajax", body, "application/x-www-form-urlencoded");
    return result && result->status == 200 && result->body.find(R"("status":1000)") != std::string::npos;
}

PlayFigures play(int port, int accounts, std::chrono::milliseconds time, int players, std::chrono::seconds patience,
                 Connections connections) {
    std::mutex mutex;
    std::vector<double> times;
    PlayFigures figures;
    const Clock::time_point start = Clock::now();
    std::vector<std::thread> threads;
    for (int i = 0; i < players; ++i) {
        threads.emplace_back([&, i] {
            std::mt19937 random(static_cast<std::uint32_t>(i));
            std::optional<KeptConnection> kept;
            if (connections == Connections::Kept) kept.emplace(port);
            const auto served = [&](const std::string& action, const std::string& body) {
                return kept ? kept->isServed(action, body, patience) : isServed(port, action, body, patience);
            };
            std::vector<double> mine;
            int unanswered = 0;
            for (int turn = 0; Clock::now() - start < time; ++turn) {
                const std::string player = "userId=" + std::to_string(1 + random() % accounts);
                const Clock::time_point sent = Clock::now();
                bool isAnswered = false;
                switch (turn % 4) {
                    case 0: isAnswered = served("getCurrentTimeAction", ""); break;
                    case 1:
                        isAnswered =
                            served("zv/saveUserInfoAction", player + "&userLevel=" + std::to_string(1 + random() % 60) +
                                                                "&userBattleNum=" + std::to_string(random() % 100'000));
                        break;
                    case 2: isAnswered = served("zv/getUserBattleNumTopListAction", player); break;
                    default: isAnswered = served("getUserMailListAction", player);
                }
                const double seconds = std::chrono::duration<double>(Clock::now() - sent).count();
                if (isAnswered && seconds <= static_cast<double>(patience.count())) {
                    mine.push_back(seconds);
                } else {
                    ++unanswered;
                }
            }
            const std::lock_guard lock(mutex);
            times.insert(times.end(), mine.begin(), mine.end());
            figures.unanswered += unanswered;
        });
    }
    for (std::thread& thread : threads) thread.join();
    figures.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    figures.requests = static_cast<int>(times.size()) + figures.unanswered;
    std::sort(times.begin(), times.end());
    if (!times.empty()) {
        figures.medianTime = times[times.size() / 2];
        figures.slowestPercentTime = times[std::min(times.size() - 1, times.size() * 99 / 100)];
        figures.slowestTime = times.back();
    }
    return figures;
}

int connectFrom(const std::string& source, int port) {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0) return -1;
    const int yes = 1;
    setsockopt(socket, IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &yes, sizeof yes);
    // A connect gives up after the send timeout.
    const timeval second{1, 0};
    setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &second, sizeof second);
    sockaddr_in address{.sin_family = AF_INET};
    inet_pton(AF_INET, source.c_str(), &address.sin_addr);
    bool isConnected = bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    isConnected = isConnected && connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (isConnected) return socket;
    close(socket);
    return -1;
}

bool closesWithin(int socket, std::chrono::milliseconds time, std::string* received) {
    const Clock::time_point end = Clock::now() + time;
    for (Clock::time_point now = Clock::now(); now < end; now = Clock::now()) {
        pollfd watched{.fd = socket, .events = POLLIN};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now);
        if (poll(&watched, 1, static_cast<int>(left.count()) + 1) > 0 && !drain(socket, received)) return true;
    }
    return false;
}

Crowd::Crowd(int port, CrowdSize size) : port_(port), size_(std::move(size)) {
    const int total = size_.trickling + size_.idle + size_.uploading + size_.pipelining;
    members_.resize(static_cast<std::size_t>(total));
    for (int i = 0; i < total; ++i) {
        Member& member = members_[static_cast<std::size_t>(i)];
        member.kind = i < size_.trickling                                  ? Kind::Trickling
                      : i < size_.trickling + size_.idle                   ? Kind::Idle
                      : i < size_.trickling + size_.idle + size_.uploading ? Kind::Uploading
                                                                           : Kind::Pipelining;
        member.source = sourceOf(size_.firstSource, i / size_.perAddress);
    }
    uploadHead_ =
        "POST /zv/ajax/userback/autoSaveAction.ajax HTTP/1.1\r\nHost: 127.0.0.1\r\n"
        "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
        std::to_string(size_.uploaded) + "\r\n\r\n";
    if (size_.pipelining > 0) pipeline_ = pipelineText(size_.pipelinedAction);
    thread_ = std::thread([this] { run(); });
}

Crowd::~Crowd() {
    isEnding_ = true;
    thread_.join();
    for (const Member& member : members_) {
        if (member.socket >= 0) close(member.socket);
    }
}

bool Crowd::awaitOpen(std::chrono::milliseconds time) const {
    const Clock::time_point end = Clock::now() + time;
    while (opened_ < static_cast<int>(members_.size())) {
        if (Clock::now() > end) return false;
        std::this_thread::sleep_for(Tick);
    }
    return true;
}

void Crowd::open(Member& member) {
    member.socket = connectFrom(member.source, port_);
    member.sent = 0;
    // The bytes of the trickling connections are spread over the interval.
    const auto spread = size_.betweenBytes * static_cast<int>(&member - members_.data()) / (size_.trickling + 1);
    member.nextByte = Clock::now() + spread % size_.betweenBytes;
    if (member.socket >= 0) fcntl(member.socket, F_SETFL, O_NONBLOCK);
    if (member.socket >= 0 && member.kind == Kind::Uploading) {
        // A crowd elsewhere would hold what it has yet to send in its own machine's memory, not in the server's.
        constexpr int SendBuffer = 128 << 10;
        setsockopt(member.socket, SOL_SOCKET, SO_SNDBUF, &SendBuffer, sizeof SendBuffer);
    }
    sendMore(member);
    ++opened_;
}

void Crowd::run() {
    for (Member& member : members_) {
        if (isEnding_) return;
        open(member);
    }
    std::vector<pollfd> watched;
    while (!isEnding_) {
        watched.clear();
        for (const Member& member : members_) {
            const bool sends =
                member.kind == Kind::Pipelining ||
                (member.kind == Kind::Uploading && member.sent + 1 < uploadHead_.size() + size_.uploaded);
            watched.push_back({.fd = member.socket, .events = static_cast<short>(POLLIN | (sends ? POLLOUT : 0))});
        }
        poll(watched.data(), watched.size(), static_cast<int>(Tick.count()));
        const Clock::time_point now = Clock::now();
        for (std::size_t i = 0; i < members_.size() && !isEnding_; ++i) {
            Member& member = members_[i];
            std::string received;
            const bool isOpen = member.socket >= 0 && (!(watched[i].revents & (POLLIN | POLLHUP | POLLERR)) ||
                                                       drain(member.socket, &received));
            if (!received.empty()) ++replies_;
            if (member.kind == Kind::Pipelining) pipelinedReplies_ += received.size();
            if (!isOpen) {
                if (member.socket >= 0) {
                    close(member.socket);
                    ++closed_;
                }
                open(member);
                continue;
            }
            if (watched[i].revents & POLLOUT) sendMore(member);
            if (member.kind != Kind::Trickling || now < member.nextByte) continue;
            const char byte = member.sent < SlowHead.size() ? SlowHead[member.sent] : 'x';
            if (send(member.socket, &byte, 1, MSG_NOSIGNAL | MSG_DONTWAIT) == 1) ++member.sent;
            member.nextByte += size_.betweenBytes;
        }
    }
}

/// As much as the connection takes now, for those that send more than a byte at a time.
void Crowd::sendMore(Member& member) {
    constexpr std::size_t Most = 256 << 10;
    static const std::string Zeros(Most, 'A');
    if (member.socket < 0) return;
    while (member.kind == Kind::Uploading) {
        const std::size_t total = uploadHead_.size() + size_.uploaded - 1;
        if (member.sent >= total) return;
        const bool isHead = member.sent < uploadHead_.size();
        const char* bytes = isHead ? uploadHead_.data() + member.sent : Zeros.data();
        const std::size_t size = isHead ? uploadHead_.size() - member.sent : std::min(Most, total - member.sent);
        const ssize_t sent = send(member.socket, bytes, size, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent <= 0) return;
        member.sent += static_cast<std::size_t>(sent);
    }
    while (member.kind == Kind::Pipelining) {
        const std::size_t at = member.sent % pipeline_.size();
        const ssize_t sent =
            send(member.socket, pipeline_.data() + at, pipeline_.size() - at, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent <= 0) return;
        member.sent += static_cast<std::size_t>(sent);
    }
}

}  // namespace server::test
