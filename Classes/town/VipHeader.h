// The panel with the progress towards the next VIP level, which the shop, the VIP board and the events centre share.
#pragma once

namespace engine {
class Node;
}

inline constexpr char VipHeaderName[] = "Image_21";

/// Fills the "Vip/Header.csb" that a layout includes.
void showVipHeader(engine::Node* layout);
