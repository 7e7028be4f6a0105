// The fixture of the tests of the hero list, equipment and development.
#pragma once

#include "data/Equip2Tool.h"
#include "data/RoleTool.h"
#include "heroes/ChosenHero.h"
#include "items/Inventory.h"
#include "tests/support/GameTest.h"

class HeroScreenTest : public GameTest {
protected:
    /// The player starts with no hero at all.
    void SetUp() override {
        GameTest::SetUp();
        for (Role2* hero : ownedHeroes()) hero->deleteData();
    }

    static Role2* recruit(const char* name, int label, int stars = 0) {
        Role2* hero = doGetRole(name, label);
        hero->getRoleData()->star = stars;
        hero->saveData();
        hero->reshScore();
        return hero;
    }

    static Equip2* obtain(const char* name) {
        const std::shared_ptr<Equip2> piece = Equip2::createNew(getDaojuByName(name));
        piece->doGet();
        return piece.get();
    }

    static std::vector<Role2*> ownedHeroes() { return RoleTool::getInstance()->getHeloByType(herofilter::All); }

    /// The same hero after a restart.
    static Role2* reloaded(const Role2* hero) { return RoleTool::getInstance()->getRoleByID(hero->getObjectID()); }

    void openOn(const Role2* hero, const char* sceneName) {
        ChooseRoleId.set(hero->getObjectID());
        open(sceneName);
    }

    int numberIn(std::string_view path) { return std::stoi(textOf(path)); }
    bool isEnabled(std::string_view path) { return find<Widget>(path)->isEnabled(); }

    /// Taps the icon of an entry in the grid of equipment.
    void tapPiece(int index) { tap(widget(find("ScrollView_1")->getChildren().at(index), "Button_2")); }

    /// The tutorial points at fixed places.
    void expectUnder(Vec2 point, std::string_view path) { EXPECT_TRUE(find<Widget>(path)->hitTest(point)) << path; }
};
