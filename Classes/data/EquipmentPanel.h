// Showing the detail panel of a piece of equipment. The icon and the panel themselves are members of Equip2.
#pragma once

#include "engine/scene/Node.h"

/// Lays a panel from `Equip2::getDescPan` over the running scene, and pops its card in at a place in the window.
void showEquipmentPanel(const engine::NodePtr& panel, engine::Vec2 place);
