// The button with which a mode's screen names its team and leads to the line-up screen.
#pragma once

#include <string>

#include "framework/Ui.h"

/// What a mode's screen does when it opens: fields the mode's team for the next battle, and labels and wires its
/// "Button_peizhiDuiwu" (配置队伍, set up the team).
void offerLineUp(SearchRoot layout, const std::string& mode);

/// Labels that button of the running screen anew, if it has one, after a team was confirmed for the mode.
void relabelLineUpButton(const std::string& mode);
