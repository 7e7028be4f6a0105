// The battle (战斗) of the opening story.
#pragma once

#include <functional>
#include <vector>

#include "battle/FBBattleScene.h"
#include "tutorial/YDItem.h"

/// The three sworn brothers rout five rebels, between two pages of story. The fight is held to explain souls, skills
/// and cooldowns, and leads to the story's second half however it ends.
class XSYD_ZhanDou : public FBBattleScene {
private:
    bool init() override;
    void setMyHunCount(int count) override;
    void gameSatr() override;
    void turnAdd() override;
    Node* gameWin(bool win) override;

    void showOpeningText();
    /// Holds the fight until the last of the steps, which must not be none, has been dismissed.
    void holdFor(std::vector<YDItem> steps, int layer = PopupLayer);

    bool isSkillYDOver_ = false;
    /// The page of story over the field, until it is closed.
    Node* openingText_ = nullptr;
    std::function<void()> afterOpeningText_;
};
