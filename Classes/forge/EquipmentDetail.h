// How the blacksmith shows a piece of equipment and its gem sockets.
#pragma once

#include "framework/Ui.h"

class Equip2;

/// Fills and shows the detail panel of the gem page or the decomposition page.
void showEquipmentDetail(Node* page, const Equip2& piece);
/// Shows the panel's hint instead.
void hideEquipmentDetail(Node* page);

/// Renews the small pictures of the open sockets in a row of the equipment list.
void showSocketMarks(Node* row, const Equip2& piece);
