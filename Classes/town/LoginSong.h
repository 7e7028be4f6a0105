// The gifts (送) for logging in on each of the first seven days.
#pragma once

#include "framework/CScene.h"

/// An overlay. Today's gift is free, a missed one costs ingots, and later ones are locked.
class LoginSong : public CLayer {
private:
    bool init() override;
    void initData();
    void showDay(int dayIndex);
    void offerMakeUp(int dayIndex);
    void claim(int dayIndex, int price);

    Node* layout_ = nullptr;
};
