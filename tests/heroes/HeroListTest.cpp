/*
 * Tests the hero list: its sorting and filters, the pages about the chosen hero, the atlas and the
 * presets that are filled by tapping cards. The fixture's four heroes all differ in label and in
 * stars, so an order by either has one right answer. A card's tag is its hero's object id, and the
 * helpers use it to get from cards to heroes and back. ChooseRoleId carries the choice to the
 * other screens, and the last test checks what these do when it names nobody.
 */
#include <array>

#include "data/LineUp.h"
#include "items/DaojuTool.h"
#include "tests/heroes/HeroScreenTest.h"

namespace {

using testing::ElementsAre;

class HeroListTest : public HeroScreenTest {
protected:
    void SetUp() override {
        HeroScreenTest::SetUp();
        huangGai = recruit("黄盖", 1, 1);
        guanYu = recruit("关羽", 4, 12);
        diaoChan = recruit("貂蝉", 3, 2);
        zhangFei = recruit("张飞", 2, 5);
    }

    // Returns the heroes in the order of the scroll view's children. A child whose tag belongs to
    // no hero is passed over.
    std::vector<Role2*> listed() {
        std::vector<Role2*> heroes;
        for (const NodePtr& card : find("ScrollView_1")->getChildren()) {
            if (Role2* hero = RoleTool::getInstance()->getRoleByID(card->getTag())) heroes.push_back(hero);
        }
        return heroes;
    }

    Node* cardOf(const Role2* hero) { return runningScene()->findByTag(hero->getObjectID()); }
    void tapCard(const Role2* hero) { tap(widget(cardOf(hero), "Button_1")); }
    bool isMarked(const Role2* hero) { return widget(cardOf(hero), "Button_2")->isVisible(); }

    void sortBy(std::string_view key) {
        tap("Button_212");
        tapText(key);
    }

    // Keeps one entry for each slot, with nullptr where the slot is empty or its id belongs to no
    // hero, so positions can be compared too.
    static std::vector<Role2*> membersOf(int preset) {
        std::vector<Role2*> members;
        for (int slot = 0; slot < LineUpSize; ++slot) {
            members.push_back(RoleTool::getInstance()->getRoleByID(presetMemberKey(preset, slot).get()));
        }
        return members;
    }

