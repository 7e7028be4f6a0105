// The mystery shop's page for decomposing (分解) heroes.
#include <algorithm>

#include "data/HeroCards.h"
#include "data/HeroDecomposition.h"
#include "data/RoleTool.h"
#include "items/CIcon.h"
#include "town/ShenMiShop.h"

namespace {

constexpr char QualityBoxes[] = "Image_1_12";
constexpr char CandidateStrip[] = "ScrollView_6";

// Used for the previewed beads as well as the decomposition, so both rest on the same figures.
constexpr HeroDecomposition Terms{.beadsByLabel = {3, 10, 30, 80, 150}, .refundsStarUps = true};

// Fills rows of five from the top left: index 7 is column 2 of row 1, at x 2 * 115 + 75 = 305 and
// y 245 - 155 = 90.
Vec2 placeOfCard(int index) {
    constexpr int Columns = 5;
    const int row = index / Columns;
    return {static_cast<float>(index % Columns * 115 + 75), static_cast<float>(245 - row * 155)};
}

bool isAmong(const std::vector<Role2*>& heroes, int objectID) {
    return std::ranges::any_of(heroes, [objectID](const Role2* hero) { return hero->getObjectID() == objectID; });
}

}  // namespace

void ShenMiShop::initFJ() {
    // Must precede listCandidates, which redraws the selection: after decompose the old pointers
    // stand for heroes that have been given up.
    selection_.clear();
    for (const NodePtr& child : widget(page_, QualityBoxes)->getChildren()) {
        if (auto* box = dynamic_cast<CheckBox*>(child.get()))
            box->setToggleListener([this](bool) { listCandidates(); });
    }
    onClick(rootNode_, "Button_95_0_0_0_1", [this] { chooseAutomatically(); });
    onClick(rootNode_, "Button_95_0_0_0_999", [this] { decompose(); });
    listCandidates();
}

// Rebuilds the strip from the ticked boxes, whose captions serve as the quality to filter by. With
// no box ticked it is empty. The selection is kept, so it may hold heroes that are no longer in
// the strip.
void ShenMiShop::listCandidates() {
    candidates_.clear();
    for (const NodePtr& child : widget(page_, QualityBoxes)->getChildren()) {
        auto* box = dynamic_cast<CheckBox*>(child.get());
        if (!box || !box->isSelected()) continue;
        const std::string& grade = widget<Text>(box, "Text_118")->getString();
        for (Role2* hero : RoleTool::getInstance()->getHeloByType(herofilter::Quality, grade)) {
            candidates_.push_back(hero);
        }
    }

    auto* strip = widget<ScrollView>(page_, CandidateStrip);
    strip->removeAllChildren();
    strip->setInnerContainerSize({120.f * static_cast<float>(candidates_.size()), 0});
    const TapFilter taps(strip);
    for (Role2* hero : candidates_) {
        // The child count is read before the icon is added, which gives 40, 120, 200 and so on.
        const float x = 40 + 80 * static_cast<float>(strip->getChildrenCount());
        CIcon* icon = strip->addChild(hero->getIcon2(herofilter::Stars));
        icon->setPosition({x, 40});
        // showSelection finds the hero of an icon by this tag.
        icon->setTag(hero->getObjectID());
        taps.onClick(icon->getClickBtn(), [this, hero] { choose(hero); });
    }
    setShown(page_, "NoCandidates", candidates_.empty());
    showSelection();
}

void ShenMiShop::choose(Role2* hero) {
    if (isAmong(selection_, hero->getObjectID())) return;
    // Signed sizes matter, as a selection kept from other boxes can outnumber the candidates. With
    // 5 to keep, 8 candidates allow 3 picks: at the fourth, 8 - 3 is no longer above 5.
    if (std::ssize(candidates_) - std::ssize(selection_) <= HeroDecomposition::HeroesToKeep) {
        showMessage("最少保留5个武将", 1);
    } else if (std::ssize(selection_) == HeroDecomposition::MostAtOnce) {
        showMessage("一次最多分解10个武将", 1);
    } else {
        selection_.push_back(hero);
        showSelection();
    }
}

void ShenMiShop::chooseAutomatically() {
    // Goes through choose, so duplicates are skipped and both limits hold. Only the first
    // MostAtOnce candidates are tried, including those already chosen.
    for (int index = 0; index < HeroDecomposition::MostAtOnce && index < std::ssize(candidates_); ++index)
        choose(candidates_[index]);
}

void ShenMiShop::deleteRoleByID(int objectID) {
    std::erase_if(selection_, [objectID](const Role2* hero) { return hero->getObjectID() == objectID; });
    showSelection();
}

void ShenMiShop::showSelection() {
    for (const NodePtr& child : widget(page_, CandidateStrip)->getChildren()) {
        if (auto* icon = dynamic_cast<CIcon*>(child.get())) icon->setGray(isAmong(selection_, icon->getTag()));
    }

    Node* area = widget(page_, "ScrollView_2");
    area->removeAllChildren();
    for (const Role2* hero : selection_) {
        const NodePtr card = hero->getSmallCard(herofilter::Stars);
        nameSmallCard(*card, *hero);
        card->setScale(1.1f);
        // The card joins the area further down, so the count is still its own index.
        card->setPosition(placeOfCard(area->getChildrenCount()));
        card->setTag(hero->getObjectID());
        onClick(card, "Button_1", [this, id = hero->getObjectID()] { deleteRoleByID(id); });
        area->addChild(card);
    }
    setShown(rootNode_, "Text_404", selection_.empty());
    setText(page_, "Text_4_0_0", Terms.beadsFor(selection_));
}

void ShenMiShop::decompose() {
    if (selection_.empty()) return;
    Terms.decompose(selection_);
    initFJ();
}
