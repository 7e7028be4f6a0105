// A run of the exploration screen, from its start to its reward, and the battle that may come between them.
#include "data/TutorialFlags.h"
#include "data/UserData.h"
#include "engine/base/Random.h"
#include "framework/Counters.h"
#include "framework/SaveBatch.h"
#include "framework/ToastLayer.h"
#include "items/Daoju.h"
#include "items/DaojuTool.h"
#include "items/Inventory.h"
#include "modes/TanSuo.h"

namespace {

constexpr int FullBar = 100;
constexpr char BarFrame[] = "jindutiao_48";
constexpr int QuitQuestionLayer = 99;
constexpr int SecondsToResume = 7;
constexpr char ResumeTimer[] = "resume";

}  // namespace

void TanSuo::startTansuo() {
    if (isRunning_ || !isAreaOpen()) return;
    // Tokens may have been spent since they were staked: with 3 staked and 2 owned, the run goes
    // on with 2.
    if (const int owned = getDaojuCountByNmme(item::GaleToken); owned < tokens_) stakeTokens(owned);
    // This only checks; completeRun takes the payment. On failure isRunning_ stays false, which
    // tells rewardRun that the chain has ended.
    if (!canPay(exploration::runCost(area_, tokens_))) {
        showMessage(format("%s不足,请补给后继续探索。", getDaojuByName(area_.costItem)->getName().c_str()), 1);
        setAuto(false);
        return;
    }
    progress_ = 0;
    bar_->setPercent(0);
    setShown(layout_, BarFrame, true);
    setRunning(true);
    showStatus();
}

void TanSuo::update(float /*seconds*/) {
    if (isRunning_) {
        // The tick that reaches 100 still shows the full bar, and the one after it ends the run.
        progress_ < FullBar ? bar_->setPercent(++progress_) : tansuoOver();
    }
    checkMessage();
    showCounts();
}

void TanSuo::setRunning(bool running) {
    isRunning_ = running;
    setShown(layout_, "Button_3", running);
    setShown(layout_, "Button_202", !running);
}

void TanSuo::setAuto(bool on) {
    isAuto_ = on;
    widget<CheckBox>(layout_, "CheckBox_1")->setSelected(on);
    showStatus();
}

void TanSuo::showStatus() {
    setText(layout_, "Text_18_0_0", isAuto_ ? format("正在进行第%d次探索....", runNumber_) : "正在探索....");
}

void TanSuo::tansuoOver() {
    if (!isRunning_) return;
    // Stopped before anything else, so that the bar stands still behind the question and the timer
    // cannot end the same run twice.
    setRunning(false);
    progress_ < FullBar ? askToQuit() : completeRun();
}

void TanSuo::askToQuit() {
    showDialog("您正在探索中，确定退出探索？", this, QuitQuestionLayer)
        ->setSure("确定", [this] { stopExploring(); })
        ->setCancel("继续", [this] {
            // Going on also drops a pending change of area. progress_ was not touched, so the run
            // continues where it stood.
            targetArea_ = area_.index;
            setRunning(true);
        });
}

void TanSuo::completeRun() {
    const SaveBatch together;
    // What startTansuo checked may have been spent during the run. In that case there is no reward
    // and no battle.
    if (!payCost(exploration::runCost(area_, tokens_))) {
        setAuto(false);
        setShown(layout_, BarFrame, false);
        return;
    }
    ++runNumber_;
    addGameCount(exploration::RunsMade, 1);
    // With a chance of 30, the draws 0 to 29 bring a battle and 30 to 99 do not.
    const bool meetsBattle = engine::randomBelow(100) < area_.battleChance && !tutorial::ExplorationIsNew.get();
    meetsBattle ? toBattleScene() : rewardRun();
}

void TanSuo::rewardRun() {
    const SaveBatch together;
    const int experience = exploration::runExperience(area_, tokens_, getUserLevel());
    addCountByKey(item::Experience, experience);
    showMessage(format("获得经验+%d", experience), 1);
    // One chest for the run and one for each token: 2 tokens give 3.
    exploration::chestsKey(area_.index).add(tokens_ + 1);
    if (isAuto_) startTansuo();
    // Must follow the attempt to restart. isRunning_ is false here if the runs are not automatic
    // or the next one could not start, and only then are the chests opened.
    if (!isRunning_) stopExploring();
}

void TanSuo::stopExploring() {
    setShown(layout_, BarFrame, false);
    showGets();
}

// Keeps in stored keys what battleIsWin needs to take the run up again. The run is already paid
// for, so a win leads straight to rewardRun.
void TanSuo::toBattleScene() {
    exploration::InterruptedAuto.set(isAuto_);
    exploration::InterruptedArea.set(area_.index);
    exploration::InterruptedTokens.set(tokens_);
    exploration::InterruptedRun.set(runNumber_);
    GoToScene(scene::ExplorationBattle);
}

void TanSuo::battleIsWin(bool win) {
    tokens_ = exploration::InterruptedTokens.get();
    runNumber_ = exploration::InterruptedRun.get();
    initSceneByIndex(exploration::InterruptedArea.get());
    // Has to come after initSceneByIndex, which switches automatic runs off when it changes the
    // area.
    setAuto(exploration::InterruptedAuto.get());
    win ? rewardRun() : showDefeat();
}

void TanSuo::showDefeat() {
    ToastLayer* dialog = showDialog("您在刚才的探索时遇到野兽袭击，并被打败", this);
    if (!isAuto_) return;

    const auto stopCounting = [dialog] { dialog->unschedule(ResumeTimer); };
    const auto resume = [this, stopCounting] {
        stopCounting();
        startTansuo();
    };
    // The counter is shared because the timer holds a copy of this function, and the direct call
    // below must count on the same number.
    const auto countDown = [dialog, resume, left = std::make_shared<int>(SecondsToResume)] {
        dialog->setSay(
            format("您在刚才的探索时遇到野兽袭击，并被打败，是否仍然继续进行探索?(%d秒后自动继续探索）", *left));
        // The value is tested before it is lowered: the calls show 7 down to 0, and the one
        // showing 0 resumes.
        if ((*left)-- > 0) return;
        resume();
        // Removed last, as resume still needs the dialog to stop its timer.
        dialog->removeFromParent();
    };
    dialog->setSure("继续", resume)->setCancel("停止", stopCounting);
    dialog->schedule(ResumeTimer, 1, countDown);
    // Shows the first number at once instead of after a second.
    countDown();
}
