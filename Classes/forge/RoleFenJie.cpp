/*
 * Runs a scene with one tab for breaking heroes up and one for rebirth, told apart by the text on
 * the tab. initType is the common way back to a clean page: it drops the choice and lists the
 * heroes anew, and tab taps, quality boxes and a finished decomposition all end there. A tap on a
 * head goes through initRole to choose or placeForRebirth. For decomposition chosen_ is the state,
 * and initChoose redraws the hand, the bead count and the marks from it after each change.
 */
#include "forge/RoleFenJie.h"

#include <algorithm>

#include "data/HeroDecomposition.h"
#include "data/RoleList.h"
#include "data/RoleTool.h"
#include "framework/Children.h"
#include "framework/SaveBatch.h"
#include "framework/Sound.h"
#include "items/GiveTool.h"
#include "items/Inventory.h"

namespace {

constexpr char DecompositionPage[] = "分解";
constexpr char RebirthPage[] = "重生";
constexpr char Hint[] = "Text_404";
constexpr char RebirthPlace[] = "kapaidi_2";

constexpr HeroDecomposition Terms{.beadsByLabel = {3, 8, 20, 80, 200}};

std::vector<Role2*> ownedHeroes() {
    return RoleTool::getInstance()->getHeloByType(herofilter::All);
}

/// Writes the name down the strip of a card that the next one leaves free.
void nameAlongEdge(Node& card, const std::string& name) {
    // Narrower than two full-width characters of size 30, so the text wraps after each one and
    // runs downwards.
    constexpr float OneCharacterWide = 40;
    Text* label = card.addChild(create<Text>(name, 30.F, font::Plain));
    label->setWrapWidth(OneCharacterWide);
    label->setAlignment(engine::Align::Center);
    label->setTextColor(themeColor("cream"));
    label->enableOutline(themeColor("ink"), 3);
    label->setAnchorPoint({0.5F, 1});
    label->setPosition({-74, 84});
}

}  // namespace

bool RoleFenJie::init() {
    CScene::init();
    root_ = addChild(loadLayout("RoleInfo/yangcheng/Fenjie.csb"));
    headList_ = addChild(create<RoleList>());
    headList_->setContentSize({87, 488});
    headList_->setPosition({58, 26});
    headList_->setClickNodeCallBack([this](Role2* hero, Node* /*head*/) { initRole(hero); });

    onClick(root_, "Button_100", [] { GoToScene(scene::HeroList); });
    onClick(root_, "Button_95_0_0_0", [this] { rebirth(); });
    widget(root_, "huxijiantou_1")->runAction(act::forever(act::sequence({act::fadeIn(0.5F), act::fadeOut(0.5F)})));
    wireDecomposition();
    // Comes last because it opens the starting page, which needs headList_ and qualityBoxes_.
    wireTabs();
    return true;
}

void RoleFenJie::wireDecomposition() {
    onClick(root_, "Button_95_0_0_0_0", [] { GoToScene(scene::MysteryShop); });
    onClick(root_, "Button_95_0_0_0_1", [this] { chooseAutomatically(); });
    onClick(root_, "Button_95_0_0_0_999", [this] { decompose(); });

    qualityBoxes_ = childrenOf<CheckBox>(widget(root_, "Image_1_12"));
    for (CheckBox* box : qualityBoxes_) {
        // Unguarded: a box toggles even when the guard drops its click, and heroes of an unticked quality must not stay
        // chosen.
        box->setToggleListener([this](bool /*selected*/) {
            playSound("sound/click.mp3");
            initType(pageIndex_);
        });
    }
}

void RoleFenJie::wireTabs() {
    tabs_ = childrenOf<Widget>(widget(root_, "ListView_1_0"));
    for (int index = 0; index < std::ssize(tabs_); ++index) {
        onClick(tabs_[index], [this, index] { initType(index); });
        // The tab that the layout has disabled is the starting page. initType then enables the
        // others, so no second page opens.
        if (!tabs_[index]->isEnabled()) initType(index);
    }
}

void RoleFenJie::initType(int pageIndex) {
    pageIndex_ = pageIndex;
    for (int index = 0; index < std::ssize(tabs_); ++index) {
        Node* panel = widget(root_, format("Panel_19_%d", index));
        panel->setVisible(index == pageIndex);
        tabs_[index]->setEnabled(index != pageIndex);
        if (index == pageIndex) panel_ = panel;
    }
    pageName_ = widget<Text>(tabs_[pageIndex], "Text_18")->getString();

    chosen_.clear();
    headList_->markRoles.clear();
    if (pageName_ == DecompositionPage) {
        setText(panel_, "Text_4_0_0_0", format("x%d", getDaojuCountByNmme(item::SoulBeads)));
        initChoose();
    } else if (pageName_ == RebirthPage) {
        placeForRebirth(nullptr);
    }

    displayed_ = getRolesByType();
    headList_->createHeadList(displayed_);
    setShown(root_, "NoHeroes", displayed_.empty());
}

