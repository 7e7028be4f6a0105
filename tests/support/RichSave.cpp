#include "tests/support/RichSave.h"

#include "data/Equip2Tool.h"
#include "data/LineUp.h"
#include "data/RoleTool.h"
#include "data/Stage.h"
#include "data/UserData.h"
#include "framework/SaveBatch.h"
#include "items/Daoju_Equip.h"
#include "items/Daoju_Role.h"
#include "items/Inventory.h"

namespace {

void grantHeroes() {
    int count = 0;
    for (const Daoju* hero : getDaojusByType(itemtype::Hero)) doGetRole(hero->getName(), 4 - count++ % 5);
    const std::vector<Role2*> strongest = RoleTool::getInstance()->getHeloByType(herofilter::Power);
    for (const char* mode : {teammode::Campaign, teammode::MoneyTree, teammode::Tower, teammode::Arena}) {
        for (int position = 0; position < LineUpSize; ++position) {
            teamMemberKey(mode, position).set(strongest[position]->getObjectID());
        }
        teamStrategistKey(mode).set(strongest.front()->getObjectID());
    }
}

void grantItems() {
    for (const Daoju* piece : getDaojusByType(itemtype::AllEquipment)) addDaoju(piece, 1);
    for (const Daoju* item : DaojuTool::getInstance()->getAllDaojus()) {
        const bool isStackable = !item->as<Daoju_Role>() && !item->as<Daoju_Equip>();
        if (isStackable && item->getType() != itemtype::RandomDraw) setDaojuCount(item, 60);
    }
    setDaojuByName(item::Silver, 12'345'678);
    setDaojuByName(item::Ingots, 98'765);
    setDaojuByName(item::Stamina, 1234);
    for (const char* material : {item::SoulBeads, item::StarStone, item::RefiningStone}) setDaojuByName(material, 5000);
}

/// All but its very last stage.
void clearCampaign() {
    constexpr int Chapters = 6;
    constexpr int Stages = 8;
    stage::StageCount.set(Stages);
    for (int number = 0; number < Chapters * Stages - 1; ++number) {
        stage::ChapterIndex.set(number / Stages);
        stage::Index.set(number % Stages);
        stage::recordVictory(3 - number % 5 / 2);
    }
}

}  // namespace

void makePlayerRich() {
    const SaveBatch together;
    grantItems();
    setDaojuByName(item::Level, 45);
    setDaojuByName(item::Experience, 0);
    setDaojuByName(item::ExperienceNeeded, 0);
    setDaojuByName(item::VipPoints, 1000);
    UserData::getInstance()->judeVip();
    UserData::getInstance()->judeLevel();
    grantHeroes();
    clearCampaign();
}
