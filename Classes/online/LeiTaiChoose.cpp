/*
 * Takes the player from the search for an arena opponent to the battle. matchForAToken and
 * matchAgain check the price and go through findEnemy, while chooseEnemy asks for one given
 * player; both ways meet in requestOpponent. A usable reply goes to takeOpponent, which writes the
 * opponent to stored keys and onto the panel, and only then does onFound run. The visible buttons
 * mark the stage of a search, so init must have filled the widget pointers first.
 */
#include "online/LeiTaiChoose.h"

#include <algorithm>

#include "data/Account.h"
#include "data/ArenaLineUp.h"
#include "data/DailyReset.h"
#include "data/LineUp.h"
#include "engine/base/Random.h"
#include "framework/GameInfo.h"
#include "framework/HttpNode.h"
#include "framework/SaveBatch.h"
#include "heroes/LineUpButton.h"
#include "items/Inventory.h"

namespace {

constexpr int Anybody = 0;
constexpr int RematchStamina = 2;
constexpr float SearchSeconds = 0.7f;
constexpr int HeadsInSearch = 8;

constexpr char OpponentName[] = "Text_1";
constexpr char OpponentLevel[] = "Text_1_1";
constexpr char OpponentUnits[] = "vsPlayer5tigerListJson";

void flickThroughHeads(ImageView* portrait) {
    const auto showAnother = [portrait] { portrait->loadTexture(headPicture(engine::randomBelow(HeadsInSearch))); };
    // The picture changes at once and then every 0.2 seconds, until takeOpponent stops the
    // portrait's actions.
    portrait->runAction(act::forever(act::sequence({act::call(showAnother), act::delay(0.2f)})));
}

}  // namespace

bool LeiTaiChoose::init() {
    panel_ = widget(addChild(loadLayout("Toast/Toast_1.csb")), "Image_1");
    portrait_ = widget<ImageView>(panel_, "Image_20_2_0");
    matchButton_ = onClick(panel_, "Button_3_0_0", [this] { matchForAToken(); });
    rematchButton_ = onClick(panel_, "Button_3_0", [this] { matchAgain(); });
    fightButton_ = onClick(panel_, "Button_2", [this] { startFight(); });
    closeButton_ = onClick(panel_, "Button_1", [this] { removeFromParent(); });
    showHelpWhileHeld(panel_, "Button_14");
    offerLineUp(panel_, teammode::Arena);

    setPicture(panel_, "OwnHead", headPicture(UserIcon.get()));
    setText(panel_, "OwnName", UserName.get());
    setText(panel_, "OwnLevel", format("%d级", getDaojuCountByNmme(item::Level)));
    showTokens();
    showOnly({matchButton_, closeButton_});
    playPopIn(panel_);
    return true;
}

void LeiTaiChoose::matchForAToken() {
    if (getDaojuCountByNmme(item::ChallengeToken) < 1) {
        showMessage("挑战令不足", 1);
        return;
    }
    findEnemy([this] {
        deleteDaojuByName(item::ChallengeToken, 1);
        showTokens();
    });
}

void LeiTaiChoose::matchAgain() {
    if (getDaojuCountByNmme(item::Stamina) < RematchStamina) {
        showMessage("体力不足", 1);
        return;
    }
    findEnemy([] { deleteDaojuByName(item::Stamina, RematchStamina); });
}

void LeiTaiChoose::startFight() {
    ArenaFightsToday.add(1);
    removeFromParent();
    GoToScene(scene::ArenaBattle);
}

void LeiTaiChoose::showTokens() {
    setText(panel_, "Text_13", format("x%d", getDaojuCountByNmme(item::ChallengeToken)));
}

// An empty list hides all four buttons, as during a search, when the panel must not start a second
// one.
void LeiTaiChoose::showOnly(std::initializer_list<const Widget*> buttons) {
    for (Widget* button : {matchButton_, rematchButton_, fightButton_, closeButton_}) {
        button->setVisible(std::find(buttons.begin(), buttons.end(), button) != buttons.end());
    }
}

