// A chest (baoxiang) on a progress bar, as the stage list, the trial tower and the sign-in show them.
#pragma once

#include "framework/Ui.h"

/// The parts of "BaoXiangNode.csb" that a screen fills.
inline constexpr char ChestButton[] = "Button_95";
inline constexpr char ChestCaption[] = "Text_1_0_0_0_0_0_0";

/// A chest that is reached glows and rattles until it is claimed, and is then disabled.
void showChestState(Node* chest, bool isReached, bool isClaimed);
