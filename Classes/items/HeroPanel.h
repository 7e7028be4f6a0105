// The detail panel of a hero, whether of the catalogue, owned or on the battlefield.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Node.h"

class HeloSkill;

/// What the panel shows. A block with nothing in it takes no room.
struct HeroPanelContent {
    engine::NodePtr icon;
    std::string name;
    std::string type;
    std::string desc;
    std::vector<std::string> statLines;
    /// Null entries are skipped.
    std::vector<const HeloSkill*> skills;
};

/// The panel, as high as its content and centred on the node's origin. It hears no touches.
engine::NodePtr createHeroPanel(const HeroPanelContent& content);
