/*
 * Shows the half of the result panel that fits the outcome, plays its stars, and strips the reward
 * popup of its button and gloom.
 */
#include "battle/StageResult.h"

#include "framework/Ui.h"
#include "items/GiveTool.h"

Node* addStageResult(Node& banner, bool win, int experience) {
    Node* panel = banner.addChild(loadLayout("FuBen/overBC.csb"));
    setShown(panel, "Panel_1", win);
    setShown(panel, "Panel_1_0", !win);
    setText(panel, "Text_1_0_cc", format("+%d", experience));
    return panel;
}

// Anything below 2, even 0, plays the clip for one star.
void playStageStars(Node& panel, int stars) {
    playClip(panel, stars >= 3 ? "There" : stars == 2 ? "Two" : "One");
}

Node* showSpoils(const std::vector<GiveInfo>& rewards, bool merge) {
    Node* popup = GiveTool::showGive(rewards, {}, merge).get();
    for (const char* part : {"Button_1", "Gloom"}) setShown(popup, part, false);
    return popup;
}
