// The VIP board.
#pragma once

#include <string_view>

#include "framework/CScene.h"

struct VipPage;

/// An overlay with a page for each VIP level: its privileges, its gift pack, which is sold once, and its daily gift.
class VipScene : public Layer {
public:
    /// Shows the page of that level, if there is one.
    void initVip(int level);
    /// Takes away the button that leads to the events centre, for a player who has come from there.
    void hideWayToDailyGift();

private:
    bool init() override;
    /// Adds a privilege, with the value in place of "XX". One of 0 is left out.
    void addItem(std::string_view text, int value);
    void offerPack(const VipPage& page);
    void offerDailyGift();

    Node* layout_ = nullptr;
    Node* privilegeList_ = nullptr;
    int currentPage_ = 0;
};
