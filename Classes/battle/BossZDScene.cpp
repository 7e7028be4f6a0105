#include "battle/BossZDScene.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "battle/BattleExtLayer.h"
#include "battle/Boos.h"
#include "data/BossFight.h"
#include "data/RoleBattleData.h"
#include "data/UserData.h"
#include "framework/HttpNode.h"

namespace {

/// A little-endian count, four bytes of padding, and a `RoleBattleData` image for each boss.
const StoredKey<CUserDefault::Data> BossRecords{"ENEMYS_BATTLEDATA"};

constexpr FormationSlot LoneBossSlot{{{780, 215}, 1.15f, 2}, 0};
/// Darkens the sunny village of the backdrop to the dusk in which the boss appears.
constexpr Color Gloom{176, 112, 150};
constexpr int ResultZOrder = 10;
constexpr float ResultSeconds = 4;

/// One, unless the save holds whole records for more.
int bossCount() {
    constexpr int HeaderSize = 8;
    const CUserDefault::Data data = BossRecords.get();
    if (data.size() < HeaderSize) return 1;
    const int stated = data[0] | data[1] << 8 | data[2] << 16 | data[3] << 24;
    const int whole = static_cast<int>((data.size() - HeaderSize) / RoleBattleData::ImageSize);
    return std::clamp(std::min(stated, whole), 1, LineUpSize);
}

void returnToBossScreen() {
    GoToScene(scene::WorldBoss);
}

}  // namespace

bool BossZDScene::init() {
    if (!BaseZDScene::init()) return false;
    extLayer_->setVisible(false);
    return true;
}

void BossZDScene::initEnemy() {
    clearSide(Side::Enemy);
    setPicture(sceneNode_, "ImageBack", "FuBen/0.jpg");
    widget(sceneNode_, "ImageBack")->setColor(Gloom);

    const std::string unit = BossUnit.get();
    const int count = unit.empty() ? 0 : bossCount();
    if (count == 1) ey_.formation[0] = LoneBossSlot;
    for (int slot = 0; slot < count; ++slot) {
        const auto boss = create<Boos>(unit);
        placeUnit(boss, Side::Enemy, slot);
        boss->setIsAuto(false);
    }
}

void BossZDScene::gameSatr() {
    BaseZDScene::gameSatr();
    // A boss that nobody hits hardly moves, so a player without heroes would wait minutes for the first check.
    judeOver();
}

void BossZDScene::createAction(BBRole* unit) {
    const bool wantsToCast = unit->getTeamType() == Side::Enemy && unit->getSP() <= ey_.souls.hunCount;
    if (wantsToCast && doRoleHelloSkill(unit)) {
        caster_ = unit;
    } else {
        BaseZDScene::createAction(unit);
    }
}

void BossZDScene::turnAdd() {
    // Other units cast besides their turns, so the base counts no skill as an action.
    if (BBRole* boss = std::exchange(caster_, nullptr)) boss->AttEnd();
    BaseZDScene::turnAdd();
}

int BossZDScene::getDamageDealt() const {
    int damage = 0;
    for (const std::shared_ptr<BBRole>& boss : ey_.roles) {
        if (boss) damage = saturatingSubtract(damage, boss->getAddHP());
    }
    return damage;
}

Node* BossZDScene::gameWin(bool /*win*/) {
    Director::get().setTimeScale(1);
    const int user = getUserID();
    const int damage = getDamageDealt();
    const std::string seq = BossFightSeq.get();
    const std::string beginTime = BossFightBeginTime.get();
    sendRequest(*this,
                ServerRequest("boss/saveBossVsResultAction")
                    .add("userId", user)
                    .add("bossKill", damage)
                    .add("seq", seq)
                    .add("beginTimeStr", beginTime)
                    .sign(user, damage, seq, beginTime),
                [this, damage](const ServerReply& reply) { showResult(damage, reply.data["showAddMana"].asInt()); }, {},
                {.retry = true, .failToast = true, .giveUp = returnToBossScreen});
    // This defeat is no sign that the player needs advice.
    ShowFightAdvice.set(false);
    return nullptr;
}

void BossZDScene::showResult(int damage, int prestige) {
    Node* panel = popIn(loadLayout("shijieboos/OverPan.csb"), this, ResultZOrder);
    setText(panel, "Text_2", format("造成伤害：%d", damage));
    setText(panel, "Text_2_0", format("威望：%d", prestige));
    onClick(panel, "Button_8", returnToBossScreen);
    scheduleOnce("leave", ResultSeconds, returnToBossScreen);
}
