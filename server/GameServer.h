// The game server, as the desktop host, the tests and the standalone program see it. docs/server.md has the protocol.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace server {

/// A request as it arrived.
struct Request {
    /// Such as "/zv/ajax/loginAction.ajax".
    std::string path;
    /// The name=value pairs, undecoded: the body, or else the URL's query.
    std::string values;
    /// The values came in the URL, as they do on a retry.
    bool isInUrl = false;
};

/// What a test has the server do in place of answering a request properly.
struct Fault {
    enum class Kind {
        Refuse,     ///< Answers with a refusal whose message is `text`.
        Answer,     ///< Answers with `text` as the whole body.
        Drop,       ///< Breaks the connection, and does not carry the request out.
        LoseReply,  ///< Carries the request out, then breaks the connection.
    };
    Kind kind = Kind::Drop;
    std::string text;
};

struct Options {
    /// Holds the database "server.db" and the folder "updates". It is created if need be.
    std::filesystem::path dataDir;
    std::string bindAddress = "127.0.0.1";
    /// 0 takes a free port.
    int port = 0;
    /// Empty stands for `loadSignSalt(dataDir)`.
    std::string signSalt;
    /// Seconds since 1970; the machine's clock when empty. Called on the server's threads.
    std::function<std::int64_t()> clock;
    /// Makes account ids, suggested names and arena matches repeatable. It has no part in any secret.
    std::optional<std::uint32_t> seed;
    /// What requests may hold in memory together, in bytes; 0 takes a share of the machine's memory.
    std::size_t memoryBudget = 0;
    /// Sees every request first, on the server's threads, and may replace its answer.
    std::function<std::optional<Fault>(const Request&)> interceptor;
};

/// Serves from its construction to its destruction, on threads of its own.
class GameServer {
public:
    /// Throws std::runtime_error when the database cannot be opened or the port is taken.
    explicit GameServer(Options options);
    /// Finishes the requests under way.
    ~GameServer();

    int port() const;
    /// The base address, with no slash at its end.
    std::string url() const;

private:
    class Listener;
    std::unique_ptr<Listener> listener_;
};

/// The salt that game and server sign with: TENZARI_SIGN_SALT when that is set, and else the file "sign-salt" in the
/// folder, which is made on first use for its owner's eyes only. Throws std::runtime_error.
std::string loadSignSalt(const std::filesystem::path& dataDir);

}  // namespace server
