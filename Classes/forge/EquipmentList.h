// The blacksmith's list of owned equipment, with its two drop-down filters.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/Clicks.h"

class Equip2;

/// Runs the list panel of the gem page or the decomposition page. The panel's handlers point at this object, so it must
/// outlive the panel.
class EquipmentList {
public:
    struct Owner {
        std::function<void(Node* row, Equip2* piece)> rowTapped;
        /// The old rows are gone.
        std::function<void()> rebuilt;
        /// Whether a piece's icon is ticked.
        std::function<bool(const Equip2& piece)> isTicked;
    };

    /// Takes over a panel and fills it.
    void show(Node* panel, Owner owner);
    void rebuild();
    void hideDropDowns();

    /// Both are null for an index outside the list.
    Equip2* piece(int index) const;
    Node* row(int index) const { return view_->getItem(index); }

    /// Makes this row, and no other, look chosen and leaves every row tappable. Null is for none.
    void highlight(const Node* chosen);
    static Button* buttonOf(Node* row) { return widget<Button>(row, "Button_1"); }

private:
    void wireFilter(Button* filter);
    void addRow(Equip2* piece);

    Owner owner_;
    ListView* view_ = nullptr;
    Node* emptyNotice_ = nullptr;
    Button* typeFilter_ = nullptr;
    Button* levelFilter_ = nullptr;
    TapFilter taps_;
    std::vector<Equip2*> pieces_;
};
