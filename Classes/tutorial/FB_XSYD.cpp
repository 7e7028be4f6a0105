/*
 * Runs the battles of the tutorial's guided stages, with stage::Index choosing what is special
 * about each. The result is recorded as a victory however the fight went. gameWin then shows the
 * spoils and raises the flag of the next guide, or for 张角's stage hands over to winOverZhangJiao,
 * whose dialogue leads back to the city. XSYD reads those flags when it chooses what to show on a
 * later screen.
 */
#include "tutorial/FB_XSYD.h"

#include <array>

#include "battle/BattleExtLayer.h"
#include "battle/BattleSpeed.h"
#include "battle/StageResult.h"
#include "data/HeroCards.h"
#include "data/Role2.h"
#include "framework/SaveBatch.h"
#include "framework/Sound.h"
#include "heroes/HeloYangCheng.h"
#include "items/GiveTool.h"
#include "items/Inventory.h"
#include "tutorial/GuideFlags.h"
#include "tutorial/XSYD.h"

namespace {

constexpr char ZhangJiao[] = "张角";
// The last guided stage, counting from 0. It also sizes Prizes, so the list there has to grow with
// GuidedStages: an entry left out would hold null pointers, and gameWin dereferences nextGuide.
constexpr int ZhangJiaoStage = tutorial::GuidedStages - 1;
constexpr std::array<const char*, LineUpSize> ZhangJiaoAndGuards{
    "黄巾军:300,130,30,10", "黄巾军:300,130,10,20", "张角:600,150,10,50", "", "",
};
constexpr char ZhangJiaoTreasures[] = "2级红宝石,2级绿宝石,高级召唤令,星月石*50,精炼石*20";

constexpr int Stars = 3;
constexpr Vec2 SpeedButton{935, 30};

struct StagePrize {
    const char* reward;
    const StoredKey<bool>* nextGuide;
};
/// Of the stages before 张角's.
constexpr std::array<StagePrize, ZhangJiaoStage> Prizes{{
    {"砍柴刀,布衣", &tutorial::EquipmentGuideDue},
    {"1级红宝石,1级绿宝石", &tutorial::BlacksmithGuideDue},
    {"星月石*5", &DevelopmentGuidePending},
}};

void returnToTheCity() {
    GoToScene(scene::MainCity);
}

/// Here a defeat has spoils too, which take the place of its advice.
void moveAdviceBelowSpoils(Node* resultPanel) {
    Node* advice = widget(resultPanel, "Panel_1_0");
    advice->setScale(0.56f);
    advice->setPosition({231, -11});
}

}  // namespace

bool FB_XSYD::init() {
    if (!FBBattleScene::init()) return false;
    applyBattleSpeed();
    return true;
}

void FB_XSYD::initEnemy() {
    playMusic("sound/zhandou.mp3");
    if (stage::Index.get() != ZhangJiaoStage) return FBBattleScene::initEnemy();
    // The slots are written before BaseZDScene::initEnemy, which is called here in place of
    // FBBattleScene's version.
    for (int slot = 0; slot < LineUpSize; ++slot) enemyUnitKey(slot).set(ZhangJiaoAndGuards[slot]);
    BaseZDScene::initEnemy();
}

void FB_XSYD::turnAdd() {
    BaseZDScene::turnAdd();
    // The count is read after the base class has handled the turn. The hint comes once, at count 2
    // of the first stage.
    if (getTurnCount() != 2 || stage::Index.get() != 0) return;
    // Stays set until the player follows the hint, whose callback clears it.
    isYDStop = true;
    XSYD* overlay = XSYD::addTo(*this, PopupLayer);
    overlay->addItem(step::look(SpeedButton, "点击这里可以调整战斗速度").then([this] {
        extLayer_->setSpeed(2);
        isYDStop = false;
    }));
    overlay->doNext();
}

Node* FB_XSYD::gameWin(bool win) {
    // The stage is never fought this way again, so all that it brings is stored with its progress.
    const SaveBatch together;
    // The base class is told of a victory even after a defeat; the real outcome goes only to the
    // result panel.
    Node* banner = BaseZDScene::gameWin(true);
    const int experience = stage::recordVictory(Stars);
    const int index = stage::Index.get();
    if (index == ZhangJiaoStage) {
        // The dialogue takes the place of the usual result, so callers have to accept a null
        // banner.
        banner->removeFromParent();
        winOverZhangJiao();
        return nullptr;
    }

    Node* panel = addStageResult(*banner, win, experience);
    playStageStars(*panel, Stars);
    moveAdviceBelowSpoils(panel);
    onClick(panel, "Button_13", returnToTheCity);
    // Hiding the other buttons leaves Button_13, and with it the city, as the way on.
    for (const char* otherWayOn : {"Button_3", "Button_3_0"}) setShown(panel, otherWayOn, false);
    if (index >= 0 && index < std::ssize(Prizes)) {
        showSpoils(GiveTool::getGivesByStrAndCount(Prizes[index].reward), false);
        Prizes[index].nextGuide->set(true);
    }
    return banner;
}

void FB_XSYD::winOverZhangJiao() {
    // Treasures, hero and flag are granted before the dialogue starts, within gameWin's batch, so
    // leaving it halfway loses nothing. The gift step at its end names the same treasures.
    for (const GiveInfo& line : GiveTool::getGivesByStrAndCount(ZhangJiaoTreasures)) {
        addDaojuByName(line.name, line.count);
    }
    const Role2* recruit = doGetRole(ZhangJiao, tutorial::GivenHeroLabel);
    tutorial::CompletionGiftDue.set(true);

    // Without a recruit to present, the last step goes straight to the city.
    const auto present = [recruit] { recruit ? presentNewHero(*recruit, returnToTheCity) : returnToTheCity(); };
    XSYD* overlay = XSYD::addTo(*this, PopupLayer);
    overlay->addItems({
        step::right(ZhangJiao, "我输了，你确实很强，如果你的队伍中有我的加入一定会如虎添翼。"),
        step::left(cast::Player, "嗯...让我考虑一下...."),
        step::right(ZhangJiao, ".........."),
        step::right(ZhangJiao, "我这有一些宝贝，我全部送给你！"),
        step::left(cast::Player, "好的那我同意了"),
        step::grantedGift(ZhangJiaoTreasures).numbered(2).then(present),
    });
    overlay->doNext();
}
