/*
 * Dresses the common battle scene for an exploration and hands the outcome to the screen that
 * follows.
 */
#include "battle/TanSuoBattleScene.h"

bool TanSuoBattleScene::init() {
    if (!BaseZDScene::init()) return false;
    constexpr char Scenery[] = "houshanback.jpg";
    widget<Button>(sceneNode_, "Button_1")->loadTextures(Scenery, Scenery);
    setShown(sceneNode_, "leitai2_1", false);
    return true;
}

Node* TanSuoBattleScene::gameWin(bool win) {
    // The callback is copied into the lambda, so it does not depend on this scene still existing.
    GoToScene(scene::Exploration, [onReturn = onReturn_, win](Node& screen) {
        if (onReturn) onReturn(screen, win);
    });
    return nullptr;
}
