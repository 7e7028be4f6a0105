/*
 * Fills a running game's save directly through the game's own data classes, then drives the
 * screens for the one step that the server must answer, the name. makePlayerRich() grants items
 * before heroes and heroes before stages; writeRichSave() wraps it between entering the game and
 * dressing the line-up. The steps share no variables: they pass results on through the save, so
 * their order matters, since dressing reads the team keys that granting heroes has written.
 */
#include "tests/support/RichSave.h"

#include "data/Account.h"
#include "data/Equip2Tool.h"
#include "data/LineUp.h"
#include "data/RoleTool.h"
#include "data/Stage.h"
#include "data/UserData.h"
#include "framework/SaveBatch.h"
#include "heroes/Outfit.h"
#include "items/Daoju_Equip.h"
#include "items/Daoju_Role.h"
#include "items/Inventory.h"
#include "modes/Campaign.h"
#include "tests/support/GameDriver.h"

namespace {

void grantHeroes() {
    int count = 0;
    // The second argument cycles through 4, 3, 2, 1, 0: count++ % 5 binds tighter than the minus,
    // so the first hero gets 4, the fifth 0 and the sixth 4 again.
    for (const Daoju* hero : getDaojusByType(itemtype::Hero)) doGetRole(hero->getName(), 4 - count++ % 5);
    // Asked for after the grants, so that the new heroes are in it. The indexing below has no
    // bounds check and needs at least LineUpSize heroes here.
    const std::vector<Role2*> strongest = RoleTool::getInstance()->getHeloByType(herofilter::Power);
    for (const char* mode : {teammode::Campaign, teammode::MoneyTree, teammode::Tower, teammode::Arena}) {
        for (int position = 0; position < LineUpSize; ++position) {
            teamMemberKey(mode, position).set(strongest[position]->getObjectID());
        }
        // The strategist is the hero who also holds position 0 in the same mode.
        teamStrategistKey(mode).set(strongest.front()->getObjectID());
    }
}

void grantItems() {
    for (const Daoju* piece : getDaojusByType(itemtype::AllEquipment)) addDaoju(piece, 1);
    for (const Daoju* item : DaojuTool::getInstance()->getAllDaojus()) {
        const bool isStackable = !item->as<Daoju_Role>() && !item->as<Daoju_Equip>();
        if (isStackable && item->getType() != itemtype::RandomDraw) setDaojuCount(item, 60);
    }
    // These amounts come after the loop, which would otherwise replace them with its 60.
    setDaojuByName(item::Silver, 12'345'678);
    setDaojuByName(item::Ingots, 98'765);
    setDaojuByName(item::Stamina, 1234);
    for (const char* material : {item::SoulBeads, item::StarStone, item::RefiningStone}) setDaojuByName(material, 5000);
}

/// All but its very last stage, with three, two or one stars.
void clearCampaign() {
    const std::vector<campaign::Chapter>& chapters = campaign::chapters();
    int number = 0;
    for (int chapter = 0; chapter < std::ssize(chapters); ++chapter) {
        const int stages = chapters[chapter].stageCount;
        // recordVictory() is handed nothing but stars, so chapter, stage count and stage index
        // have to be set before it.
        stage::ChapterIndex.set(chapter);
        stage::StageCount.set(stages);
        // The comparison counts as 1 in the last chapter and 0 elsewhere: a last chapter of 10
        // stages runs from index 0 to 8. `number` goes on across chapters.
        for (int index = 0; index < stages - (chapter + 1 == std::ssize(chapters)); ++index, ++number) {
            stage::Index.set(index);
            // Integer division makes the stars repeat as 3, 3, 2, 2, 1: number 4 gives 3 - 4 / 2 =
            // 1, and number 5 starts over with 3.
            stage::recordVictory(3 - number % 5 / 2);
        }
    }
}

void dressLineUp() {
    for (int position = 0; position < LineUpSize; ++position) {
        // A position whose key leads to no hero is skipped.
        if (Role2* hero = RoleTool::getInstance()->getRoleByID(teamMemberKey(teammode::Campaign, position).get())) {
            putOnBestPieces(*hero);
        }
    }
}

/// As a player does: on the profile screen, which asks the server.
void chooseName(GameDriver& game, std::string_view name) {
    game.tap("Button_67");
    game.tap("Image_12/Button_2");
    game.tap("Head3/Button_54");
    game.type("TextField_1", name);
    game.tap("Button_2_1");
    game.waitForText("取名成功");
    game.tapText("确定");
}

}  // namespace

void makePlayerRich() {
    // Named, so that it lives until the function returns and spans all the changes below; an
    // unnamed one would end at once.
    const SaveBatch together;
    grantItems();
    // Level, experience and VIP points follow grantItems(), whose 60 of each stackable item could
    // overwrite them. They precede the two calls below, which take no arguments and so can work
    // just from what is stored.
    setDaojuByName(item::Level, 45);
    setDaojuByName(item::Experience, 0);
    setDaojuByName(item::ExperienceNeeded, 0);
    setDaojuByName(item::VipPoints, 1000);
    UserData::getInstance()->judeVip();
    UserData::getInstance()->judeLevel();
    grantHeroes();
    clearCampaign();
}

void writeRichSave(const std::filesystem::path& dataDir, std::string_view name) {
    GameDriver game(dataDir);
    game.enterGame();
    makePlayerRich();
    // Needs both the equipment and the campaign line-up that makePlayerRich() has just stored.
    dressLineUp();
    chooseName(game, name);
    game.open(scene::MainCity);
    if (UserName.get() != name) throw std::runtime_error("the server did not take the name " + std::string(name));
}
