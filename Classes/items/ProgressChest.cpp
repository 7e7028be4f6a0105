/*
 * Switches a chest's button and glow between its states.
 */
#include "items/ProgressChest.h"

namespace {

// Two shakes of 0.21 s, a last swing of 0.18 s and a rest of 1.3 s make a round of 1.9 s.
Action rattle() {
    const Action shake = act::sequence({act::rotateTo(0.05f, 8), act::rotateTo(0.1f, -6), act::rotateTo(0.06f, 0)});
    return act::forever(
        act::sequence({shake, shake, act::rotateTo(0.08f, 5), act::rotateTo(0.1f, 0), act::delay(1.3f)}));
}

}  // namespace

void showChestState(Node* chest, bool isReached, bool isClaimed) {
    auto* button = widget<Widget>(chest, ChestButton);
    button->setEnabled(!isClaimed);
    // Stopping first keeps repeated calls from piling up endless actions; the rotation is reset
    // because a stopped rattle may leave the button tilted.
    button->stopAllActions();
    button->setRotation(0);

    Node* glow = widget(chest, "bxg_55");
    glow->stopAllActions();
    glow->setVisible(isReached && !isClaimed);
    if (!glow->isVisible()) return;
    glow->runAction(act::forever(act::rotateBy(1, 100)));
    button->runAction(rattle());
}
