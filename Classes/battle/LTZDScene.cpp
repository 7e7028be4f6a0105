/*
 * Adds the arena's own business to the base battle: the opponent in the header, automatic play,
 * rewards and the report to the server. A fight is counted as begun when the scene is built and as
 * ended in gameWin, so one that is left early appears only in the first count. gameWin hands out
 * the reward set without waiting for the server. The points, and the count of victories or
 * defeats, follow only when the server's reply comes in.
 */
#include "battle/LTZDScene.h"

#include "battle/StageResult.h"
#include "data/ArenaLineUp.h"
#include "data/HeloSkill.h"
#include "data/UserData.h"
#include "framework/Counters.h"
#include "framework/Encoding.h"
#include "framework/GameInfo.h"
#include "framework/HttpNode.h"
#include "framework/SaveBatch.h"
#include "items/Daoju_Role.h"
#include "items/GiveTool.h"
#include "items/Inventory.h"

namespace {

constexpr char FightsBegun[] = "擂台次数";
constexpr char FightsEnded[] = "擂台战斗";
constexpr char ArenaPoints[] = "擂台积分";

// All that differs between a victory and a defeat once the fight is over, so that the code below
// need not branch for each item.
struct Outcome {
    const char* rewardSet;
    /// Counts only the results that the server has taken.
    const char* counter;
    // Stands before the number: a gain of 12 reads "+12" after a victory and "12" after a defeat.
    const char* sign;
    float rowY;
};
constexpr Outcome Victory{"擂台胜", "擂台战斗胜利", "+", 452};
constexpr Outcome Defeat{"擂台败", "擂台战斗失败", "", 385};

/// The server expects a duration, but does not judge it.
constexpr int ReportedSeconds = 50;

/// The fallen are listed like the living.
std::vector<ArenaUnit> lineUpOf(const Army& army) {
    // Takes the units' full values, not the getNow ones, so wounds from this fight are not passed
    // on.
    std::vector<ArenaUnit> units;
    for (const std::shared_ptr<BBRole>& unit : army.roles) {
        // Empty places are skipped and the list closes up, which is why each entry carries its
        // slot.
        if (!unit) continue;
        const HeloSkill* skill = unit->getHeloSkill();
        units.push_back({.heroId = unit->getRoleDaoju()->getDaojuID(),
                         .name = unit->getRoleName(),
                         .stats = {unit->getHP(), unit->getAD(), unit->getDP(), unit->getSD()},
                         .skill = skill ? skill->getSkillName() : "",
                         .slot = unit->getTeamIndex(),
                         .isJunshi = unit->getIsJunShi()});
    }
    return units;
}

// A gain of 0 or less hides the row.
void showGain(Node* row, int gain, const Outcome& outcome) {
    row->setVisible(gain > 0);
    row->setPositionY(outcome.rowY);
    setText(row, "Text_1_0", format("%s%d", outcome.sign, gain));
}

}  // namespace

bool LTZDScene::init() {
    if (!BaseZDScene::init()) return false;
    // The header is looked up in the base's scene node, so the base has to be set up first.
    Node* header = widget(sceneNode_, "zhengyingmingzi_6_0");
    setText(header, "Text_2222qe", VsPlayerName.get());
    setText(header, "Text_2_0", format("LV:%d", VsPlayerLevel.get()));
    // Comes last, so that a scene whose base fails to start does not count as a fight.
    addGameCount(FightsBegun, 1);
    return true;
}

void LTZDScene::initRole(BBRole* unit) {
    BaseZDScene::initRole(unit);
    // Set after the base has prepared the unit, so that this setting has the last word.
    unit->setIsAuto(true);
}

Node* LTZDScene::gameWin(bool win) {
    Node* banner = BaseZDScene::gameWin(win);
    Node* panel = banner->addChild(loadLayout("ZhanDou/Over.csb"));
    setShown(panel, "Consolation", !win);
    onClick(panel, "Button_2", [] { GoToScene(scene::MainCity); });

    // Lives to the end of the function and so spans the count and the rewards. The reply is
    // handled in a later call, which opens a batch of its own.
    const SaveBatch together;
    addCountByKey(FightsEnded, 1);
    const char* rewardSet = (win ? Victory : Defeat).rewardSet;
    Node* spoils = showSpoils(GiveTool::getGiveFileByKey(rewardSet, getLeitaiGiveCount()), true);
    // Both stay for good, so they must not cover the notice of a request that fails.
    for (Node* popup : {banner, spoils}) popup->setLocalZOrder(NetworkNoticeLayer - 1);
    sendResult(win, panel);
    return banner;
}

// Reports the fight with the line-up as it stands at the end, and shows the gains on the panel
// when the reply arrives.
void LTZDScene::sendResult(bool win, Node* panel) {
    const ServerRequest request = ServerRequest("zv/saveArenaVsResultAction")
                                      .add("userId", UserId.get())
                                      .add("isWin", win ? 1 : 0)
                                      .add("vsUserId", VsPlayerUserId.get())
                                      .add("seq", getContentTime())
                                      .add("sec", ReportedSeconds)
                                      .add("playerLevel", getDaojuCountByNmme(item::Level))
                                      .add("user5tigerListJson", UrlEncode(writeArenaLineUp(lineUpOf(my_))));
    // The outcome is copied, but the panel is a bare pointer that must still be valid when the
    // reply comes. The request is therefore put into this scene, where the panel stays for good.
    const auto showPoints = [panel, outcome = win ? Victory : Defeat](const ServerReply& reply) {
        const int points = reply.data["showAddJifen"].asInt();
        showGain(widget(panel, "juesejingyan_1"), points, outcome);
        showGain(widget(panel, "juesejingyan_1_0"), reply.data["showAddMana"].asInt(), outcome);
        const SaveBatch together;
        addGameCount(outcome.counter, 1);
        // Added here and not in gameWin, because the amount is known only from the reply. A
        // request that fails adds no points.
        addCountByKey(ArenaPoints, points);
    };
    popIn(create<HttpNode>(), this)->setPath(request.getPath(), showPoints, {}, {.loading = true, .failToast = true});
}
