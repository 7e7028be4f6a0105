/*
 * Tests the popup that shows and grants rewards, and the item icons it is made of. Most tests go
 * through give(), which parses a reward string and hands the list to GiveTool::showGive(), with
 * merging and granting switched on unless told otherwise. The granting happens during that call,
 * so counts can be checked while the popup is still open. The icons are then read from the node
 * tree in the order in which they appear. The icon tests check texts, pictures and the panel shown
 * while an icon is held.
 */
#include <tuple>

#include "data/Equip2Tool.h"
#include "data/RoleTool.h"
#include "data/SaveSlots.h"
#include "engine/base/Format.h"
#include "engine/scene/Sprite.h"
#include "framework/Popup.h"
#include "framework/SaveBatch.h"
#include "items/CBaseObject.h"
#include "items/CIcon.h"
#include "items/GiveTool.h"
#include "items/Inventory.h"
#include "tests/support/GameTest.h"

using testing::ElementsAre;
using testing::SizeIs;

namespace {

std::vector<CIcon*> iconsOnScreen() {
    std::vector<CIcon*> icons;
    for (Node* node : screen::nodes()) {
        if (auto* icon = dynamic_cast<CIcon*>(node)) icons.push_back(icon);
    }
    return icons;
}

std::vector<std::string> namesOnScreen() {
    std::vector<std::string> names;
    for (const CIcon* icon : iconsOnScreen()) names.push_back(icon->getNameText()->getString());
    return names;
}

NodePtr give(std::string_view text, bool merge = true, bool grant = true, std::function<void()> onClose = {}) {
    return GiveTool::showGive(GiveTool::getGivesByStrAndCount(text), std::move(onClose), merge, grant);
}

using RewardPopup = GameTest;
using Icon = GameTest;

TEST_F(RewardPopup, GrantsAtOnceWhatItShowsAndClosesByItsButton) {
    int closed = 0;
    // The beads merge into one icon of 100 + 20 at the first one's place, while heroes and weapons
    // get an icon per piece. The entry with count 0 vanishes. That makes 2 + 1 heroes and 2 + 1
    // weapons.
    give("魂珠*100,砍柴刀*2,魂珠*20,2J关羽*2,张飞,2J刘备*0,火凤扇", true, true, [&] { ++closed; });
    EXPECT_THAT(namesOnScreen(), ElementsAre("魂珠x120", "砍柴刀", "砍柴刀", "关羽", "关羽", "张飞", "火凤扇"));
    EXPECT_EQ(getDaojuCountByNmme(item::SoulBeads), 120);
    EXPECT_THAT(RoleTool::getInstance()->getHeloByType("全部"), SizeIs(3));
    EXPECT_THAT(Equip2Tool::getInstance()->getEquipByType("武器"), SizeIs(3));

    tapAt(find("Button_1")->getWorldBounds().center());
    EXPECT_EQ(closed, 0) << "the button waits 0.3 s";
    settle();
    screenshot("items/rewards");
    tap("Button_1");
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(isShown("ListView_2"));
}

TEST_F(RewardPopup, CanShowWithoutMergingOrGranting) {
    give("魂珠*100,魂珠*20", false, false);
    // Unmerged, the two bead entries keep their own icons; without granting, the stored count
    // stays 0.
    EXPECT_THAT(namesOnScreen(), ElementsAre("魂珠x100", "魂珠x20"));
    EXPECT_EQ(getDaojuCountByNmme(item::SoulBeads), 0);
}

TEST_F(RewardPopup, ClosesAlsoWhenItHoldsNothing) {
    int closed = 0;
    const NodePtr popup = GiveTool::showGive({}, [&] { ++closed; });
    settle();
    EXPECT_FALSE(popup->findByName("Image_1")->isVisible());
    tap("Button_1");
    EXPECT_EQ(closed, 1);
    // In contrast to showGive(), which opens an empty popup that can be closed, this returns null
    // for an empty list.
    EXPECT_EQ(GiveTool::doGiveDaojus({}), nullptr);
}

TEST_F(RewardPopup, ScrollsWhenItHoldsMoreThanFits) {
    give("布衣*40");
    settle();
    screenshot("items/rewards-many");
    ASSERT_THAT(iconsOnScreen(), SizeIs(40));
    // The last icon starts outside the visible part of the list and must come within reach by
    // dragging.
    drag("ListView_2", {0, 600});
    EXPECT_TRUE(screen::isReachable(*iconsOnScreen().back()->getClickBtn()));
    tap("Button_1");
}

TEST_F(RewardPopup, GrantsNoMoreHeroesOrPiecesThanTheSaveHasRoomFor) {
    // A mail's reward string may ask for billions; each hero or piece takes a save slot of its own.
    for (const auto& [owner, slots, reward] :
         {std::tuple{"砍柴刀", "SaveEquip", "砍柴刀*999999999"}, std::tuple{"关羽", "SaveRole", "2J关羽*999999999"}}) {
        // For the hero the owner's name differs from the reward's: the graded name grants the
        // plain hero, under whose id the slots are counted.
        const Daoju* item = getDaojuByName(owner);
        {
            const SaveBatch together;
            // Fills all slots but two with dummy records, under keys made of the prefix, the item
            // id and the slot number. The count is set to match, and the batch ends with this
            // block, before the reward is given.
            for (int slot = 0; slot < SlotsPerItem - 2; ++slot) {
                StoredKey<std::string>(format("%s_%d_%d", slots, item->getDaojuID(), slot)).set("taken");
            }
            setDaojuCount(item, SlotsPerItem - 2);
        }
        const NodePtr popup = give(reward);
        // Two free slots allow two pieces, so the popup must show two icons and not the number
        // asked for.
        EXPECT_THAT(iconsOnScreen(), SizeIs(2)) << reward;
        // Granting past the popup must stop at the same limit, and the gained total must not count
        // what was refused.
        addDaoju(item, 999999999);
        EXPECT_EQ(getDaojuCount(item), SlotsPerItem) << reward;
        EXPECT_LE(totalGainedKey(owner).get(), 2) << reward;
        // The popup goes before the next round, whose icon count would otherwise include the two
        // of this one.
        popup->removeFromParent();
        settle();
    }
}

TEST_F(RewardPopup, LetsTouchesThrough) {
    int taps = 0;
    // The button is added before the popup and so lies below it. Two taps, at the centre and 200
    // to the right, must both reach it.
    auto* under = runningScene()->addChild(create<Button>("mengb.png"));
    under->setPosition(DesignSize.center());
    under->setClickListener([&] { ++taps; });
    give("魂珠");
    settle();
    tapAt(DesignSize.center());
    tapAt(DesignSize.center() + Vec2{200, 0});
    EXPECT_EQ(taps, 2);
}

TEST_F(Icon, WritesItsCountOrItsName) {
    struct Case {
        int count;
        const char* countText;
        const char* nameText;
    };
    // Zero leaves both texts empty, and 1 or -1 shows the bare name. 15000 is written out, while
    // 20000 is shortened to 2万, two times ten thousand; the name text keeps the full number.
    const Case cases[] = {
        {0, "", ""}, {1, "", "银币"}, {-1, "", "银币"}, {15000, "15000", "银币x15000"}, {20000, "2万", "银币x20000"}};
    const Daoju* silver = getDaojuByName(item::Silver);
    for (const Case& expected : cases) {
        EXPECT_EQ(silver->getIcon2(expected.count)->getCountText()->getString(), expected.countText);
        EXPECT_EQ(silver->getIcon2(expected.count, "", true)->getNameText()->getString(), expected.nameText);
    }
}

TEST_F(Icon, ShowsAPanelWhileHeldAndRemovesOnlyThat) {
    const NodePtr rewards = give("星月石*3");
    // Here the part after the colon is a text of its own for the panel, not a weight.
    CIcon* tipped = runningScene()->addChild(getIcons("元宝:首次通关可得").at(0));
    tipped->setPosition({40, 600});
    settle();

    hold(tipped->getClickBtn());
    EXPECT_TRUE(shows("首次通关可得"));
    release();
    EXPECT_FALSE(shows("首次通关可得"));

    const std::string desc = getDaojuByName(item::StarStone)->getDesc();
    // This icon has no text of its own, so its panel shows the item's description. Letting go
    // removes the panel and must leave the popup beneath it running.
    hold("ListView_2/Button_2");
    EXPECT_TRUE(shows(desc));
    screenshot("items/item-panel");
    release();
    EXPECT_FALSE(shows(desc));
    EXPECT_TRUE(rewards->isRunning());
}

TEST_F(Icon, AStacksPanelHasItsButtonsInOrderAndStaysOpen) {
    std::string pressed;
    CBaseObject stack("星月石*3");
    stack.addDescBtn("B", [&] { pressed += "B"; });
    // B was added earlier, yet buttons passed to getDescPan() come first, so the panel reads A,
    // then B. The second tap works only because the first did not close it.
    popIn(stack.getDescPan({{"A", [&] { pressed += "A"; }}}));
    tapText("B");
    tapText("A");
    screenshot("items/stack-panel");
    EXPECT_EQ(pressed, "BA");
    EXPECT_TRUE(shows("A | B"));
}

/// The book's own picture is that of its slot; what tells two books of a slot apart is what they forge, on the page.
TEST_F(Icon, AForgingBookShowsOnItsPageWhatItForges) {
    const auto pages = [](const char* book) {
        std::vector<std::string> pictures;
        // Holding the icon keeps the button taken from it valid while its pictures are collected.
        const std::shared_ptr<CIcon> icon = getDaojuByName(book)->getIcon2();
        const Button* picture = icon->getImageBtn();
        pictures.push_back(picture->getPicture().getFile());
        // The button's own picture comes first, then those laid on it. A child that is not a
        // sprite makes the cast throw.
        for (const NodePtr& page : picture->getChildren())
            pictures.push_back(dynamic_cast<const Sprite&>(*page).getPicture().getFile());
        return pictures;
    };
    EXPECT_THAT(pages("火凤扇制造书"), ElementsAre("icon/icon7029.png", "icon/icon4001.png"));
    EXPECT_THAT(pages("倚天剑制造书"), ElementsAre("icon/icon7029.png", "icon/icon4005.png"));
    EXPECT_THAT(pages("火凤羽袍制造书"), ElementsAre("icon/icon7023.png", "icon/icon4002.png"));
    EXPECT_THAT(pages("火凤扇"), ElementsAre("icon/icon4001.png"));
}

TEST_F(Icon, ExistsForEveryItemOfTheCatalogue) {
    for (const Daoju* item : DaojuTool::getInstance()->getAllDaojus()) item->getIcon2();
    // An unknown name is not in the catalogue's list, so its icon is built separately.
    getDaojuByName("传国玉玺")->getIcon2();
}

}  // namespace
