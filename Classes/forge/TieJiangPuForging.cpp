// The blacksmith's page that forges divine weapons from their books.

#include "forge/TieJiangPuScene.h"
#include "framework/Children.h"
#include "framework/SaveBatch.h"
#include "items/CBaseObject.h"
#include "items/CIcon.h"
#include "items/Daoju_Equip.h"
#include "items/GiveTool.h"
#include "items/Inventory.h"
#include "items/PanelLists.h"

namespace {

constexpr Color MaterialColor{155, 87, 53};
constexpr Color ShortColor{213, 52, 58};

// Finds each book by name, joining the weapon's name and the book suffix. Weapons without such a
// book, and books of which the player has none, are left out.
std::vector<CBaseObject> ownedBooks() {
    std::vector<CBaseObject> books;
    for (const Daoju* weapon : getDaojusByType(itemtype::AllEquipment)) {
        const Daoju* book = findDaoju<Daoju_Book>(weapon->getName() + itemtype::ForgingBook);
        if (book && getDaojuCount(book) > 0) books.emplace_back(book, getDaojuCount(book));
    }
    return books;
}

/// Red when the player has less than the whole cost asks of the item, on however many lines.
NodePtr createMaterialLine(const GiveInfo& material, const std::vector<GiveInfo>& cost) {
    const int owned = getDaojuCountByNmme(material.name);
    // The colour compares against the whole cost, the figures against this line only. With 5 owned
    // and two lines asking 3 each, both lines read 5/3 and are still red, because 6 are needed.
    const Color color = isShortOf(cost, material.name) ? ShortColor : MaterialColor;
    const std::shared_ptr<Text> name = createPanelLine(material.name, 20, color);
    // The figures are a child of the name, so their position is relative to it and they move along
    // with it.
    Text* counts = name->addChild(createPanelLine(format("%d/%d", owned, material.count), 20, color));
    counts->setAnchorPoint({});
    counts->setPosition({180, 0});
    return name;
}

}  // namespace

void TieJiangPuScene::initDZ2() {
    openPage(Page::Forging, "TJP/A_DZ2.csb");
    onClick(pageNode_, "Button_20", [this] { doDuanZao(); });
    initDZList();
}

void TieJiangPuScene::initDZList() {
    const std::vector<CBaseObject> books = ownedBooks();
    // The cast holds because `ownedBooks` lists nothing but items found as `Daoju_Book`.
    fillGrid(books, [this](const Daoju& book) { showDZDesc(*book.as<Daoju_Book>()); });
}

void TieJiangPuScene::showDZDesc(const Daoju_Book& book) {
    // `doDuanZao` forges whatever is kept here, so the book shown last is the one that gets used.
    recipe_ = forgingRecipe(book);
    const Daoju_ShenBing& weapon = *book.getDaoju();
    fillHolder(widget(pageNode_, "Node_3_0"), book.getIcon2(-1, {}, true));
    fillHolder(widget(pageNode_, "Node_3_00"), weapon.getIcon2(0, weapon.getEquipGrowDesc(), true));
    setText(pageNode_, "WeaponName", weapon.getName());
    setShown(pageNode_, "NoRecipe", false);

    Node* materials = widget(pageNode_, "ListView_1");
    materials->setVisible(true);
    materials->removeAllChildren();
    const std::vector<GiveInfo> cost = recipe_->costOf(1);
    for (const GiveInfo& material : recipe_->materials) materials->addChild(createMaterialLine(material, cost));

    auto* silver = widget<Text>(pageNode_, "Text_11_0");
    silver->setString(std::to_string(recipe_->silver));
    silver->setTextColor(isShortOf(cost, item::Silver) ? ShortColor : themeColor("ink"));
}

void TieJiangPuScene::doDuanZao() {
    // `openPage` resets the recipe, so until a book is tapped this gives the same message as a
    // lack of materials.
    if (!recipe_ || !canPay(recipe_->costOf(1))) {
        showMessage("材料不足", 1);
        return;
    }
    const SaveBatch together;
    if (!payCost(recipe_->costOf(1))) return;
    // The output has to be read before `initDZ2`, which resets `recipe_` through `openPage`.
    // Building the page again also refreshes the list of books.
    GiveTool::showGive({GiveInfo(recipe_->output->getName(), 1)});
    initDZ2();
}
