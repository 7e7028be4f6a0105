/*
 * Leads a stage from wave to wave, with a talk before and after each fight. initEnemy loads the
 * current wave, gameSatr plays its opening talk, and the end of that talk starts the base's fight.
 * The outcome comes back through gameWin, whose closing talk leads on to the next wave or to the
 * result. The talks all run through showTalkOnce, which starts a fight at the end only if the
 * battle is not marked as over.
 */
#include "battle/FBBattleScene.h"

#include <algorithm>
#include <utility>

#include "battle/BattleExtLayer.h"
#include "battle/BattleSpeed.h"
#include "battle/StageResult.h"
#include "data/UserData.h"
#include "framework/Counters.h"
#include "framework/SaveBatch.h"
#include "framework/Sound.h"
#include "framework/Table.h"
#include "items/GiveTool.h"
#include "items/Inventory.h"

namespace {

/// Counts every wave that is won, and every defeat.
constexpr char WavesFought[] = "副本战斗";

}  // namespace

bool FBBattleScene::init() {
    if (!BaseZDScene::init()) return false;
    if (const std::string picture = stage::BackImage.get(); !picture.empty()) setBackground(picture);
    setText(sceneNode_, "Text_2222qe", stage::Name.get());
    return true;
}

void FBBattleScene::addSceneNode() {
    useLayout("ZhanDou/FuBenScene.csb");
}

void FBBattleScene::setBackground(std::string_view picture) {
    setPicture(sceneNode_, "Image_back", picture);
}

void FBBattleScene::initEnemy() {
    if (const std::string name = stage::WaveTable.get(); tableExists(name)) {
        const std::vector<stage::EnemyWave>& waves = table<stage::EnemyWave>(name);
        if (waveIndex_ < std::ssize(waves)) {
            waveCount_ = static_cast<int>(waves.size());
            wave_ = waves[waveIndex_];
            for (int slot = 0; slot < LineUpSize; ++slot) enemyUnitKey(slot).set(wave_.roles[slot]);
        }
    }
    // Read before showVictory records the stars, so the run that first clears the stage still
    // plays its last winning talk.
    wasCleared_ = stage::starsKey(stage::ChapterIndex.get(), stage::Index.get()).get() > 0;
    BaseZDScene::initEnemy();
}

void FBBattleScene::gameSatr() {
    // Cleared before the wait, because the callback takes a set flag for a quit, and showTalkOnce
    // starts the fight only while it is clear.
    setIsOver(false);
    scheduleOnce("startTalk", 0, [this] {
        // The player may have quit in this very frame.
        if (!getIsOver()) showTalk(wave_.startTalk, {});
    });
}

void FBBattleScene::showTalk(std::string_view talk, std::function<void()> onEnd) {
    // Stored first, as an empty talk calls it before showTalk returns.
    onTalkEnd_ = std::move(onEnd);
    talkQueue_ = parseTalk(talk);
    showTalkOnce();
}

void FBBattleScene::showTalkOnce() {
    talkOverlay_.remove();
    if (talkQueue_.empty() || wasCleared_ || !talkOverlayFactory()) {
        if (!getIsOver()) BaseZDScene::gameSatr();
        applyBattleSpeed();
        // Taken out before the call, so that it runs once and a later talk cannot meet it again.
        if (const std::function<void()> onEnd = std::exchange(onTalkEnd_, {})) onEnd();
        return;
    }
    // The line lies over the controls, and takes every tap.
    extLayer_->closeOptions();
    talkOverlay_ = addChild(talkOverlayFactory()(talkQueue_.front(), [this] { showTalkOnce(); }), PopupLayer);
    talkOverlay_->setTag(PopupLayer);
    talkQueue_.pop_front();
}

Node* FBBattleScene::gameWin(bool win) {
    addCountByKey(WavesFought, 1);
    if (win) {
        showTalk(wave_.winTalk, [this] { afterWonWave(); });
    } else {
        playSound("sound/lose.wav");
        showTalk(wave_.loseTalk, [this] { showDefeat(); });
    }
    return nullptr;
}

void FBBattleScene::afterWonWave() {
    // With three waves, the wins move the index to 1, 2 and 3, and the third shows the victory.
    // Without a table the count stays 0, and the first win is enough.
    if (++waveIndex_ >= waveCount_) return showVictory();
    scheduleOnce("nextWave", 1, [this] {
        initEnemy();
        gameSatr();
    });
}

void FBBattleScene::showVictory() {
    const auto isLost = [](const std::shared_ptr<BBRole>& unit) { return unit && unit->getIsDie(); };
    const int stars = stage::starsFor(static_cast<int>(std::count_if(my_.roles.begin(), my_.roles.end(), isLost)));

    const SaveBatch batch;
    // The base's gameWin is called by name: the override would count the wave again and replay the
    // talk.
    Node* panel = addStageResult(*BaseZDScene::gameWin(true), true, stage::recordVictory(stars));
    playStageStars(*panel, stars);
    showSpoils(GiveTool::getGivesByStrAndCount(stage::Rewards.get(), getFuBenGiveCount()), false);

    const int cost = stage::Stamina.get();
    Widget* replay = widget<Widget>(panel, "Button_3");
    replay->setEnabled(getDaojuCountByNmme(item::Stamina) >= cost);
    onClick(replay, [cost] {
        // The button was enabled by an earlier count, so the tap checks again by paying, and the
        // scene changes only if the stamina could be taken.
        if (deleteDaojuByName(item::Stamina, cost)) GoToScene(scene::StageBattle);
    });
    onClick(panel, "Button_3_0", [] { GoToScene(scene::Stages); });
}

void FBBattleScene::showDefeat() {
    onClick(addStageResult(*BaseZDScene::gameWin(false), false), "Button_13", [] { GoToScene(scene::StageDetail); });
}
