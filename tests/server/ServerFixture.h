// A real server on a free port, with a clock that the test sets.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "server/GameServer.h"
#include "tests/server/GameClient.h"
#include "tests/support/TemporaryFolder.h"

namespace server::test {

using std::to_string;

// In seconds, like the clock.
constexpr int Day = 24 * 60 * 60;
/// 2024-02-10 12:00 in Shanghai, when a boss round begins.
constexpr std::int64_t Noon = 1'707'537'600;

// The zone belongs to the whole process, and the server runs inside it, so it sees the change too.
inline void setTimeZone(const char* zone) {
    setenv("TZ", zone, 1);
    tzset();
}

// Each test gets its own folder, clock and server. Requests go through HTTP, while select looks
// into the database file behind the server's back.
class ServerFixture : public testing::Test {
protected:
    ServerFixture() {
        // Undoes a zone that an earlier test in the same process may have set.
        setTimeZone("Asia/Shanghai");
        restart();
    }

    void restart() {
        // The old server must be gone before the new one starts on the same folder. Data stays,
        // and changes to options_ take effect here. If the start throws, server_ is left empty.
        server_.reset();
        server_.emplace(options_);
    }

    Reply post(const std::string& action, const Pairs& values = {}) const {
        return Reply(postTo(server_->port(), action, joined(values)));
    }
    Reply postSigned(const std::string& action, const Pairs& values) const {
        return post(action, withSignature(values));
    }

    Reply logIn(const std::string& id) const { return post("loginAction", {{"userId", id}, {"playerLevel", "1"}}); }
    /// Gives the id as it is sent.
    std::string newPlayer() const { return to_string(logIn("-1").integer("/userId")); }

    Reply rename(const std::string& id, const std::string& name, int icon = 0) const {
        // joined escapes nothing, so a name with "&" or "=" would break the body unless encoded
        // first.
        return post("setUserNameAndIconAgainAction",
                    {{"userId", id}, {"name", percentEncoded(name)}, {"iconId", to_string(icon)}});
    }
    Reply mailOf(const std::string& id) const { return post("getUserMailListAction", {{"userId", id}}); }
    int prestigeOf(const std::string& id) const {
        return post("getUserManaTopListAction", {{"userId", id}}).integer("/userJson/mana");
    }

    /// The cells of a query's result, each followed by "|": for what no request reads back.
    std::string select(const std::string& sql) const {
        sqlite3* database = nullptr;
        sqlite3_open((folder_ / "server.db").c_str(), &database);
        std::string cells;
        const auto addRow = [](void* text, int count, char** row, char**) {
            // NULL adds an empty cell, so one row of 4 and NULL gives "4||".
            for (int i = 0; i < count; ++i) static_cast<std::string*>(text)->append(row[i] ? row[i] : "").append("|");
            return 0;
        };
        EXPECT_EQ(sqlite3_exec(database, sql.c_str(), addRow, &cells, nullptr), SQLITE_OK) << sqlite3_errmsg(database);
        sqlite3_close(database);
        return cells;
    }

    // The order of these members matters: options_ takes the folder's path, and server_ comes last
    // so that it is destroyed first, while its clock and folder still exist.
    TemporaryFolder folder_;
    // Atomic because the test may set it while the server reads it from another thread.
    std::atomic<std::int64_t> now_ = Noon;
    Options options_{.dataDir = folder_.path(), .signSalt = Salt, .clock = [this] { return now_.load(); }, .seed = 1};
    std::optional<GameServer> server_;
};

}  // namespace server::test