    Role2* huangGai = nullptr;
    Role2* guanYu = nullptr;
    Role2* diaoChan = nullptr;
    Role2* zhangFei = nullptr;
};

TEST_F(HeroListTest, SortsAndFiltersWithoutLosingTheChosenHero) {
    openOn(diaoChan, scene::HeroList);
    // By stars in descending order: 12, 5, 2, 1.
    EXPECT_THAT(listed(), ElementsAre(guanYu, zhangFei, diaoChan, huangGai));
    tapText("升序");
    EXPECT_THAT(listed(), ElementsAre(huangGai, diaoChan, zhangFei, guanYu));
    sortBy("战斗力");
    EXPECT_EQ(listed().front(), guanYu);

    sortBy("阵营");
    EXPECT_EQ(numberIn("Text_136_0"), 0) << "no one of 魏";
    // The filter leaves the list empty, yet the details stay with the chosen hero. She is absent
    // from the next two lists as well, and the last check finds her still chosen.
    EXPECT_EQ(textOf("Text_73"), "貂蝉");
    tapText("蜀");
    EXPECT_THAT(listed(), ElementsAre(guanYu, zhangFei));
    sortBy("品质");
    tapText("B");
    EXPECT_THAT(listed(), ElementsAre(huangGai));
    EXPECT_EQ(ChooseRoleId.get(), diaoChan->getObjectID());
}

TEST_F(HeroListTest, ACardShowsItsHerosNameBesideTheFigureItIsSortedBy) {
    openOn(diaoChan, scene::HeroList);
    for (const char* key : {"星级", "战斗力", "品质"}) {
        // Comparing as a string_view compares the text; two const char pointers would be compared
        // by address.
        if (key != std::string_view("星级")) sortBy(key);  // the list opens sorted by stars
        for (const NodePtr& card : find("ScrollView_1")->getChildren()) {
            const Role2* hero = RoleTool::getInstance()->getRoleByID(card->getTag());
            if (!hero) continue;
            const Rect name = widget(card, "Text_name")->getWorldBounds();
            const Rect figure = widget(card, "Node_1")->getChildren().at(0)->getWorldBounds();
            EXPECT_EQ(screen::captionOf(*widget(card, "Text_name")), hero->getName()) << key;
            // The figure's bottom edge is measured against the middle of the name, so a slight
            // overlap of the two boxes is tolerated.
            EXPECT_GT(figure.bottom(), name.center().y) << key << ": the figure covers the name";
        }
    }
}

TEST_F(HeroListTest, ATapChoosesTheHeroForTheNextScreenAndADragDoesNot) {
    // Eleven heroes in all, which gives the list something to scroll.
    for (const char* name : {"刘备", "郭嘉", "诸葛亮", "孙尚香", "蔡文姬", "张角", "孙策"}) recruit(name, 2, 1);
    open(scene::HeroListAlias);
    EXPECT_EQ(textOf("Text_73"), "关羽") << "the first, for want of a remembered one";
    // The drag starts on a card that is not the chosen one. If it were taken for a tap, the name
    // shown would change to 张飞.
    drag(cardOf(zhangFei)->convertToWorldSpace({}), {0, 40});
    settle();
    EXPECT_EQ(textOf("Text_73"), "关羽");
    // Undoes the scrolling, so that the cards tapped next are back in their places.
    find<ScrollView>("ScrollView_1")->jumpToTop();

    tapCard(guanYu);
    screenshot("heroes/list");
    tap("Button_73");
    EXPECT_TRUE(shows("青龙斩"));
    EXPECT_FALSE(isShown("Button_100"));
    screenshot("heroes/list-skill");
    // The skill page is open at this point. A hero without a skill cannot stay on it, so choosing
    // him has to turn back to the first page.
    tapCard(huangGai);
    EXPECT_FALSE(isShown("Image_skill_23")) << "quality B has no skill";
    EXPECT_TRUE(isShown("Button_100")) << "back on the first page";

    expectUnder({550, 340}, "Button_81");
    expectUnder({540, 85}, "Button_303");
    tap("Button_303");
    EXPECT_EQ(textOf("Text_1n"), "黄盖");
    tap("Button_139");
    tap("Button_81");
    EXPECT_EQ(NowScene.get(), scene::HeroEquipment);
    EXPECT_EQ(ChooseEquipType.get(), "武器");
}

TEST_F(HeroListTest, TheEquipmentTabTakesAPieceOffAndLeadsToASlot) {
    // The score without equipment, to which both the screen and the hero must return once the
    // weapon is off.
    const int bare = guanYu->getScore();
    guanYu->putOnEquip2(obtain("砍柴刀"));
    openOn(guanYu, scene::HeroList);
    EXPECT_EQ(textOf("Text_80_sx_eq_1"), std::string("+") + std::to_string(guanYu->getDataOnlyEquip().ad));
    EXPECT_GT(guanYu->getScore(), bare);

    tap("Button_2_1_4_1_0");
    tap("Button_212");
    screenshot("heroes/list-equipment");
    // Closes the sorting menu, which was opened for the picture, before the page beneath is used
    // again.
    tap("SortVeil");
    tap("Button_84_zb_0/Button_2");
    tapText("卸下");
    EXPECT_EQ(numberIn("Text_1_eq_1"), 0);
    EXPECT_EQ(numberIn("zhandouliscore"), bare);
    EXPECT_EQ(guanYu->getScore(), bare);

    // This slot is empty, so the tap leads to the equipment screen with the slot's own type
    // already selected.
    tap("Button_84_zb_2");
    EXPECT_EQ(NowScene.get(), scene::HeroEquipment);
    EXPECT_EQ(ChooseEquipType.get(), "头饰");
}

TEST_F(HeroListTest, TheAtlasShowsEveryHeroButLeadsNowhere) {
    openOn(diaoChan, scene::HeroList);
    // Opens the presets first, so that the switch to the atlas has to put their panel away.
    tap("Button_2412d");
    sortBy("图鉴");
    EXPECT_FALSE(isShown("xiaomianban_1"));
    // The atlas counts the hero entries among the items, not the four heroes owned.
    EXPECT_EQ(numberIn("Text_136_0"), std::ssize(getDaojusByType(itemtype::Hero)));
    EXPECT_EQ(textOf("Text_73"), "貂蝉");
    // She has label 3, so the atlas opens with the growth of that label. The SS tab then shows
    // label 4 for the same hero without changing her.
    EXPECT_EQ(numberIn("Text_80_zz_1"), diaoChan->getGrowData(3).ad);
    screenshot("heroes/atlas");
    tapText("SS");
    EXPECT_EQ(numberIn("Text_80_zz_1"), diaoChan->getGrowData(4).ad);

    tap("Button_73");
    tap("Button_73_0");
    for (const char* name : {"Button_303", "Button_81", "Button_2412d"}) EXPECT_FALSE(isShown(name)) << name;
    // Outside the atlas an empty slot leads to the equipment screen, as the previous test shows.
    // Here the tap must change neither the scene nor the chosen hero.
    tap("Button_2_1_4_1_0");
    tap("Button_84_zb_0");
    EXPECT_EQ(NowScene.get(), scene::HeroList);
    EXPECT_EQ(ChooseRoleId.get(), diaoChan->getObjectID());
    EXPECT_EQ(ownedHeroes().size(), 4U);
}

TEST_F(HeroListTest, OnlyTapsOnCardsFillAPreset) {
    presetMemberKey(1, 0).set(guanYu->getObjectID());
    // An id without a hero: the slot has to count as empty and be available to the next hero.
    presetMemberKey(1, 1).set(990001);
    presetStrategistKey(1).set(guanYu->getObjectID());
    openOn(huangGai, scene::HeroList);
    tap("Button_2412d");
    // No preset is selected yet, so this tap must not put him into one. Reordering the cards
    // afterwards must not count as tapping them either.
    tapCard(zhangFei);
    tapText("队伍2");
    tapText("升序");
    EXPECT_THAT(membersOf(1), ElementsAre(guanYu, nullptr, nullptr, nullptr, nullptr));

    // 张飞 takes slot 1 and 貂蝉 slot 2. The tap on 关羽 in between changes nothing, since he already
    // stands in slot 0.
    for (const Role2* hero : {zhangFei, guanYu, diaoChan}) tapCard(hero);
    EXPECT_THAT(membersOf(1), ElementsAre(guanYu, zhangFei, diaoChan, nullptr, nullptr));
    screenshot("heroes/list-presets");

    // Tapping slot 0 removes its hero and makes it the place for the next card. Slot 4 is then
    // chosen the same way, which leaves slot 3 empty between the members.
    tap("Button_44_0_0");
    EXPECT_FALSE(isMarked(guanYu));
    tapCard(huangGai);
    EXPECT_TRUE(isMarked(huangGai));
    tap("Button_44_0_4");
    tapCard(guanYu);
    EXPECT_FALSE(isShown("Image_96"));
    EXPECT_THAT(membersOf(1), ElementsAre(huangGai, zhangFei, diaoChan, nullptr, guanYu));
    type("TextField_1", "虎贲");

    tap("Close");
    // The cards tapped while the preset was edited did not change the chosen hero. Once the
    // presets are closed, a tap chooses again.
    EXPECT_EQ(textOf("Text_73"), "黄盖");
    tapCard(zhangFei);
    EXPECT_EQ(textOf("Text_73"), "张飞");
    EXPECT_EQ(presetNameKey(1).get(), "虎贲");
    // The strategist was taken out and put back into another slot, and he keeps his post.
    EXPECT_EQ(presetStrategistKey(1).get(), guanYu->getObjectID());
}

TEST_F(HeroListTest, TheOtherScreensFallBackOnTheFirstHeroOrOnTheList) {
    const std::array screens{scene::HeroEquipment, scene::HeroDevelopment, scene::HeroAttributes};
    ChooseRoleId.set(990001);
    for (const char* name : screens) {
        open(name);
        EXPECT_TRUE(shows("黄盖")) << name;
    }
    // ownedHeroes() returns a vector of its own, so deleting heroes does not disturb the loop.
    for (Role2* hero : ownedHeroes()) hero->deleteData();
    for (const char* name : screens) {
        GoToScene(name);
        wait(1);
        EXPECT_TRUE(isShown("NoHero")) << name;
    }
}

}  // namespace
