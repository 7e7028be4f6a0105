/*
 * Builds the list of owned pieces that match two filters and reports taps to the owner. The text
 * on each filter's label is the filter's state: choosing an entry rewrites the label, and rebuild
 * reads both labels back. pieces_ and the rows are made in the same order, so one index serves
 * both piece and row.
 */
#include "forge/EquipmentList.h"

#include <optional>

#include "data/Equip2Tool.h"
#include "data/SaveSlots.h"
#include "forge/EquipmentDetail.h"
#include "framework/Children.h"
#include "framework/Text.h"
#include "items/CIcon.h"

namespace {

constexpr char EveryLevel[] = "全部";

Text* labelOf(Node* filter) {
    return widget<Text>(filter, "Text_1111");
}

Node* dropDownOf(Node* filter) {
    return widget(filter, "Image_8");
}

/// In catalogue order, and the pieces of one item in the order of their save slots.
std::vector<Equip2*> ownedPieces(const std::string& types, std::optional<int> level) {
    std::vector<Equip2*> pieces;
    for (const int objectID : objectIDsBelowMarks(types)) {
        Equip2* piece = Equip2Tool::getInstance()->getEquip2ByID(objectID);
        // Without a level, every level passes. An ID for which getEquip2ByID returns null is left
        // out.
        if (piece && (!level || piece->getPutLevel() == *level)) pieces.push_back(piece);
    }
    return pieces;
}

}  // namespace

void EquipmentList::show(Node* panel, Owner owner) {
    // Must come before rebuild, which calls isTicked for each row and rebuilt at the end.
    owner_ = std::move(owner);
    view_ = widget<ListView>(panel, "ListView_2");
    taps_ = TapFilter(view_);
    emptyNotice_ = widget(panel, "NoEquipment");
    typeFilter_ = widget<Button>(panel, "Button_2_0_2_2_0_0_0");
    levelFilter_ = widget<Button>(panel, "Button_2_0_2_2_0_0_0_0");
    wireFilter(typeFilter_);
    wireFilter(levelFilter_);
    rebuild();
}

void EquipmentList::wireFilter(Button* filter) {
    onClick(filter, [filter] { dropDownOf(filter)->setVisible(true); });
    for (Widget* entry : childrenOf<Widget>(widget(filter, "ListView_1"))) {
        onClick(entry, [this, filter, entry] {
            labelOf(filter)->setString(widget<Text>(entry, "Text_11_0_0_0")->getString());
            rebuild();
        });
    }
}

void EquipmentList::rebuild() {
    hideDropDowns();
    const std::string& level = labelOf(levelFilter_)->getString();
    pieces_ = ownedPieces(labelOf(typeFilter_)->getString(),
                          level == EveryLevel ? std::nullopt : std::optional(getInt(level)));
    view_->removeAllChildren();
    for (Equip2* piece : pieces_) addRow(piece);
    view_->jumpToTop();
    emptyNotice_->setVisible(pieces_.empty());
    // Called last, when pieces_, the rows and the notice agree again. Row pointers that the owner
    // kept from before no longer belong to the list.
    owner_.rebuilt();
}

void EquipmentList::addRow(Equip2* piece) {
    const NodePtr row = loadLayout("TJP/A_zb.csb");
    setText(row, "Text_128", piece->getName());
    setText(row, "Text_1_0_02", format("%d级", piece->getPutLevel()));
    showSocketMarks(row.get(), *piece);
    widget(row, "Node_1")->addChild(piece->getIcon2())->getGou()->setVisible(owner_.isTicked(*piece));
    taps_.onClick(buttonOf(row.get()), [this, tapped = row.get(), piece] {
        // A tap on a row also closes a drop-down that was left open.
        hideDropDowns();
        highlight(tapped);
        owner_.rowTapped(tapped, piece);
    });
    view_->addChild(row);
}

void EquipmentList::hideDropDowns() {
    for (Button* filter : {typeFilter_, levelFilter_}) dropDownOf(filter)->setVisible(false);
}

Equip2* EquipmentList::piece(int index) const {
    return index >= 0 && index < std::ssize(pieces_) ? pieces_[index] : nullptr;
}

void EquipmentList::highlight(const Node* chosen) {
    for (const NodePtr& row : view_->getChildren()) {
        Button* button = buttonOf(row.get());
        // The chosen row is told apart by brightness alone, so it stays enabled and can be tapped
        // again. Null equals no row, which leaves them all bright.
        button->setBright(row.get() != chosen);
        button->setEnabled(true);
    }
}
