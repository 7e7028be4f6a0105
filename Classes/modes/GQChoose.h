// The stages (guanqia, GQ) of the entered chapter, six at a time, and its star chests.
#pragma once

#include "framework/CScene.h"

class GQChoose : public CScene {
public:
    /// Shows the page around a stage. The index is stored as it is, even beyond either end.
    void chooseGQ(int index);

private:
    bool init() override;
    void showStage(Node* slot, int index) const;
    void showStarBar();

    Node* layout_ = nullptr;
    int chapter_ = 0;
};
