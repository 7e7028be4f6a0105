// The server's common requests beside an empty handler, over loopback with a connection each, as the game sends them.
// Compare the rows of a single run. A connection costs more than most requests, so the rankings are also measured
// without one, as the server's own work.

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <map>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>

#include "server/Dispatcher.h"
#include "server/GameServer.h"
#include "server/core/HttpServer.h"
#include "tests/support/TemporaryFolder.h"

namespace {

// Throws, so that a refused request stops the run and is not timed as a quick success. The match
// is on exact text: a space after the colon would count as a failure.
void check(const std::string& action, const std::string& reply) {
    if (reply.find(R"("status":1000)") == std::string::npos) throw std::runtime_error(action + " failed");
}

// Builds a client per call, so each request pays for its own connection. When no reply arrives the
// result is empty, and the empty body then fails the check under the action's name.
void post(int port, const std::string& action, const std::string& body) {
    httplib::Client client("127.0.0.1", port);
    client.set_tcp_nodelay(true);
    const auto result = client.Post("/zv/ajax/" + action + ".ajax", body, "application/x-www-form-urlencoded");
    check(action, result ? result->body : "");
}

enum class Way { OverHttp, Direct };

/// A server with accounts numbered from 1, reached over HTTP or by calling its dispatcher.
class World {
public:
    // Fills one of the two optionals, and send() goes by which one holds a value. Each account
    // then logs in and saves a summary, so that a level and a battle count exist for it before
    // anything is timed.
    World(int accounts, Way way) : accounts_(accounts) {
        if (way == Way::OverHttp) {
            server_.emplace(options_);
        } else {
            dispatcher_.emplace(options_);
        }
        for (int id = 1; id <= accounts; ++id) {
            const std::string player = "userId=" + std::to_string(id);
            send("loginAction", player);
            sendSummary(player);
        }
    }

    // Keeps each world until the process ends, as the library may call a benchmark function
    // several times while it settles the number of iterations. try_emplace builds a World only for
    // a new key. requestMix and ranking share the one with 10'000 accounts, so scores moved by the
    // first are seen by the second.
    static World& withAccounts(std::int64_t accounts, Way way = Way::OverHttp) {
        static std::map<std::pair<std::int64_t, Way>, World> worlds;
        return worlds.try_emplace({accounts, way}, static_cast<int>(accounts), way).first->second;
    }

    // With 100 accounts the remainder is 0 to 99 and the id 1 to 100, the same range that the
    // constructor logged in.
    std::string anyPlayer() { return "userId=" + std::to_string(1 + random_() % accounts_); }
    void send(const std::string& action, const std::string& body) {
        if (server_) return post(server_->port(), action, body);
        check(action, dispatcher_->reply({"/zv/ajax/" + action + ".ajax", body}));
    }

    /// Both scores move every time, which is the dearest case.
    void sendSummary(const std::string& player) {
        send("zv/saveUserInfoAction", player + "&userLevel=" + std::to_string(1 + random_() % 60) +
                                          "&userBattleNum=" + std::to_string(random_() % 100'000));
    }

private:
    int accounts_;
    // The fixed seed gives the same sequence of players and scores in each run.
    std::mt19937 random_{1};
    TemporaryFolder folder_;
    // Reads folder_, which must therefore be declared first. The server and the dispatcher come
    // after both and so are destroyed before the folder is. The clock stands still, so the server
    // is given the same time however long a run takes.
    server::Options options_{.dataDir = folder_.path(), .signSalt = "benchmark", .clock = [] { return 1'707'537'600; }};
    std::optional<server::GameServer> server_;
    std::optional<server::Dispatcher> dispatcher_;
};

void emptyHandler(benchmark::State& state) {
    // Port 0 lets the system pick a free port, which port() then tells. The body holds the text
    // that check() looks for.
    const server::HttpServer server("127.0.0.1", 0, [](const server::HttpRequest&) {
        return server::HttpReply{.type = "application/json", .body = R"({"status":1000})"};
    });
    for ([[maybe_unused]] auto step : state) post(server.port(), "empty", "userId=1");
}

void requestMix(benchmark::State& state) {
    // Fetched before the loop, so that filling a new world is not timed.
    World& world = World::withAccounts(state.range(0));
    int turn = 0;
    for ([[maybe_unused]] auto step : state) {
        // Four kinds of request take equal turns, so the row shows their mean and not the cost of
        // one kind.
        switch (turn++ % 4) {
            case 0: world.send("getCurrentTimeAction", ""); break;
            case 1: world.sendSummary(world.anyPlayer()); break;
            case 2: world.send("zv/getUserBattleNumTopListAction", world.anyPlayer()); break;
            default: world.send("getUserMailListAction", world.anyPlayer());
        }
    }
}

void ranking(benchmark::State& state) {
    World& world = World::withAccounts(state.range(0));
    for ([[maybe_unused]] auto step : state) world.send("zv/getUserBattleNumTopListAction", world.anyPlayer());
}

void rankingWithoutHttp(benchmark::State& state) {
    // The way is part of the key, so this world is not the one that ranking uses, even at the same
    // number of accounts.
    World& world = World::withAccounts(state.range(0), Way::Direct);
    for ([[maybe_unused]] auto step : state) world.send("zv/getUserBattleNumTopListAction", world.anyPlayer());
}

/// What every test of the game pays.
void startAndStop(benchmark::State& state) {
    for ([[maybe_unused]] auto step : state) {
        // Made and removed within the iteration, so its cost is in the figure too. It is declared
        // before the server in order to outlive it.
        const TemporaryFolder folder;
        const server::GameServer server({.dataDir = folder.path(), .signSalt = "benchmark"});
    }
}

// Wall time is what counts here: the calling thread mostly waits while the server answers on
// another, and its own CPU time would leave that work out.
BENCHMARK(emptyHandler)->UseRealTime();
BENCHMARK(requestMix)->Arg(10'000)->UseRealTime();
BENCHMARK(ranking)->Arg(100)->Arg(10'000)->UseRealTime();
BENCHMARK(rankingWithoutHttp)->Arg(100)->Arg(10'000)->UseRealTime();
BENCHMARK(startAndStop)->UseRealTime();

}  // namespace
