// The world boss's screen while the fight runs: the ranking, and the three ways to challenge him.
#include <algorithm>
#include <array>

#include "data/BossFight.h"
#include "data/LineUp.h"
#include "data/UserData.h"
#include "framework/HttpNode.h"
#include "framework/SaveBatch.h"
#include "framework/ToastLayer.h"
#include "items/Inventory.h"
#include "modes/ShijieBoosScene.h"

using worldboss::AutoChallenge;

namespace {

const StoredKey<int> FightEnd{"BOOSEND"};

constexpr char FreeButton[] = "Button_4_0";
constexpr char SkipButton[] = "Button_4_1";
constexpr char AutoOffButton[] = "Button_4_2_0";
constexpr char CooldownText[] = "Text_1_3_0_0";
// The check repeats every second while the automatic challenge is on and no start is pending. Once
// it finds a free challenge it gives way to the start timer, which fires once.
constexpr char AutoCheckTimer[] = "auto check";
constexpr char AutoStartTimer[] = "auto start";

/// A report with fewer kills adds none to the feed.
constexpr std::size_t FewestKillsToReplay = 21;

// Places count from 0 here and are printed from 1.
NodePtr topListRow(int place, const BoosKillInfo& entry) {
    constexpr std::array<Color, 4> PlaceColors{{{255, 230, 50}, {123, 222, 243}, {222, 152, 77}, {110, 110, 110}}};
    constexpr float RowWidth = 250;
    const auto row = create<Text>(format("%d.", place + 1), 30);
    row->setAnchorPoint({0, 0.5f});
    // The fourth place and all below it share the last colour: place 7 is held to index 3.
    row->setTextColor(PlaceColors[std::min<std::size_t>(place, PlaceColors.size() - 1)]);

    Text* line =
        row->addChild(create<Text>(format("%s (%s)", entry.name.c_str(), worldboss::damageText(entry.damage).c_str())));
    line->setAnchorPoint({0, 0.5f});
    // The entry begins at 33 or after the number, whichever is further right, so rows with short
    // numbers line up.
    line->setPosition({std::max(33.f, row->getContentSize().width), 18});
    // What the number takes is lost to the entry: starting at 33 it has 217 left, starting at 50
    // it has 200.
    line->setFitWidth(RowWidth - line->getPositionX());
    return row;
}

}  // namespace

void ShijieBoosScene::wireFightPanel() {
    onClick(fightPanel_, "Button_4", [] {
        // The line-up opened from here is the campaign's.
        NowAttType.set(teammode::Campaign);
        GoToScene(scene::LineUp);
    });
    onClick(fightPanel_, FreeButton, [this] { startGame(0); });
    onClick(fightPanel_, SkipButton, [this] { offerSkip(); });
    // Two buttons share one handler, the first to switch on and the second to switch off.
    // applyAutoChallenge() shows the second while the mode is on.
    for (const bool on : {true, false}) {
        onClick(fightPanel_, on ? "Button_4_2" : AutoOffButton, [this, on] {
            AutoChallenge.set(on);
            applyAutoChallenge();
        });
    }
}

// Runs for every report of a running fight, and once more for the result panel, so its steps must
// bear repetition. The list is rebuilt each time, while kills are added to the queue.
void ShijieBoosScene::createKillBoos() {
    lockOnBossPage();
    fightPanel_->setVisible(true);
    notOpenPanel_->setVisible(false);
    applyAutoChallenge();
    FightEnd.set(report_.statusEnd);
    setText(fightPanel_, "Text_29", report_.buyCdZuan);

    const std::vector<BoosKillInfo>& kills = report_.recentKills;
    // New kills go behind those still waiting, so the replay keeps the order of the reports.
    if (kills.size() >= FewestKillsToReplay) killQueue_.insert(killQueue_.end(), kills.begin(), kills.end());
    showTopList();
}

void ShijieBoosScene::showTopList() {
    Node* list = widget(fightPanel_, "ListView_1");
    list->removeAllChildren();
    // The row is built before it is added, so the count of children is its place: 0 for the first
    // entry.
    for (const BoosKillInfo& entry : report_.topList) list->addChild(topListRow(list->getChildrenCount(), entry));
}

