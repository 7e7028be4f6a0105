// A layout element compiled into the steps that build it, so that a list of hundreds of rows parses no text.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/layout/Element.h"
#include "engine/scene/Node.h"

namespace engine {

struct Blueprint {
    using Step = std::function<void(Node&, Size parentSize)>;

    NodePtr (*make)() = nullptr;
    std::vector<Step> steps;
    std::vector<Blueprint> children;
    std::shared_ptr<const LayoutInfo> info;  ///< For the root of the file, and for any element with clips.

    /// Throws xml::Fault.
    static Blueprint compile(const Element& root, std::string_view file, const Theme& theme);
    NodePtr build(Size parentSize) const;
};

}  // namespace engine