std::vector<Role2*> RoleFenJie::getRolesByType() const {
    const auto isListed = [this](const Role2& hero) {
        // Rebirth lists locked heroes too; initRole turns them away when tapped.
        if (pageName_ == RebirthPage) return hero.getStar() > 0;
        const int label = hero.getLabel();
        // A label without a box of its own cannot be filtered out: with four boxes, an unlocked
        // hero of label 4 is listed whatever is ticked.
        return !hero.getIsLock() && (label >= std::ssize(qualityBoxes_) || qualityBoxes_[label]->isSelected());
    };
    std::vector<Role2*> heroes = ownedHeroes();
    std::erase_if(heroes, [&](const Role2* hero) { return !isListed(*hero); });
    return heroes;
}

void RoleFenJie::initRole(Role2* hero) {
    if (hero->getIsLock()) {
        showMessage("上锁武将无法进行操作,请先解锁", 1);
    } else if (pageName_ == DecompositionPage) {
        choose(hero);
    } else if (pageName_ == RebirthPage) {
        placeForRebirth(hero);
    }
}

void RoleFenJie::choose(Role2* hero) {
    // Counts all owned heroes, listed or not. With 8 owned and 5 to keep, the fourth tap finds 8 -
    // 3 = 5 and is refused.
    if (std::ssize(ownedHeroes()) - std::ssize(chosen_) <= HeroDecomposition::HeroesToKeep) {
        showMessage("至少需要保留五个武将", 1);
        return;
    }
    if (std::ssize(chosen_) == HeroDecomposition::MostAtOnce || std::ranges::count(chosen_, hero) > 0) return;
    chosen_.push_back(hero);
    initChoose();
}

void RoleFenJie::chooseAutomatically() {
    // Counts the listed heroes, not all owned ones: 7 listed and 5 to keep leave 2 to choose. With
    // fewer than 5 listed the result is negative, and the clamp turns it into an empty choice.
    const int spare = static_cast<int>(displayed_.size()) - HeroDecomposition::HeroesToKeep;
    chosen_.assign(displayed_.begin(), displayed_.begin() + std::clamp(spare, 0, HeroDecomposition::MostAtOnce));
    initChoose();
}

void RoleFenJie::deleteChoose(Role2* hero) {
    std::erase(chosen_, hero);
    initChoose();
}

void RoleFenJie::initChoose() {
    Node* hand = widget(panel_, "ScrollView_6");
    hand->removeAllChildren();
    for (Role2* hero : chosen_) {
        const NodePtr card = hero->getBigCard([this, hero] { deleteChoose(hero); });
        // The child count is the number of cards placed so far, so the cards stand at 0, 53, 106
        // and so on.
        card->setPosition({53 * static_cast<float>(hand->getChildrenCount()), -55});
        card->setScale(0.8F);
        // The cards overlap, and a tap is for the uppermost alone.
        widget<Widget>(card, "Button_108")->setSwallowTouches(true);
        // No card covers the last one, so it needs no name at its edge.
        if (hero != chosen_.back()) nameAlongEdge(*card, hero->getName());
        hand->addChild(card);
    }
    setText(panel_, "Text_4_0_0", Terms.beadsFor(chosen_));
    setShown(panel_, Hint, chosen_.empty());
    headList_->markRoles = chosen_;
}

void RoleFenJie::decompose() {
    if (chosen_.empty()) return;
    Terms.decompose(chosen_);
    // Clears chosen_ and reads the owned heroes again, so that no pointer to a decomposed hero
    // stays in the hand or the list.
    initType(pageIndex_);
}

void RoleFenJie::placeForRebirth(Role2* hero) {
    toBeReborn_ = hero;
    setShown(panel_, Hint, hero == nullptr);
    Node* place = widget(panel_, RebirthPlace);
    // Done before the null check, so that a null hero empties the place.
    place->removeAllChildren();
    if (!hero) return;
    Node* card = place->addChild(hero->getBigCard({}));
    card->setPosition({1, -50});
    card->setScale(0.7F);
}

void RoleFenJie::rebirth() {
    if (!toBeReborn_) return;
    // toBeReborn_ stays set after a rebirth; with the star now 0, another tap ends here and pays
    // no second refund.
    if (toBeReborn_->getStar() < 1) {
        showMessage("0星武将无需重生", 1);
        return;
    }
    // Lasts to the end of the method, so the reset and the refund share one batch.
    const SaveBatch together;
    // Asked for before the star and attribute points are reset, while the hero still has them.
    const std::vector<GiveInfo> refund = toBeReborn_->getGivesByLevel();
    RoleData* record = toBeReborn_->getRoleData();
    record->star = 0;
    record->attrPoints = {};
    toBeReborn_->setRoleData(record);
    toBeReborn_->saveData();

    widget(panel_, RebirthPlace)->removeAllChildren();
    GiveTool::showGive(refund);
    showMessage("重生成功", 1);
}
