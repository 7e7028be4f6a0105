#include <future>

#include "tests/server/ServerFixture.h"

namespace server::test {
namespace {

class ClaimsTest : public ServerFixture {
protected:
    Reply signIn(const char* action) const { return postSigned(action, {{"userId", id_}}); }

    /// The month, its days, the sign-ins, the unsigned days, and whether today is open.
    std::vector<int> sheet() const {
        const Reply list = post("getSignGiftListAction", {{"userId", id_}});
        return {list.integer("/currentMonthNum"), list.size("/signKaConfigList"), list.integer("/signNum"),
                list.integer("/unSignNum"), list.integer("/isTodayCanSign")};
    }

    std::string id_ = newPlayer();
};

constexpr const char* Free = "giveSignGiftAction";
constexpr const char* MakeUp = "giveBuSignGiftAction";

TEST_F(ClaimsTest, SignInsFillTheMonthAndStartAfresh) {
    now_ = Noon - 7 * Day;  // The third of February, in a leap year.
    EXPECT_EQ(sheet(), (std::vector{2, 29, 0, 3, 1}));
    EXPECT_EQ(signIn(Free).integer("/signNum"), 1);
    EXPECT_TRUE(signIn(Free).refused());
    EXPECT_EQ(sheet(), (std::vector{2, 29, 1, 2, 0}));
    EXPECT_EQ(signIn(MakeUp).integer("/signNum"), 2);
    EXPECT_EQ(signIn(MakeUp).integer("/signNum"), 3);
    EXPECT_TRUE(signIn(MakeUp).refused());

    now_ += Day / 2;  // Midnight.
    EXPECT_EQ(sheet(), (std::vector{2, 29, 3, 1, 1}));
    EXPECT_TRUE(signIn(MakeUp).refused()) << "today is not a missed day";
    EXPECT_EQ(signIn(Free).integer("/signNum"), 4);

    now_ += 26 * Day;
    EXPECT_EQ(sheet(), (std::vector{3, 31, 0, 1, 1}));
    EXPECT_EQ(signIn(Free).integer("/signNum"), 1);
    now_ += 365 * Day;
    EXPECT_EQ(sheet(), (std::vector{3, 31, 0, 1, 1}));
}

TEST_F(ClaimsTest, TheWelcomeMailComesOnceAndNoticesStay) {
    const Reply before = mailOf(id_);
    ASSERT_EQ(before.size("/sysMailListJson"), 3) << "the game lights its red dot from three";
    EXPECT_EQ(to_string(before.integer("/sysMailListJson/0/userId")), id_);
    EXPECT_NE(before.text("/sysMailListJson/0/gives"), "");
    EXPECT_EQ(before.text("/sysMailListJson/0/createTime"), "2024-02-10 12:00");
    EXPECT_EQ(before.integer("/sysMailListJson/1/userId"), 0);

    const auto claim = [&](const char* mail) {
        return postSigned("setMailDeleteAction", {{"mailId", to_string(before.integer(mail))}});
    };
    EXPECT_TRUE(claim("/sysMailListJson/0/id").succeeded());
    EXPECT_TRUE(claim("/sysMailListJson/0/id").refused());
    EXPECT_TRUE(claim("/sysMailListJson/1/id").refused());
    logIn(id_);
    EXPECT_EQ(mailOf(id_).size("/sysMailListJson"), 2);
    EXPECT_EQ(mailOf("0").size("/arenaVsMailListJson"), 0);
}

TEST_F(ClaimsTest, OfClaimsMadeAtOnceEachPlayerWinsExactlyOne) {
    std::vector<std::pair<const char*, Pairs>> claims;
    for (const std::string& id : {id_, newPlayer()}) {
        claims.push_back({Free, {{"userId", id}}});
        claims.push_back({"setMailDeleteAction", {{"mailId", to_string(mailOf(id).integer("/sysMailListJson/0/id"))}}});
    }
    std::vector<std::future<bool>> attempts;
    for (std::size_t i = 0; i < 4 * claims.size(); ++i) {
        const auto& claim = claims[i / 4];
        attempts.push_back(std::async(std::launch::async,
                                      [this, &claim] { return postSigned(claim.first, claim.second).succeeded(); }));
    }
    std::vector<int> wins(claims.size());
    for (std::size_t i = 0; i < attempts.size(); ++i) wins[i / 4] += attempts[i].get();
    EXPECT_EQ(wins, (std::vector{1, 1, 1, 1}));
}

}  // namespace
}  // namespace server::test
