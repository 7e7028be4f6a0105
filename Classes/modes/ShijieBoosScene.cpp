// The frame of the world boss's screen: the figure, the poll, the countdowns and the feed's tick.
#include "modes/ShijieBoosScene.h"

#include "data/HeroCards.h"
#include "data/RoleBattleString.h"
#include "data/UserData.h"
#include "engine/base/Random.h"
#include "framework/HttpNode.h"
#include "framework/Sound.h"
#include "framework/Table.h"
#include "items/DaojuTool.h"
#include "items/Daoju_Role.h"
#include "modes/BossKillFeed.h"

using worldboss::Status;

namespace {

constexpr float PollSeconds = 30;
constexpr float FeedSeconds = 0.1f;

}  // namespace

bool ShijieBoosScene::init() {
    if (!CScene::init()) return false;
    playMusic("boosback.mp3");
    // The director outlives the scenes, so a scale left by another one would still hold here.
    Director::get().setTimeScale(1);

    rootNode_ = addChild(loadLayout("shijieboos/Scene1.csb"));
    // The panels must be found before the wiring and the first poll below, which use these
    // pointers.
    pageView_ = widget<PageView>(rootNode_, "PageView_1");
    notOpenPanel_ = widget(rootNode_, "Panel_10_0");
    fightPanel_ = widget(rootNode_, "Panel_10");
    boxPanel_ = widget(rootNode_, "Panel_1_0_987");
    endPanel_ = widget(rootNode_, "FileNode_2");
    onClick(rootNode_, "Button_100", [this] { leave(); });
    onClick(rootNode_, "Button_100_0", [this] { showRules(); });
    wireFightPanel();
    wireBoxPage();

    updataData();
    createBossByIndex(0);
    startSpeech();
    schedule("feed", FeedSeconds, [this] { showKill(); });
    schedule("poll", PollSeconds, [this] { updataData(); });
    schedule("countdown", 1, [this] {
        showCountdowns();
        // Before the first report there is no end time to judge. Afterwards the flag is all that
        // is set here; showKill() sees it at its next tick, a tenth of a second later, and polls.
        if (report_.status != Status::Unknown && worldboss::isRefreshDue(secondsLeft())) needRefresh_ = true;
    });
    return true;
}

void ShijieBoosScene::leave() {
    // Keeps startGame() from sending a request while the scene changes, for instance from the
    // automatic start.
    isLeaving_ = true;
    Director::get().setTimeScale(1);
    GoToScene(scene::MainCity);
}

void ShijieBoosScene::showRules() {
    Node* rules = popIn(loadLayout("shijieboos/ShuoMing.csb"), this);
    onClick(rules, "Button_1", [rules] { rules->removeFromParent(); });
}

void ShijieBoosScene::createBossByIndex(int row) {
    const auto& bosses = table<worldboss::Boss>("SJBoss_Boss");
    // Without such a row the screen goes on with no figure and no lines; showKill() and the speech
    // both allow for that.
    if (row >= std::ssize(bosses)) return;
    const worldboss::Boss& boss = bosses[row];
    boss.store();
    sayLines_ = boss.sayLines;

    const auto* hero = findDaoju<Daoju_Role>(RoleBattleString::parse(boss.unit).name);
    // The boss is already stored and his lines are kept, so a unit without a known hero costs the
    // figure and the name alone.
    if (boss.unit.empty() || !hero) return;
    Node* stand = widget(rootNode_, "diying_6");
    bossBody_ = stand->addChild(createBodyByDaoju(hero));
    bossBody_->setPosition(stand->getContentSize().center());
    widget(bossBody_, "Panel_Body")->setScale(hero->getBodyScale());
    setText(rootNode_, "BossName", hero->getName());
}

void ShijieBoosScene::startSpeech() {
    Node* bubble = widget(rootNode_, "say_12");
    const auto chooseLine = [this, bubble] {
        // Also keeps randomBelow() from being asked for a number below 0.
        if (sayLines_.empty()) return;
        setText(bubble, "Text_9", sayLines_[engine::randomBelow(static_cast<int>(sayLines_.size()))]);
    };
    // One round takes 25 seconds: 0.5 to grow, 8 to read, 0.5 to shrink and 16 hidden. The line
    // changes while the scale is 0, so the text is not seen to switch.
    bubble->runAction(act::forever(act::sequence(
        {act::scaleTo(0.5f, 1), act::delay(8), act::scaleTo(0.5f, 0), act::call(chooseLine), act::delay(16)})));
    // Runs beside the scaling. The two moves cancel out, so the bubble sways without drifting off.
    bubble->runAction(act::forever(act::sequence({act::moveBy(0.9f, {-5, 8}), act::moveBy(0.9f, {5, -8})})));
}

