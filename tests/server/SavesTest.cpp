/*
 * Follows saves through the server: uploading one yields a code and locks the device, the code
 * reads the save back, and a confirmation lifts the lock. Around that path the tests check when
 * locks expire, what unknown codes do, how many saves and logs a player keeps, and what a full
 * disk costs. Stored rows are read from the database where no request shows them.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <cctype>

#include "tests/server/ServerFixture.h"
#include "tests/support/FullDisk.h"

namespace server::test {
namespace {

class SavesTest : public ServerFixture {
protected:
    Reply upload(const std::string& save) const {
        return postSigned("userback/saveAndGetBackCodeAction",
                          {{"userId", id_}, {"productId", "0"}, {"userSave", save}});
    }
    // The user id is "-1" here, so the code alone has to find the save.
    Reply withCode(const std::string& action, const std::string& code) const {
        return postSigned("userback/" + action, {{"userId", "-1"}, {"productId", "0"}, {"backCode", code}});
    }
    Reply read(const std::string& code) const { return withCode("readWjUserBackAction", code); }
    bool isLocked(const std::string& code) const {
        return postSigned("userback/isLocalLockByBackCodeAction", {{"productId", "0"}, {"backCode", code}})
                   .integer("/isLocalLock") == 1;
    }

    // Runs after the base constructor, which has already started the server.
    std::string id_ = newPlayer();
};

TEST_F(SavesTest, ACodeBringsALargeSaveBackAndThenUnlocksItsDevice) {
    // The length is 600,004, a multiple of four, as padded base64 needs.
    const std::string save = std::string(600'000, '_').append("-w==");
    const Reply issued = upload(save);
    std::string code = issued.text("/backCode");
    EXPECT_THAT(code, testing::MatchesRegex("[A-Z0-9]{10}"));
    EXPECT_THAT(issued.message(), testing::HasSubstr(code));
    // The code must not appear in the table as plain text.
    EXPECT_EQ(select("SELECT * FROM saves").find(code), std::string::npos);

    // Typed in small letters, the code must work just as well.
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::tolower(c); });
    EXPECT_TRUE(read(code).text("/userSave") == save);
    // Reading the save does not lift the lock; only the confirmation below does.
    EXPECT_TRUE(isLocked(code));
    EXPECT_TRUE(withCode("isReadWjUserBackSuccessAction", code).succeeded());
    EXPECT_FALSE(isLocked(code));
}

TEST_F(SavesTest, ALockRunsOutButItsCodeStaysGood) {
    const std::string code = upload("AAAA").text("/backCode");
    // The lock holds for 599 seconds and is gone at 600. A clock set back by a day does not lock
    // it either.
    for (const auto& [elapsed, locked] : {std::pair{599, true}, {600, false}, {-Day, false}}) {
        now_ = Noon + elapsed;
        EXPECT_EQ(isLocked(code), locked) << elapsed;
    }
    EXPECT_EQ(read(code).text("/userSave"), "AAAA");
}

TEST_F(SavesTest, AnUnknownCodeRestoresNothingAndLocksNothing) {
    // Gives a lookup that matches too loosely something to find.
    postSigned("userback/autoSaveAction", {{"userId", id_}, {"userSave", "AAAA"}});
    for (const char* code : {"ABCD", "", "' OR ''='"}) {
        EXPECT_TRUE(read(code).refused());
        EXPECT_TRUE(withCode("isReadWjUserBackSuccessAction", code).refused());
        EXPECT_FALSE(isLocked(code));
    }
}

TEST_F(SavesTest, EachPlayerKeepsOnlyTheirNewestSavesAndLogs) {
    const std::string neighbour = newPlayer();
    postSigned("userback/autoSaveAction", {{"userId", neighbour}, {"userSave", "kept"}});
    std::vector<std::string> codes;
    // Of four uploads the last three stay, so cod0 goes; below, seven automatic saves leave aut4
    // to aut6, counted apart from the uploads, and seven logs leave the last five. The neighbour's
    // save outlives them all.
    for (int i = 0; i < 4; ++i) codes.push_back(upload("cod" + to_string(i)).text("/backCode"));
    for (int i = 0; i < 7; ++i) {
        postSigned("userback/autoSaveAction", {{"userId", id_}, {"userSave", "aut" + to_string(i)}});
        const std::string log = std::string(300'000, 'A').append("log" + to_string(i));
        EXPECT_TRUE(postSigned("userback/autoSaveLogAction", {{"userId", id_}, {"userLogSave", log}}).succeeded());
    }
    EXPECT_TRUE(read(codes[0]).refused());
    EXPECT_EQ(select("SELECT content FROM saves ORDER BY id"), "kept|cod1|cod2|cod3|aut4|aut5|aut6|");
    EXPECT_EQ(select("SELECT substr(content, -4) FROM logs ORDER BY id"), "log2|log3|log4|log5|log6|");
    // Logs of 300,004 characters are cut to 262,144, and the endings above show that the tail is
    // what stays.
    EXPECT_EQ(select("SELECT max(length(content)) FROM logs"), "262144|");
}

TEST_F(SavesTest, ADiskWithoutRoomIsNamedAndCostsNothingOnceItHasRoomAgain) {
    const std::string before = select("SELECT count(*) FROM saves") + select("SELECT count(*) FROM players");
    {
        // The disk counts as full until this block ends.
        const FullDisk full(1);
        for (const Reply& reply : {upload("AAAA"), logIn("-1")}) {
            EXPECT_TRUE(reply.refused());
            EXPECT_EQ(reply.message(), "服务器磁盘已满或出错，请稍后再试");
        }
    }
    EXPECT_EQ(select("SELECT count(*) FROM saves") + select("SELECT count(*) FROM players"), before);
    EXPECT_TRUE(upload("AAAA").succeeded());
    EXPECT_TRUE(logIn("-1").succeeded());
}

}  // namespace
}  // namespace server::test
