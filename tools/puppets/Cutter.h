// Cuts, dyes and pierces the shared parts for one look: turns the parts' dialect of SVG into plain SVG.
#pragma once

#include <pugixml.hpp>

#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "tools/puppets/Workshop.h"

namespace assets::puppets {

class Cutter {
public:
    /// Gives the SVG that stands in for a `figure` element.
    using FigureDrawer = std::function<std::string(pugi::xml_node figure)>;

    Cutter(const Workshop& workshop, const Look& look) : workshop_(workshop), look_(look) {}

    /// The named parts, one over the other. A name that ends in ".-" stands for nothing; with only such names the
    /// result is empty.
    std::string cut(std::string_view names, FigureDrawer drawFigure = {});

    /// The patterns, gradients and clips that the results so far refer to.
    std::string definitions() const { return "<defs>" + definitions_ + "</defs>"; }

private:
    struct Shape;

    std::string part(const std::string& name);
    std::string element(pugi::xml_node node);
    std::string children(pugi::xml_node node);
    std::string content(pugi::xml_node node);
    std::string strands(pugi::xml_node node);
    std::string leather(const Shape& shape, pugi::xml_node node);
    std::string band(const Shape& shape, pugi::xml_node node) const;
    std::string plainAttributes(pugi::xml_node node, bool paint);
    std::string reference(const std::string& id);
    std::string value(pugi::xml_node node, const char* name) const;

    const Workshop& workshop_;
    const Look& look_;
    FigureDrawer drawFigure_;
    std::set<std::string> defined_;
    std::string definitions_;
};

/// ` name="value"`, to be put into a start tag.
std::string attribute(std::string_view name, std::string_view value);
std::string attribute(std::string_view name, double value);

/// `content` moved to a point, then turned clockwise and scaled there.
std::string placed(std::string_view content, double x, double y, double scale = 1, double rotation = 0);

}  // namespace assets::puppets
