// The first screen of every start: the hot update.
#pragma once

#include <optional>

#include "engine/net/ResourceUpdater.h"
#include "framework/Ui.h"

/// Fetches newer resources if the download server has any. However that ends, a splash and the login screen follow.
class UpdateLayer : public Scene, public engine::ResourceUpdater::Delegate {
public:
    void onProgress(int percent) override;
    void onSuccess() override;
    void onError(engine::ResourceUpdater::ErrorCode code) override;

private:
    bool init() override;
    void showProgress(int percent, std::string_view text);
    void changeToGame();
    void startGame();

    std::optional<engine::ResourceUpdater> updater_;
    Node* layout_ = nullptr;
    Sprite* splash_ = nullptr;
};
