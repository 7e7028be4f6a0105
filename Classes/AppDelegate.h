// Brings the game up inside the engine, and connects the core with the features.
#pragma once

#include "engine/app/Application.h"

class AppDelegate : public engine::Application {
public:
    engine::ViewAttributes getViewAttributes() const override;
    bool launch() override;
    void enterBackground() override;
    void enterForeground() override;
};
