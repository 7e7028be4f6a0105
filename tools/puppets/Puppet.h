// A rig dressed in one look's parts, which can be drawn in any pose.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/puppets/Cutter.h"
#include "tools/puppets/Rig.h"

namespace assets::puppets {

/// The rig of a hero's body.
constexpr std::string_view BodyRig = "rig.{rig}";

class Puppet {
public:
    Puppet(const Workshop& workshop, const Look& look, std::string_view rigId = BodyRig);

    const Rig& rig() const { return rig_; }

    /// The SVG on a bone, around its pivot; empty if the bone is bare.
    const std::string& piece(size_t bone) const { return pieces_[bone]; }
    /// What the pieces, and so the figures, refer to.
    std::string definitions() const { return cutter_.definitions(); }

    /// The whole figure in the game's units, with the origin at its feet.
    std::string figure(std::string_view movement, double time) const;

    /// A whole document: the picture of that id, with the puppet in place of its `figure` elements.
    std::string picture(pugi::xml_node picture);

private:
    std::string draw(const Pose& pose, const std::vector<std::string>& leftOut) const;
    std::string drawFigure(pugi::xml_node figure) const;

    Rig rig_;
    Cutter cutter_;
    std::vector<std::string> pieces_;
};

/// `svg` as if lit from behind: a little light comes through the hide and spills around it, which keeps black hair
/// visible on a dark ground. The spill is at most `BacklightReach` units wide.
std::string backlit(std::string_view svg);
constexpr double BacklightReach = 2;

}  // namespace assets::puppets