void ShijieBoosScene::updataData() {
    // Cleared even when a poll is already under way. Otherwise showKill() would come back here at
    // every tick and replay nothing until the reply.
    needRefresh_ = false;
    if (poll_) return;
    const int user = getUserID();
    poll_ = sendRequest(
        *this, ServerRequest("boss/showBossHomeInfoAction").add("userId", user).sign(user),
        [this](const ServerReply& reply) { createByData(reply.data); },
        [] { showMessage("网络不通，请检查网络！", 1); }, {.retry = true, .failToast = true, .giveUp = [] {}});
}

void ShijieBoosScene::createByData(const JsonValue& data) {
    needRefresh_ = false;
    worldboss::Report report = worldboss::Report::read(data, getContentTime());
    // A report that cannot be used is dropped whole, so the last good one stays on the screen.
    // Hence it is read into a local and moved into report_ after this test.
    if (report.status == Status::Unknown) return;
    report_ = std::move(report);
    // The present value is the fallback for a reply without this field.
    daoGuangProp_ = data["daoGuangProp"].asInt(daoGuangProp_);

    showOwnRecord();
    if (report_.status == Status::NotOpen) {
        createNoOpen();
    } else if (report_.status == Status::Running) {
        // Set again for each running fight, so that its end leads to the result panel in
        // createBox().
        killFeedOn_ = true;
        createKillBoos();
    } else {
        createBox();
    }
    // Comes after the panels are chosen, so the texts match the new report at once and not at the
    // next tick of the timer.
    showCountdowns();
}

void ShijieBoosScene::allowPageDrag(bool allowed) {
    pageView_->setTouchEnabled(allowed);
    for (Node* panel : {fightPanel_, boxPanel_}) setShown(panel, "DragHint", allowed);
}

void ShijieBoosScene::lockOnBossPage() {
    // The result of the last fight may still be open when the next wait or fight is reported.
    endPanel_->setVisible(false);
    allowPageDrag(false);
    pageView_->setCurrentPageIndex(BossPage);
}

void ShijieBoosScene::createNoOpen() {
    lockOnBossPage();
    notOpenPanel_->setVisible(true);
    fightPanel_->setVisible(false);
    setText(notOpenPanel_, "alertLable", report_.title);
}

void ShijieBoosScene::showOwnRecord() {
    Node* record = widget(rootNode_, "Node_9");
    record->setVisible(true);
    setShown(record, "Image_1123", report_.status != Status::NotOpen);
    setText(record, "Text_1_0", report_.myDamage);
    setText(record, "Text_1_1", format("(第%d名）", report_.myRank));
    setText(record, "Text_1_3_0", format("x %d", report_.boxes.earned));
}

// Negative once the phase has run out. The callers rely on that to tell the last second, 0, from a
// phase that is over.
int ShijieBoosScene::secondsLeft() const {
    return saturatingSubtract(report_.statusEnd, getContentTime());
}

// Goes through all three countdowns, so those of the other phases are hidden. At 0 the matching
// one still shows, below 0 it does not.
void ShijieBoosScene::showCountdowns() {
    const int left = secondsLeft();
    const auto show = [&](Status status, Node* panel, const char* name) {
        Text* countdown = widget<Text>(panel, name);
        countdown->setVisible(report_.status == status && left >= 0);
        if (countdown->isVisible()) countdown->setString(worldboss::countdownText(report_.timeHead, left));
    };
    show(Status::NotOpen, notOpenPanel_, "Text_8");
    show(Status::Running, fightPanel_, "Text_1_3_0_3");
    show(Status::Ended, boxPanel_, "Text_57");
    showChallenge();
}

void ShijieBoosScene::showKill() {
    // A due refresh takes this tick; the replay goes on with the next one.
    if (needRefresh_) return updataData();
    // The draw is 0 to 99 and equality passes: a value of 30 lets 31 draws in 100 through, about
    // three kills a second at ten ticks. From 99 on every tick passes, and 0 still passes one in
    // 100.
    if (killQueue_.empty() || daoGuangProp_ < engine::randomBelow(100) || !killFeedOn_) return;
    if (bossBody_) replayKill(killQueue_.front(), *bossBody_, *rootNode_);
    // Taken off even when there is no figure to strike, so the queue still drains.
    killQueue_.pop_front();
    // Asks for new kills while one is left, so that they can arrive before the feed runs dry.
    if (killQueue_.size() == 1) needRefresh_ = true;
}
