/*
 * Turns the server's reply into the state of the month, and the sign-in table into rewards and
 * chests. The table's first row is copied to the save and parsed from there, while the later rows
 * are one reward each. The price of a make-up follows BuQianCount, which beginSignInMonth sets
 * back together with the chest flags.
 */
#include "town/SignIn.h"

#include "engine/base/Format.h"
#include "framework/Json.h"
#include "framework/SaveBatch.h"
#include "framework/Table.h"
#include "framework/Text.h"

namespace {

// Has to cover the chests that the table defines, since beginSignInMonth clears the flags of just
// so many.
constexpr int ChestCount = 3;
constexpr int FirstMakeUpPrice = 10;
constexpr int MakeUpPriceStep = 5;

const StoredKey<std::string> ChestDefinitions{"QD_Baoxiang"};

struct SignInRow {
    std::string mate;

    static SignInRow read(TableRow& row) { return {row.text("Mate")}; }
};

const std::vector<SignInRow>& signInRows() {
    return table<SignInRow>("WJ_EveryDayGive");
}

StoredKey<bool> chestClaimedKey(int index) {
    return {engine::format("EveryDayGiveBox%d", index)};
}

}  // namespace

SignInMonth SignInMonth::fromReply(const JsonValue& data) {
    return {.dayCount = static_cast<int>(data["signKaConfigList"].size()),
            .currentMonthNum = data["currentMonthNum"].asInt(),
            .signNum = data["signNum"].asInt(-1),
            .unSignNum = data["unSignNum"].asInt(),
            .isTodayCanSign = data["isTodayCanSign"].asInt() != 0};
}

std::vector<GiveInfo> signInRewards() {
    std::vector<GiveInfo> rewards;
    // Skipping the chest row puts row 1 at index 0, which is how signNum counts.
    for (std::size_t row = 1; row < signInRows().size(); ++row) rewards.emplace_back(signInRows()[row].mate);
    return rewards;
}

std::vector<SignInChest> signInChests() {
    // With an empty table the definitions stored earlier stay in use.
    if (!signInRows().empty()) ChestDefinitions.set(signInRows().front().mate);
    std::vector<SignInChest> chests;
    for (const std::string& definition : splitByString(ChestDefinitions.get(), "/")) {
        const std::vector<std::string> pieces = splitByString(definition, ":");
        if (pieces.size() < 2) continue;
        // "5:A/10:B" gives threshold 5 with flag EveryDayGiveBox0 and threshold 10 with
        // EveryDayGiveBox1. A skipped definition uses up no flag number.
        chests.push_back({getInt(pieces[0]), pieces[1], chestClaimedKey(static_cast<int>(chests.size()))});
    }
    return chests;
}

int buQianPrice() {
    // With none made up the next costs 10, after three 25. The sum is taken in 64 bits and then
    // brought into int's range.
    return saturate(FirstMakeUpPrice + std::int64_t{MakeUpPriceStep} * BuQianCount.get());
}

void beginSignInMonth() {
    const SaveBatch together;
    BuQianCount.set(0);
    for (int index = 0; index < ChestCount; ++index) chestClaimedKey(index).set(false);
}