// Called every second through showCountdowns(). The buttons follow challengeAt(), which
// offerSkip() and autoUpdata() ask as well, so display and action go by the same rule.
void ShijieBoosScene::showChallenge() {
    const int now = getContentTime();
    const worldboss::Challenge challenge = worldboss::challengeAt(report_, now);
    // With 0 seconds left the node still shows; it goes once the time is negative.
    setShown(fightPanel_, "Node_222", report_.status == worldboss::Status::Running && secondsLeft() >= 0);
    widget<Button>(fightPanel_, FreeButton)->setEnabled(challenge.isFree);
    Button* skip = widget<Button>(fightPanel_, SkipButton);
    skip->setVisible(challenge.offersSkip);
    skip->setEnabled(challenge.isInTime);

    Text* cooldown = widget<Text>(fightPanel_, CooldownText);
    cooldown->setVisible(challenge.isCoolingDown);
    cooldown->setString(worldboss::countdownText(report_.timeHead, saturatingSubtract(report_.cooldownEnd, now), 1));
}

void ShijieBoosScene::offerSkip() {
    showDialog(format("立即开始挑战Boss，需要%d钻石", report_.buyCdZuan), this)
        ->setCancel("取消")
        ->setSure("立即开始", [this] {
            // The cooldown may have run out behind the dialog.
            startGame(worldboss::challengeAt(report_, getContentTime()).isCoolingDown ? report_.buyCdZuan : 0);
        });
}

void ShijieBoosScene::applyAutoChallenge() {
    const bool on = AutoChallenge.get();
    setShown(fightPanel_, "Panel_8", !on);
    setShown(fightPanel_, AutoOffButton, on);
    widget(fightPanel_, CooldownText)->setPosition({on ? 520.f : 774.f, 33});
    if (!on) {
        unschedule(AutoCheckTimer);
        unschedule(AutoStartTimer);
    } else if (!isScheduled(AutoStartTimer)) {
        schedule(AutoCheckTimer, 1, [this] { autoUpdata(); });
    }
}

/// After a start that fails, the next poll sets the check going again.
void ShijieBoosScene::autoUpdata() {
    // Looks at the report and the clock anew at every call. It captures nothing but this, so the
    // copy in the timer below stays usable after the method returns.
    const auto isFree = [this] { return worldboss::challengeAt(report_, getContentTime()).isFree; };
    if (!isFree()) return;
    unschedule(AutoCheckTimer);
    // Waits a second and asks again, because a new report or a switch to another phase may have
    // ended the free challenge meanwhile. In that case the check resumes.
    scheduleOnce(AutoStartTimer, 1, [this, isFree] {
        if (isFree()) return startGame(0);
        schedule(AutoCheckTimer, 1, [this] { autoUpdata(); });
    });
}

void ShijieBoosScene::startGame(int price) {
    // Lets one request through at a time, so a tap and the automatic start cannot both send one.
    // It also stops a start after leave().
    if (isLeaving_) return;
    if (getDaojuCountByNmme(item::Ingots) < price) {
        showMessage("元宝不足", 1);
        return;
    }
    // Set after the check of the ingots, so that a refusal for lack of them leaves the buttons
    // usable.
    isLeaving_ = true;
    const int user = getUserID();
    // Sent as 0 or 1 and signed along with the user. The price itself is not sent.
    const int isPaid = price > 0 ? 1 : 0;
    sendRequest(
        *this, ServerRequest("boss/startBossVsAction").add("userId", user).add("isPaidCd", isPaid).sign(user, isPaid),
        [this, price](const ServerReply& reply) { enterBattle(reply.data, price); }, [this] { isLeaving_ = false; },
        {.loading = true, .failToast = true});
}

void ShijieBoosScene::enterBattle(const JsonValue& ticket, int price) {
    const std::string seq = ticket["seq"].asString();
    // Without a ticket the player stays here and may try again. No ingots have been taken at this
    // point.
    if (seq.empty()) {
        isLeaving_ = false;
        return showToast("联网失败");
    }
    const SaveBatch together;
    BossFightSeq.set(seq);
    BossFightBeginTime.set(ticket["beginTimeStr"].asString());
    GoToScene(scene::WorldBossBattle);
    // The ingots go once the ticket is in hand, so a request that failed costs nothing. A price of
    // 0 takes none.
    if (price > 0) deleteDaojuByName(item::Ingots, price);
}
