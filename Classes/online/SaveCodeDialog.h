// The login screen's dialog for moving a save between devices.
#pragma once

#include "framework/Ui.h"

/// One page uploads the save in return for a code; the other takes a code and restores its save.
class SaveCodeDialog : public Layer {
public:
    explicit SaveCodeDialog(bool mayUpload) : mayUpload_(mayUpload) {}

private:
    bool init() override;
    void turnTo(Node* page);
    void showRestorePage();

    bool mayUpload_;
    Node* uploadPage_ = nullptr;
    Node* restorePage_ = nullptr;
    TextField* codeField_ = nullptr;
};
