// The popup that tells where to get more silver, ingots or stamina.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Node.h"

namespace engine {
class ListView;
}

class ShowItem : public engine::Node {
public:
    /// The popup for one of the scene names "补充银币", "补充元宝" and "补充体力". The caller attaches it.
    static std::shared_ptr<ShowItem> showItme(std::string_view title);

    /// Adds a row and returns it. An empty icon or caption leaves out the picture or the button.
    engine::Node* addItem(std::string_view icon, std::string_view text, std::string_view caption = {},
                          std::function<void()> action = {});

private:
    bool init() override;
    void addStaminaCountdown();
    void fitToRows();

    engine::ListView* list_ = nullptr;
};
