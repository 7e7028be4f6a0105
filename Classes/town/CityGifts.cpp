/*
 * Hands out a festival gift and the day's challenge tokens, each guarded by a stored flag that is
 * changed along with the grant, so that a repeated call gives nothing more.
 */
#include "town/CityGifts.h"

#include "data/DailyReset.h"
#include "data/UserData.h"
#include "framework/Popup.h"
#include "framework/SaveBatch.h"
#include "framework/Text.h"
#include "items/GiveTool.h"
#include "items/Inventory.h"

namespace {

bool isFeastToday() {
    // Both days are 0 until the server has told the date.
    return FeastDay.get() != 0 && FeastDay.get() == CurrentDate.get();
}

}  // namespace

bool isFeastGiftDue() {
    return isFeastToday() && !FeastGiftTaken.get();
}

void claimFeastGift() {
    const std::string feast = FeastTitle.get();
    if (!isFeastToday()) {
        const std::string day = FeastDayName.get();
        showMessage(format("下次领取礼物节日礼物时间是【%s-%s】,请记得来领礼物哦", day.c_str(), feast.c_str()), 2);
    } else if (FeastGiftTaken.get()) {
        showMessage(format("您已领取过%s礼物，请下次节日再来。", feast.c_str()), 2);
    } else {
        const SaveBatch together;
        const std::string gives = FeastGives.get();
        GiveTool::showGive(GiveTool::getGivesByStrAndCount(gives));
        // An entry such as gem*3 is shown as gemx3; only the message is changed, not the stored
        // text.
        showMessage(format("领取%s礼物【%s】", feast.c_str(), replaced(gives, "*", "x").c_str()), 3);
        FeastGiftTaken.set(true);
    }
}

void refillChallengeTokens() {
    // A player below the level leaves with the flag still set, so reaching level 10 later the same
    // day still brings the tokens.
    if (!DailyGiftDue.get() || getUserLevel() < ArenaLevel) return;
    const SaveBatch together;
    const int tokens = getLeitaiMaxCount();
    GiveTool::showGive({{item::ChallengeToken, tokens}});
    // Sets the count rather than adding to it: with 3 tokens left and a maximum of 5 the player
    // ends with 5, not 8.
    setDaojuByName(item::ChallengeToken, tokens);
    DailyGiftDue.set(false);
}
