/*
 * Turns the bones of a rig into SVG. The constructor cuts the parts of every bone once and keeps
 * the results in the order of the rig's bones, so that drawing a pose only has to place and stack
 * them. Poses must reach draw() already flattened. figure() draws any moment of a movement that
 * way, and picture() sets the standing figure into a larger drawing.
 */
#include "tools/puppets/Puppet.h"

#include <algorithm>
#include <map>

#include "tools/assets/Picture.h"

namespace assets::puppets {

Puppet::Puppet(const Workshop& workshop, const Look& look, std::string_view rigId)
    : rig_(workshop, look, rigId), cutter_(workshop, look) {
    for (const Bone& bone : rig_.bones()) {
        const std::string svg = cutter_.cut(bone.parts);
        // Girth widens x only: size 2 and girth 1.5 give scale(3 2). The scale sits in the piece,
        // not in the pose, so child bones do not inherit it.
        const std::string scale = "scale(" + toText(bone.size * bone.girth) + " " + toText(bone.size) + ")";
        pieces_.push_back(svg.empty() ? svg : "<g" + attribute("transform", scale) + ">" + svg + "</g>");
    }
}

std::string Puppet::figure(std::string_view movement, double time) const {
    return placed(draw(rig_.flattened(rig_.poseAt(rig_.movement(movement), time)), {}), 0, 0, rig_.size());
}

std::string Puppet::picture(pugi::xml_node picture) {
    const std::string body =
        cutter_.cut(picture.attribute("parts").value(), [this](pugi::xml_node figure) { return drawFigure(figure); });
    const std::vector<double> size = numbersOf(picture.attribute("size").value());
    return svgDocument(size.at(0), size.at(1), definitions() + body);
}

std::string Puppet::draw(const Pose& pose, const std::vector<std::string>& leftOut) const {
    std::map<int, std::string> layers;
    for (size_t at = 0; at < pose.size(); ++at) {
        const Bone& bone = rig_.bones()[at];
        if (std::find(leftOut.begin(), leftOut.end(), bone.name) != leftOut.end()) continue;
        const Placement& place = pose[at];
        const std::string svg = placed(pieces_[at], place[X], place[Y], place[Scale], place[Rotation]);
        // The map sorts by z, so the lowest is drawn first and lies furthest back; bones of equal
        // z stack in the rig's order.
        layers[bone.z] += place[Opacity] < 1 ? "<g" + attribute("opacity", place[Opacity]) + ">" + svg + "</g>" : svg;
    }
    std::string svg;
    for (const auto& [z, layer] : layers) svg += layer;
    return svg;
}

/// The standing figure with its neck at the origin, so that every build is framed alike.
std::string Puppet::drawFigure(pugi::xml_node figure) const {
    const Pose pose = rig_.flattened(rig_.poseAt(rig_.movement("base"), 0));
    const Placement& neck = pose[rig_.boneIndex("head")];
    return placed(draw(pose, wordsOf(figure.attribute("without").value())), -neck[X], -neck[Y]);
}

std::string backlit(std::string_view svg) {
    // Under an opaque area the light's alpha is 1.5, clamped to 1 and then brought to .65, and the
    // figure at .95 lies over it. The filter region starts at 0,0, so whatever is drawn at
    // negative coordinates is cut off.
    return R"svg(<filter id="backlight" filterUnits="userSpaceOnUse" x="0" y="0" width="100%" height="100%"
                         color-interpolation-filters="sRGB">
  <feGaussianBlur stdDeviation=".7"/>
  <feColorMatrix values="0 0 0 0 1  0 0 0 0 .82  0 0 0 0 .48  0 0 0 1.5 0"/>
  <feComponentTransfer result="light"><feFuncA type="table" tableValues="0 .65"/></feComponentTransfer>
  <feComponentTransfer in="SourceGraphic"><feFuncA type="linear" slope=".95"/></feComponentTransfer>
  <feComposite in2="light"/>
</filter><g filter="url(#backlight)">)svg" +
           std::string(svg) + "</g>";
}

}  // namespace assets::puppets
