/*
 * Drives a running server over HTTP and raw sockets to check the rules common to its requests:
 * signatures, malformed values, size limits, rollback, update files, planted faults, startup and
 * the salt. Most tests send through the fixture and then look at the database directly, since a
 * refusal must also leave no trace there. Tests that change options, files or the schema do so on
 * the fixture's own folder, and call restart where the server has to read its options again.
 */
#include <gmock/gmock.h>
#include <httplib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "tests/server/Crowd.h"
#include "tests/server/ServerFixture.h"

namespace server::test {
namespace {

namespace fs = std::filesystem;

class ProtocolTest : public ServerFixture {
protected:
    // Strings together the cells of every table, so that two snapshots can be compared for any
    // change. The table names arrive as one text separated by "|", which getline splits again.
    // Tables without rows add nothing, so a database without data gives an empty string.
    std::string wholeDatabase() const {
        std::string cells;
        std::istringstream tables(select("SELECT name FROM sqlite_master WHERE type = 'table'"));
        for (std::string table; std::getline(tables, table, '|');) cells += select("SELECT * FROM " + table);
        return cells;
    }
};

TEST_F(ProtocolTest, TellsTheTimeAsTextsInTheMachinesZone) {
    // This is 01:00 on the tenth in Shanghai but 17:00 on the ninth in UTC, so a date taken in UTC
    // would read 20240209. The day began at Noon minus 12 hours.
    now_ = Noon - 11 * 3600;  // Still the ninth in Greenwich.
    Reply time = post("getCurrentTimeAction");
    EXPECT_EQ(time.text("/currentDate"), "20240210");
    EXPECT_EQ(time.text("/currentDate0timeSec"), to_string(Noon - 12 * 3600));
    EXPECT_EQ(time.text("/currentSecond"), to_string(now_));

    setTimeZone("America/New_York");
    now_ = 1'710'086'400;  // Noon of a day that lost an hour in the night.
    time = post("getCurrentTimeAction");
    // Clocks skipped from 2:00 to 3:00 that night, so midnight lies 11 real hours before noon;
    // subtracting the hour of the day would miss it.
    EXPECT_EQ(time.text("/currentDate0timeSec"), to_string(now_ - 11 * 3600));
}

TEST_F(ProtocolTest, ARetryCarriesItsValuesInTheUrl) {
    // The body stays empty and all values travel in the query. The save itself ends in "=", so a
    // pair must be split at its first "=" only.
    const std::string query = "?" + joined(withSignature({{"userId", newPlayer()}, {"userSave", "-_8="}}));
    EXPECT_TRUE(Reply(postTo(server_->port(), "userback/autoSaveAction", "", query)).succeeded());
    EXPECT_EQ(select("SELECT content FROM saves"), "-_8=|");
}

// For each request, shows that a wrong salt, a changed value or a left-out value is refused
// without touching the database, and that the untouched request then succeeds. That last step
// keeps a request that is refused for some other reason from passing unnoticed.
TEST_F(ProtocolTest, EverySignatureCoversEachOfItsValues) {
    const std::string id = newPlayer();
    const std::string code =
        postSigned("userback/saveAndGetBackCodeAction", {{"userId", id}, {"productId", "0"}, {"userSave", "AAAA"}})
            .text("/backCode");
    now_ += 60;
    // The fight starts before the list is built, because saving its result needs the seq and
    // beginTimeStr of this reply.
    const Reply fight = postSigned("boss/startBossVsAction", {{"userId", id}, {"isPaidCd", "0"}});
    // The order matters: each sound request really runs and changes what the next one meets. The
    // box gift stands last because the clock moves on 15 minutes for it.
    const std::pair<const char*, Pairs> requests[] = {
        {"userback/autoSaveAction", {{"userId", id}, {"userSave", "AAAA"}}},
        {"userback/saveAndGetBackCodeAction", {{"userId", id}, {"productId", "0"}, {"userSave", "AAAA"}}},
        {"userback/isLocalLockByBackCodeAction", {{"productId", "0"}, {"backCode", code}}},
        {"userback/readWjUserBackAction", {{"userId", "-1"}, {"productId", ""}, {"backCode", code}}},
        {"userback/isReadWjUserBackSuccessAction", {{"userId", "0"}, {"productId", "0"}, {"backCode", code}}},
        {"userback/autoSaveLogAction", {{"userId", id}, {"userLogSave", "AAAA"}}},
        {"giveSignGiftAction", {{"userId", id}}},
        {"giveBuSignGiftAction", {{"userId", id}}},
        {"setMailDeleteAction", {{"mailId", to_string(mailOf(id).integer("/sysMailListJson/0/id"))}}},
        {"boss/showBossHomeInfoAction", {{"userId", id}}},
        {"boss/startBossVsAction", {{"userId", id}, {"isPaidCd", "1"}}},
        {"boss/saveBossVsResultAction",
         {{"userId", id},
          {"bossKill", "5"},
          {"seq", fight.text("/seq")},
          {"beginTimeStr", fight.text("/beginTimeStr")}}},
        {"boss/giveBossBoxGiftAction", {{"userId", id}}},
    };
    for (const auto& [action, values] : requests) {
        SCOPED_TRACE(action);
        if (action == std::string("boss/giveBossBoxGiftAction")) now_ += 15 * 60;
        // Taken anew for each request, since the sound one before it may have written rows.
        const std::string before = wholeDatabase();
        const Pairs sound = withSignature(values);
        EXPECT_TRUE(post(action, withSignature(values, "othersalt")).refused());
        // The loop runs over the signed pairs, so createTime and sign are forged and left out in
        // their turn as well.
        for (std::size_t i = 0; i < sound.size(); ++i) {
            Pairs forged = sound;
            // "5" becomes "50", and the signature grows to 33 digits. The refusal must speak of
            // the signature, which shows that this check caught it.
            forged[i].second += "0";
            EXPECT_THAT(post(action, forged).message(), testing::HasSubstr("签名")) << forged[i].first;
            // Without the pair the request may be refused on other grounds, so the wording is not
            // checked.
            forged.erase(forged.begin() + static_cast<std::ptrdiff_t>(i));
            EXPECT_TRUE(post(action, forged).refused()) << sound[i].first;
        }
        EXPECT_EQ(wholeDatabase(), before);
        EXPECT_TRUE(post(action, sound).succeeded());
    }
}

TEST_F(ProtocolTest, BadValuesAreRefusedAndChangeNothing) {
    const std::string id = newPlayer();
    const std::string before = wholeDatabase();
    // Signs the text as given, so a refusal of an empty or cut-off save is not owed to a careless
    // signature.
    const auto save = [&](const std::string& text) {
        return joined(withSignature({{"userId", id}, {"userSave", text}}));
    };
    // Bodies are written out by hand so that they can be malformed. 2147483648 is one above the
    // largest 32-bit int, "a%4" ends inside an escape, and "AAA" is one character short of a
    // base64 group of four.
    const std::pair<const char*, std::string> requests[] = {
        {"noSuchAction", ""},
        {"loginAction", ""},
        {"loginAction", "userId="},
        {"loginAction", "xuserId=1&userIdx=1"},
        {"loginAction", "userId=1 OR 1=1"},
        {"loginAction", "userId=2147483648"},
        {"getSignGiftListAction", "userId=12345"},
        {"setUserNameAndIconAgainAction", "userId=" + id + "&iconId=0&name=a%4"},
        {"setUserNameAndIconAgainAction", "userId=" + id + "&iconId=0&name=a%zz"},
        {"setUserNameAndIconAgainAction", "userId=" + id + "&iconId=-1&name=a"},
        {"setUserNameAndIconAgainAction", "userId=" + id + "&iconId=99&name=a"},
        {"userback/autoSaveAction", save("")},
        {"userback/autoSaveAction", save("AAA")},
        {"userback/autoSaveAction", save("AA+/")},
    };
    for (const auto& [action, body] : requests) {
        EXPECT_TRUE(Reply(postTo(server_->port(), action, body)).refused()) << action << " " << body.substr(0, 60);
    }
    // An address of over 9,000 characters must still be answered with status 200 and an envelope,
    // for postTo turns other statuses into an empty text, which fails the test.
    EXPECT_TRUE(Reply(postTo(server_->port(), "loginAction", "", "?userId=1&ip=" + std::string(9000, '1'))).refused());
    EXPECT_EQ(wholeDatabase(), before);
}

TEST_F(ProtocolTest, ABodyIsTakenUpToFourMebibytesAndRefusedBeyond) {
    constexpr std::size_t Limit = 4 << 20;
    const std::string id = newPlayer();
    std::string body = joined(withSignature({{"userId", id}, {"userSave", std::string(Limit / 2, 'A')}}));
    // A value that no request knows fills it to the byte.
    body += "&filler=";
    // The save takes 2,097,152 bytes, and the filler brings the body to exactly 4,194,304. It is
    // added after signing, so the signature does not cover it.
    body.resize(Limit, 'x');
    EXPECT_TRUE(Reply(postTo(server_->port(), "userback/autoSaveAction", body)).succeeded());

    // One byte more is refused once it has come, or at once when the client waits to be asked for it.
    const std::string head =
        "POST /zv/ajax/userback/autoSaveAction.ajax HTTP/1.1\r\nHost: a\r\nContent-Length: " + to_string(Limit + 1) +
        "\r\n";
    // The first request sends the whole oversized body, the second only its head, and both must
    // end in 413 and a closed connection.
    for (const std::string& request : {head + "\r\n" + body + "x", head + "Expect: 100-continue\r\n\r\n"}) {
        const int socket = connectFrom("127.0.0.1", server_->port());
        // MSG_NOSIGNAL turns a connection closed early into an error here instead of a SIGPIPE
        // that would end the test program.
        ASSERT_EQ(send(socket, request.data(), request.size(), MSG_NOSIGNAL), static_cast<ssize_t>(request.size()));
        std::string received;
        EXPECT_TRUE(closesWithin(socket, std::chrono::seconds(5), &received));
        EXPECT_TRUE(received.starts_with("HTTP/1.1 413")) << received;
        close(socket);
    }
    EXPECT_EQ(select("SELECT length(content) FROM saves"), to_string(Limit / 2) + "|");
}

TEST_F(ProtocolTest, AFailureHalfwayUndoesTheWholeRequest) {
    // FAIL, unlike ROLLBACK, leaves the transaction's earlier changes in place, so the empty
    // database below must come from the server's own undoing.
    select("CREATE TRIGGER fault BEFORE INSERT ON mail BEGIN SELECT raise(FAIL, 'planted fault'); END");
    EXPECT_TRUE(logIn("7").refused());
    EXPECT_EQ(wholeDatabase(), "");
    select("DROP TRIGGER fault");
    EXPECT_TRUE(logIn("7").succeeded());
}

TEST_F(ProtocolTest, ServesTheTwoUpdateFilesAndNoOthers) {
    httplib::Client client(server_->url());
    EXPECT_EQ(client.Get("/zv/version.txt")->body, "0.0.0");
    EXPECT_EQ(client.Get("/zv/res.zip")->status, 404);

    std::string package;
    // Counting up gives 238,890 bytes without a short repeating pattern, so a lost or swapped
    // piece shows in the comparison.
    for (int i = 0; i < 50'000; ++i) package += to_string(i);
    fs::create_directory(folder_ / "updates");
    std::ofstream(folder_ / "updates/version.txt") << "2.18.1";
    std::ofstream(folder_ / "updates/res.zip") << package;
    EXPECT_EQ(client.Get("/zv/version.txt")->body, "2.18.1");
    EXPECT_TRUE(client.Get("/zv/res.zip")->body == package);
    // The database lies one folder above the updates, where this path would lead.
    EXPECT_EQ(client.Get("/zv/../server.db")->status, 404);
}

TEST_F(ProtocolTest, AnInterceptorPlantsFaults) {
    options_.interceptor = [](const Request& request) -> std::optional<Fault> {
        if (request.values == "userId=1") return Fault{Fault::Kind::Refuse, "维护中"};
        if (request.values == "userId=2") return Fault{Fault::Kind::Answer, request.path};
        if (request.values == "userId=3") return Fault{Fault::Kind::Drop};
        if (request.values == "userId=4") return Fault{Fault::Kind::LoseReply};
        return std::nullopt;
    };
    // The interceptor reaches the server only through the options it is started with.
    restart();
    const auto send = [&](const char* body) { return postTo(server_->port(), "loginAction", body); };
    EXPECT_EQ(Reply(send("userId=1")).message(), "维护中");
    EXPECT_EQ(send("userId=2"), "/zv/ajax/loginAction.ajax");
    EXPECT_EQ(send("userId=3"), "");
    EXPECT_EQ(send("userId=4"), "");
    EXPECT_TRUE(Reply(send("userId=5")).succeeded());
    // Player 4 exists although the client got nothing: LoseReply does the work and withholds the
    // answer, while Drop leaves no player 3.
    EXPECT_EQ(select("SELECT id FROM players ORDER BY id"), "4|5|");
}

TEST_F(ProtocolTest, RefusesToStartOnATakenPortOrANewerDatabase) {
    const TemporaryFolder other;
    // A separate data folder leaves the port as the only thing the two servers share.
    EXPECT_THROW(GameServer({.dataDir = other.path(), .port = server_->port()}), std::runtime_error);
    select("PRAGMA user_version = 99");
    EXPECT_THROW(restart(), std::runtime_error);
}

TEST_F(ProtocolTest, TheSaltIsMadeOnceAndKeptPrivateUnlessGiven) {
    unsetenv("TENZARI_SIGN_SALT");
    const std::string salt = loadSignSalt(folder_ / "a");
    EXPECT_THAT(salt, testing::MatchesRegex("[a-z]{9}"));
    EXPECT_EQ(loadSignSalt(folder_ / "a"), salt);
    EXPECT_NE(loadSignSalt(folder_ / "b"), salt);
    EXPECT_EQ(fs::status(folder_ / "a/sign-salt").permissions(), fs::perms::owner_read | fs::perms::owner_write);

    setenv("TENZARI_SIGN_SALT", "given", 1);
    // The environment wins over the salt already kept in the folder, and is cleared again for the
    // tests that follow in this process.
    EXPECT_EQ(loadSignSalt(folder_ / "a"), "given");
    unsetenv("TENZARI_SIGN_SALT");
}

}  // namespace
}  // namespace server::test
