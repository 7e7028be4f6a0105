/*
 * Checks a list of thirty heroes: a tap on a head chooses its hero, a drag changes which heads
 * exist without choosing, and an index or ID outside the list is ignored. Each test starts from
 * the list that SetUp builds. Choices come back through the click callback, which adds them to
 * chosen.
 */
#include "data/Role2.h"
#include "data/RoleList.h"
#include "tests/support/GameTest.h"

namespace {

class RoleListTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The arguments are the same for all thirty, so the tests tell heroes apart by pointer and
        // object ID.
        for (int i = 0; i < 30; ++i) heroes.push_back(doGetRole("关羽", 2));
        list = runningScene()->addChild(create<RoleList>(), 5000);
        list->setPosition({55, 86});
        list->createHeadList(heroes);
        list->setClickNodeCallBack([this](Role2* hero, Node*) { chosen.push_back(hero); });
        settle();
    }

    std::vector<Role2*> heroes;
    std::vector<Role2*> chosen;
    RoleList* list = nullptr;
};

TEST_F(RoleListTest, ATapChoosesAndADragScrollsTheWindowOfHeads) {
    tap(widget(list->getChildByTag(1), "Button_2"));
    EXPECT_THAT(chosen, testing::ElementsAre(heroes[1]));
    EXPECT_EQ(find("HeadSelection")->getPosition(), list->getPosByIndex(1));

    list->markRoles = {heroes[10]};
    drag(widget(list->getChildByTag(3), "Button_2")->getWorldBounds().center(), {0, 300});
    settle();
    // Still only the tap's choice, although the drag began on a head's button.
    EXPECT_EQ(chosen.size(), 1U);
    EXPECT_EQ(list->getChildByTag(0), nullptr);
    EXPECT_EQ(list->getChildrenCount(), 11) << "ten heads and the marker";
    EXPECT_TRUE(widget(list->getChildByTag(10), "mengban_2")->isVisible());
    EXPECT_FALSE(widget(list->getChildByTag(9), "mengban_2")->isVisible());
}

TEST_F(RoleListTest, AHeroWithoutAHeadCanBeChosenButNotOneOutsideTheList) {
    list->chooseRoleIndex(30);
    list->chooseRoleID(-1);
    EXPECT_FALSE(isShown("HeadSelection"));

    list->chooseRoleID(heroes[25]->getObjectID());
    EXPECT_THAT(chosen, testing::ElementsAre(heroes[25]));
    EXPECT_EQ(find("HeadSelection")->getPosition(), list->getPosByIndex(25));
}

}  // namespace