void LeiTaiChoose::findEnemy(std::function<void()> onFound) {
    showOnly({});
    setText(panel_, OpponentName, "正在匹配对手..");
    setText(panel_, OpponentLevel, "");
    flickThroughHeads(portrait_);

    const auto found = [this, onFound = std::move(onFound)] {
        showOnly({rematchButton_, fightButton_, closeButton_});
        onFound();
    };
    // Drops an earlier search that is still waiting out its delay, so that it sends no request.
    // The flicker runs on portrait_, not on this node, and goes on.
    stopAllActions();
    const auto ask = [this, found] {
        requestOpponent(Anybody, Match::Random, found, [this] { showOnly({closeButton_}); });
    };
    runAction(act::sequence({act::delay(SearchSeconds), act::call(ask)}));
}

// Never calls showOnly, so the two buttons that init left visible, match and close, are those the
// player sees. The match button loses its cost and leads straight to the battle, without the count
// in ArenaFightsToday that startFight adds.
void LeiTaiChoose::chooseEnemy(int vsUserId, std::function<void()> onFound) {
    setVisible(false);
    setText(matchButton_, "Text_1_0", "开始切磋");
    setShown(matchButton_, "Cost", false);
    onClick(matchButton_, [] { GoToScene(scene::ArenaBattle); });

    const auto found = [this, onFound = std::move(onFound)] {
        setVisible(true);
        onFound();
    };
    requestOpponent(vsUserId, Match::Revenge, found, [this] { removeFromParent(); });
}

void LeiTaiChoose::requestOpponent(int vsUserId, Match match, std::function<void()> onFound,
                                   std::function<void()> onFailure) {
    const ServerRequest request = ServerRequest("zv/getUserArenaVsInfoAction")
                                      .add("userId", UserId.get())
                                      .add("playerLevel", getDaojuCountByNmme(item::Level))
                                      .add("vsUserId", vsUserId);
    const auto answered = [this, match, onFound = std::move(onFound), onFailure](const ServerReply& reply) {
        // A reply without an array of units counts as a failure, and is caught before any stored
        // value changes.
        if (!reply.data[OpponentUnits].isArray()) {
            showMessage("未能找到对手，请稍后再试", 2);
            return onFailure();
        }
        // Lives until the callback returns, so the new opponent and whatever onFound takes fall
        // within one batch.
        const SaveBatch together;
        takeOpponent(reply.data, match);
        onFound();
    };
    sendRequest(*this, request, answered, std::move(onFailure), {.failToast = true});
}

void LeiTaiChoose::takeOpponent(const JsonValue& opponent, Match match) {
    VsPlayerUserId.set(opponent["vsPlayerUserId"].asInt());
    VsPlayerLevel.set(opponent["vsPlayerLevel"].asInt());
    VsPlayerName.set(opponent["vsPlayerName"].asString());
    setText(panel_, OpponentName, VsPlayerName.get());
    setText(panel_, OpponentLevel, format("%d级", VsPlayerLevel.get()));
    // The flicker repeats forever; left running, it would replace the opponent's head at its next
    // change.
    portrait_->stopAllActions();
    portrait_->loadTexture(headPicture(opponent["vsPlayerIconId"].asInt()));

    // Slots are cleared first because the reply may fill fewer than the last one did. After an
    // opponent in slots 0 and 1, one with only slot 0 would otherwise fight beside the old unit in
    // slot 1.
    for (int slot = 0; slot < LineUpSize; ++slot) enemyUnitKey(slot).set("");
    for (const JsonValue& record : opponent[OpponentUnits].elements()) {
        const ArenaUnit unit = ArenaUnit::fromJson(record);
        // The target of a revenge fights without a strategist.
        const std::string strategistField = match == Match::Random ? format(":%d", unit.isJunshi) : "";
        // In a random match a unit whose isJunshi is 1 gets ":1" at the end; in a revenge the
        // string ends where toBattleString() does.
        enemyUnitKey(unit.slot).set(unit.toBattleString() + strategistField);
    }
}
