// The blacksmith's page that breaks equipment down into crystals.

#include "data/Equip2.h"
#include "data/Role2.h"
#include "forge/EquipmentDetail.h"
#include "forge/TieJiangPuScene.h"
#include "framework/SaveBatch.h"
#include "items/CIcon.h"
#include "items/GiveTool.h"

namespace {

// The refusal message in `toggleForDecomposition` spells this number out itself, so the two have
// to change together.
constexpr int MostAtOnce = 6;

}  // namespace

void TieJiangPuScene::initFJ() {
    openPage(Page::Decomposition, "TJP/A_FJ.csb");
    onClick(pageNode_, "Button_2_0_2_2_0", [this] { doFenJie(); });

    // `fjList_` holds bare pointers to pieces, so a rebuilt list drops the selection, its strip of
    // icons and the detail together.
    const auto clearSelection = [this] {
        fjList_.clear();
        initFJChoose();
        hideEquipmentDetail(pageNode_);
    };
    equipList_.show(widget(pageNode_, "Image_5_0"),
                    {.rowTapped = [this](Node* row, Equip2* piece) { toggleForDecomposition(row, piece); },
                     .rebuilt = clearSelection,
                     .isTicked = [](const Equip2& piece) { return piece.getPutRole() != nullptr; }});
}

void TieJiangPuScene::toggleForDecomposition(Node* row, Equip2* piece) {
    showFJDesc(*piece);
    // `std::erase` returns how many entries it removed, so one call both deselects and tells which
    // case this is. With six chosen, tapping one of them leaves five, while tapping a seventh is
    // refused with its detail already on show.
    const bool wasSelected = std::erase(fjList_, piece) > 0;
    if (!wasSelected && std::ssize(fjList_) == MostAtOnce) {
        showMessage("一次最多分解6个装备", 1);
        return;
    }
    if (!wasSelected) fjList_.push_back(piece);
    setShown(row, "gou_47", !wasSelected);
    initFJChoose();
}

void TieJiangPuScene::showFJDesc(const Equip2& piece) {
    showEquipmentDetail(pageNode_, piece);
}

void TieJiangPuScene::initFJChoose() {
    Node* strip = widget(pageNode_, "ListView_117");
    strip->removeAllChildren();
    for (Equip2* piece : fjList_) {
        // Unguarded, because the icon's own handler hears the same tap first and closes the guard.
        addStripCell(strip, piece->getIcon2())->setClickListener([this, piece] { showFJDesc(*piece); });
    }
}

void TieJiangPuScene::doFenJie() {
    if (fjList_.empty()) return;
    const SaveBatch together;
    std::vector<GiveInfo> yield;
    for (Equip2* piece : fjList_) {
        // Yield and wearer are both read before `deleteData`, and the score is refreshed after it,
        // so that it no longer counts the piece.
        for (const GiveInfo& line : piece->getFJDaojus()) yield.push_back(line);
        Role2* wearer = piece->getPutRole();
        piece->deleteData();
        if (wearer) wearer->reshScore();
    }
    // This method does not empty `fjList_` itself; that is left to the `rebuilt` callback from
    // `initFJ`.
    equipList_.rebuild();
    GiveTool::showGive(yield);
}
