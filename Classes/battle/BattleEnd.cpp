// The end of a fight: the check for the fallen, the decision and the banner.
#include "battle/BaseZDScene.h"
#include "battle/BattleBanner.h"
#include "battle/BattleExtLayer.h"
#include "battle/BattleSpeed.h"
#include "framework/Counters.h"
#include "framework/Sound.h"

namespace {

constexpr char Victories[] = "战斗胜利";
constexpr char Defeats[] = "战斗失败";

// Units already marked dead enter neither list, so `dieRoles` holds just those who have fallen
// since the last roll. The test is for less than 1 point, so a remaining fraction of a point
// counts as dead.
void callTheRoll(Army& army) {
    army.liveRoles.clear();
    army.dieRoles.clear();
    for (const std::shared_ptr<BBRole>& unit : army.roles) {
        if (!unit || unit->getIsDie()) continue;
        (unit->getNowHP(true) < 1 ? army.dieRoles : army.liveRoles).push_back(unit.get());
    }
    for (BBRole* unit : army.dieRoles) unit->doDie();
}

}  // namespace

void BaseZDScene::judeOver() {
    callTheRoll(my_);
    callTheRoll(ey_);
    if (my_.liveRoles.empty() || ey_.liveRoles.empty()) setGameWin(!my_.liveRoles.empty());
}

void BaseZDScene::setGameWin(bool win) {
    if (isOver_) return;
    isOver_ = true;
    canCastSkill_ = false;
    unscheduleUpdate();
    // At normal speed the wait below lasts one real second, whatever speed step the player chose.
    Director::get().setTimeScale(1);
    extLayer_->closeAfterDecision();
    if (win) {
        addCountByKey(Victories, 1);
    } else if (addCountByKey(Defeats, 1) % 3 == 1) {
        ShowFightAdvice.set(true);
    }
    runAction(act::sequence({act::delay(1), act::call([this, win] { gameWin(win); })}));
}

Node* BaseZDScene::gameWin(bool win) {
    playSound(win ? "sound/win.wav" : "sound/lose.wav");
    // `setGameWin` put the time scale back to 1, so the player's own speed is restored here for
    // the banner.
    applyBattleSpeed();
    return showResultBanner(win);
}
