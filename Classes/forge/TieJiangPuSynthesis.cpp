// The blacksmith's page that fuses gems and crystals into better ones.

#include "forge/TieJiangPuScene.h"
#include "framework/Children.h"
#include "framework/SaveBatch.h"
#include "items/CBaseObject.h"
#include "items/CIcon.h"
#include "items/Inventory.h"

namespace {

constexpr Color ShortColor{255, 0, 0};
constexpr Color SilverColor{251, 241, 34};
constexpr Color QuantityColor{107, 65, 40};

constexpr Vec2 OnlyFramePlace{72.46F, 282.97F};
// Higher by 69.23 than the only frame's place, which leaves room for a second frame.
constexpr Vec2 UpperFramePlace{72.46F, 352.2F};

void showMaterials(Node* page, const std::vector<GiveInfo>& materials) {
    for (int line = 0; line < std::ssize(materials); ++line) {
        const GiveInfo& material = materials[line];
        fillHolder(widget(page, format("Node_3_%d", line)), getDaojuByName(material.name)->getIcon2());
        setText(page, format("Text_47_%d", line), format("%sx%d", material.name.c_str(), material.count));
    }
    const bool hasTwo = materials.size() > 1;
    widget(page, "kuang_3")->setPosition(hasTwo ? UpperFramePlace : OnlyFramePlace);
    setShown(page, "kuang_3_0", hasTwo);
}

/// Also when a material is silver itself.
bool hasSilverFor(const Recipe& recipe, int quantity) {
    return !isShortOf(recipe.costOf(quantity), item::Silver);
}

}  // namespace

void TieJiangPuScene::initHC() {
    openPage(Page::Synthesis, "TJP/A_HC.csb");
    const auto changeQuantity = [this](int step) {
        // Stepping down stops at 1, and without a recipe both buttons do nothing. There is no
        // upper limit here: a quantity the player cannot afford merely turns red.
        if (!recipe_ || quantity_ + step < 1) return;
        quantity_ += step;
        reshHCDesc();
    };
    onClick(pageNode_, "Button_1", [changeQuantity] { changeQuantity(-1); });
    onClick(pageNode_, "Button_1_0", [changeQuantity] { changeQuantity(+1); });
    onClick(pageNode_, "Button_20", [this] { doHeCheng(); });
    initHCList();
}

void TieJiangPuScene::initHCList() {
    fillGrid(getObjectByTypes(format("%s,%s", itemtype::Gem, itemtype::ForgingCrystal)),
             [this](const Daoju& item) { showHCDesc(item, 1); });
}

void TieJiangPuScene::showHCDesc(const Daoju& item, int quantity) {
    // Held in a local first, so an item without a recipe leaves the recipe on show, and its
    // quantity, untouched.
    std::optional<Recipe> recipe = synthesisRecipe(item);
    if (!recipe) return;
    recipe_ = std::move(recipe);
    quantity_ = quantity;
    showMaterials(pageNode_, recipe_->materials);
    fillHolder(widget(pageNode_, "Node_3_1_2"), recipe_->output->getIcon2());
    setText(pageNode_, "Text_47_0_0", recipe_->output->getName());
    reshHCDesc();
}

// Needs `recipe_` to be set; its callers see to that. The two colours answer different questions:
// the silver's looks at silver across the whole cost, the quantity's at the materials alone.
void TieJiangPuScene::reshHCDesc() {
    auto* silver = widget<Text>(pageNode_, "Text_11_0");
    silver->setString(std::to_string(recipe_->silverFor(quantity_)));
    silver->setTextColor(hasSilverFor(*recipe_, quantity_) ? SilverColor : ShortColor);

    auto* quantity = widget<Text>(pageNode_, "Text_11_0_0");
    quantity->setString(std::to_string(quantity_));
    quantity->setTextColor(canPay(recipe_->materialsFor(quantity_)) ? QuantityColor : ShortColor);
}

void TieJiangPuScene::doHeCheng() {
    if (!recipe_ || !canPay(recipe_->costOf(quantity_))) {
        // Lack of silver is named first when materials are short too. With no recipe chosen, the
        // message is the one for materials.
        showMessage(recipe_ && !hasSilverFor(*recipe_, quantity_) ? "银币不足" : "材料不足", 1);
        return;
    }
    const SaveBatch together;
    if (!payCost(recipe_->costOf(quantity_))) return;
    addDaoju(recipe_->output, quantity_);

    // Refills the grid with the new counts. Unlike `initHC`, it does not go through `openPage`, so
    // the recipe and quantity survive.
    initHCList();
    // In case the first material has no recipe of its own, and this one stays on show.
    reshHCDesc();
    // Passing `quantity_` keeps the player's choice: after making 3, the quantity stays 3, whereas
    // a tap in the grid starts again at 1.
    showHCDesc(*getDaojuByName(recipe_->materials.front().name), quantity_);
    showMessage("合成成功", 1);
}
