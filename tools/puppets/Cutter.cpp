/*
 * Walks the elements of named parts and writes them out as plain SVG, with colours and
 * placeholders filled in from one look. The path runs from cut through part, element and content,
 * which returns to element for children and to part for references. Bands, strands and hides are
 * built by drawing one geometry several times in different strokes. Whatever the output refers to
 * by id is collected in definitions_ on the way, with defined_ keeping each id single, so
 * definitions must be read after the cuts that need them.
 */
#include "tools/puppets/Cutter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

#include "tools/assets/Files.h"

namespace assets::puppets {
namespace {

// Half of this lies inside a shape. The hem width in leather allows for that one unit and must
// change along with it.
constexpr double OutlineWidth = 2;

/// The attributes that the cutter acts on, and does not pass on.
constexpr std::array Dialect{"id",  "href", "at",   "transform", "repeat", "step",
                             "cut", "hem",  "band", "a",         "b",      "count"};

// Goes by prefix, so stroke-width and fill-rule count as paint too, while opacity and stop-color
// do not.
bool isPaint(std::string_view name) {
    return name.starts_with("fill") || name.starts_with("stroke");
}

std::string group(std::string_view attributes, std::string_view content) {
    return "<g" + std::string(attributes) + ">" + std::string(content) + "</g>";
}

// The trailing space lets points be strung together in path data without further separators.
std::string point(double x, double y) {
    return toText(x) + "," + toText(y) + " ";
}

}  // namespace

/// A start tag with geometry only, so that it can be drawn several times in different paints.
struct Cutter::Shape {
    // Left open, without the closing "/>", so that each use can add its own paint. Its text also
    // gives the clip in leather its id.
    std::string tag;

    std::string with(const std::string& paint) const { return tag + paint + "/>"; }

    std::string stroked(const std::string& colour, double width, const std::string& more = "") const {
        return with(R"( fill="none")" + attribute("stroke", colour) + attribute("stroke-width", width) + more);
    }
};

std::string Cutter::cut(std::string_view names, FigureDrawer drawFigure) {
    // Replaces the drawer of any earlier call. Without one, a figure element among the parts makes
    // the empty function throw.
    drawFigure_ = std::move(drawFigure);
    std::string svg;
    // Placeholders are filled in before the list is split, so one of them may stand for several
    // names.
    for (const std::string& name : wordsOf(look_.fillIn(names))) svg += part(name);
    if (svg.empty()) return svg;
    return group(attribute("stroke", look_.colour("ink")) + attribute("stroke-width", OutlineWidth) +
                     R"( stroke-linejoin="round" stroke-linecap="round")",
                 svg);
}

std::string Cutter::part(const std::string& name) {
    // Checked before the workshop is asked, so no element has to exist under such a name.
    return name.ends_with(".-") ? "" : element(workshop_.element(name));
}

std::string Cutter::element(pugi::xml_node node) {
    if (node.type() == pugi::node_pcdata) return look_.fillIn(node.value());
    std::string svg = content(node);
    // Stops here so that an omitted part leaves no empty groups behind, which cut and content rely
    // on when they test for emptiness.
    if (svg.empty()) return svg;
    // The numbers are x, y, then optionally scale and rotation. A lone x makes at(1) throw.
    if (std::vector<double> at = numbersOf(value(node, "at")); !at.empty()) {
        svg = placed(svg, at.at(0), at.at(1), at.size() > 2 ? at[2] : 1, at.size() > 3 ? at[3] : 0);
    }
    // Wrapped around the placed content, so `at` takes effect first and the transform then moves
    // the result.
    if (node.attribute("transform")) svg = group(attribute("transform", value(node, "transform")), svg);

    const std::string once = svg;
    // Each round puts all copies so far one step further and adds a fresh one at the start. With
    // repeat 3 and a step of rotate(30), the copies stand at 0, 30 and 60 degrees. A missing
    // repeat reads as 0 and leaves the single copy.
    for (int copy = 1; copy < node.attribute("repeat").as_int(); ++copy) {
        svg = once + group(attribute("transform", value(node, "step")), svg);
    }
    return svg;
}

std::string Cutter::children(pugi::xml_node node) {
    std::string svg;
    for (const pugi::xml_node child : node.children()) svg += element(child);
    return svg;
}

std::string Cutter::content(pugi::xml_node node) {
    const std::string name = node.name();
    if (name == "figure") return drawFigure_(node);

    const std::string paint = plainAttributes(node, true);
    const std::string others = plainAttributes(node, false);
    if (name == "use" || name == "g") {
        // The first character of the href, the "#", is dropped to get the part's name.
        const std::string inside = name == "g" ? children(node) : part(value(node, "href").substr(1));
        return inside.empty() || (paint + others).empty() ? inside : group(paint + others, inside);
    }
    if (name == "strands") return group(paint, strands(node));

    const Shape shape{"<" + name + others};
    // A band takes precedence over cut and hem, and the node's own paint is not used for it.
    if (node.attribute("band")) return band(shape, node);
    // The paint sits on a group so that the layers of the hide inherit it wherever they set none
    // of their own.
    if (node.attribute("cut") || node.attribute("hem")) return group(paint, leather(shape, node));
    return shape.tag + paint + ">" + children(node) + "</" + name + ">";
}

/// The area between two curves, slit along curves blended from them: hair, pleats, fringes.
std::string Cutter::strands(pugi::xml_node node) {
    const std::vector<double> a = numbersOf(value(node, "a"));
    const std::vector<double> b = numbersOf(value(node, "b"));
    // Each curve is a cubic one: a start, two control points and an end, with two numbers apiece.
    if (a.size() != 8 || b.size() != 8) throw std::runtime_error("strands need two curves of four points");
    const auto at = [&](double share, size_t index) {
        return point(std::lerp(a[2 * index], b[2 * index], share),
                     std::lerp(a[2 * index + 1], b[2 * index + 1], share));
    };
    const auto curve = [&](double share) {
        return std::string("M") + at(share, 0) + "C" + at(share, 1) + at(share, 2) + at(share, 3);
    };

    // Runs along the first curve, crosses to the end of the second and follows that one backwards,
    // which closes the area without crossing itself between the ends.
    const Shape outline{"<path" +
                        attribute("d", curve(0) + "L" + at(1, 3) + "C" + at(1, 2) + at(1, 1) + at(1, 0) + "Z")};
    const int count = node.attribute("count").as_int();
    std::string slits;
    // Dividing by count + 1 keeps the slits off both edges: three slits lie at 0.25, 0.5 and 0.75.
    for (int slit = 1; slit <= count; ++slit) slits += curve(slit / (count + 1.0));
    const Shape lines{"<path" + attribute("d", slits)};

    // Without a fill, the slits alone are drawn, in the stroke inherited from the surrounding
    // group.
    if (value(node, "fill") == "none") return lines.with("");
    if (node.attribute("cut")) return leather(outline, node);
    // The dark edge keeps the slits visible in white hair, and the light one in black.
    return outline.with("") + lines.stroked(look_.colour("ink"), 1.5, R"( stroke-opacity=".55")") +
           lines.stroked(look_.colour("lamp"), 0.7, R"( stroke-opacity=".7")") + outline.with(R"( fill="none")");
}

/// A piece of hide: dyed deeper towards its edge, pierced with a pattern, and bordered by a slotted hem.
std::string Cutter::leather(const Shape& shape, pugi::xml_node node) {
    const std::string ink = look_.colour("ink");
    // The inner half of each stroke shows, so the shade reaches 7 units in and grows darker over
    // the last 3.5.
    std::string inside =
        shape.stroked(ink, 14, R"( stroke-opacity=".1")") + shape.stroked(ink, 7, R"( stroke-opacity=".12")");
    // A "-" stands for no pattern, so a look can leave the hide unpierced.
    if (const std::string pattern = value(node, "cut"); !pattern.empty() && pattern != "-") {
        inside += shape.with(R"( stroke="none")" + attribute("fill", reference(pattern)));
    }
    if (const std::vector<std::string> hem = wordsOf(value(node, "hem")); !hem.empty()) {
        const std::string dye = look_.colour(hem.at(0));
        // Half of a stroke lies inside the outline, and the outline covers one unit of that.
        const double width = 2 * (toNumber(hem.at(1)) + 1);
        // A hem of 4 gives a width of 10: 5 units lie inside, one of them under the outline. The
        // ink below is one unit deeper and shows as a line along the hem's inner edge.
        inside += shape.stroked(ink, width + 2) + shape.stroked(dye, width);
        // Lamp dashes are laid over the dye and their outer part is covered again. At width 10 the
        // slots stay visible from 2.2 to 4 units inside the edge.
        if (width >= 10) {
            inside +=
                shape.stroked(look_.colour("lamp"), width - 2, R"( stroke-dasharray="1.8 3.4" stroke-linecap="butt")") +
                shape.stroked(dye, 4.4);
        }
    }
    const std::string clip = "clip" + hashOf(shape.tag);
    // The id comes from the geometry, so equal shapes share one clip and it is defined once.
    if (defined_.insert(clip).second)
        definitions_ += "<clipPath" + attribute("id", clip) + ">" + shape.with("") + "</clipPath>";
    // The outline comes last and outside the clip, so it keeps its full width and covers the
    // clipped edge.
    return shape.with(R"( stroke="none")") + group(attribute("clip-path", "url(#" + clip + ")"), inside) +
           shape.with(R"( fill="none")");
}

/// An outlined strip along a path, punched with a row of holes if it is wide enough.
std::string Cutter::band(const Shape& shape, pugi::xml_node node) const {
    const std::vector<std::string> band = wordsOf(value(node, "band"));
    const double width = toNumber(band.at(1));
    std::string svg = shape.stroked(look_.colour("ink"), width + 2.6) + shape.stroked(look_.colour(band[0]), width);
    // Dashes of almost no length become round dots through the round line caps that cut sets on
    // the outer group. At width 10, lamp dots 3 wide lie on ink dots 4 wide, which leaves a dark
    // rim of half a unit.
    if (width >= 5) {
        const std::string dots = R"( stroke-dasharray=".01 6.5")";
        svg += shape.stroked(look_.colour("ink"), width * 0.3 + 1, dots) +
               shape.stroked(look_.colour("lamp"), width * 0.3, dots);
    }
    return svg;
}

std::string Cutter::plainAttributes(pugi::xml_node node, bool paint) {
    std::string text;
    for (const pugi::xml_attribute each : node.attributes()) {
        const std::string_view name = each.name();
        if (isPaint(name) != paint || std::find(Dialect.begin(), Dialect.end(), name) != Dialect.end()) continue;
        std::string given = look_.fillIn(each.value());
        // Called for its effect on the definitions, as the text already has the right form. From
        // "url(#gold)", five characters in front and one behind are taken off, leaving "gold".
        if (given.starts_with("url(#")) reference(given.substr(5, given.size() - 6));
        if (name == "fill" || name == "stroke" || name == "stop-color") given = look_.colour(given);
        text += attribute(name, given);
    }
    return text;
}

/// Adds a pattern, gradient, clip or mask to the definitions, and returns the way to refer to it.
std::string Cutter::reference(const std::string& id) {
    // The id is marked before the children are walked, so definitions that refer to each other do
    // not recurse forever.
    if (defined_.insert(id).second) {
        const pugi::xml_node node = workshop_.element(id);
        const std::string name = node.name();
        // Pattern content inherits from its own ancestors, not from the shape it fills, so the ink
        // and round caps of the outer group must be repeated here.
        const std::string extra = name == "pattern" ? R"( patternUnits="userSpaceOnUse" stroke-linecap="round")" +
                                                          attribute("stroke", look_.colour("ink"))
                                                    : "";
        const std::string definition = "<" + name + attribute("id", id) + extra + plainAttributes(node, false) + ">" +
                                       children(node) + "</" + name + ">";
        // Added once complete, because walking the children may itself have appended other
        // definitions.
        definitions_ += definition;
    }
    return "url(#" + id + ")";
}

std::string Cutter::value(pugi::xml_node node, const char* name) const {
    return look_.fillIn(node.attribute(name).value());
}

// The value goes in as it stands, so it must not contain a double quote.
std::string attribute(std::string_view name, std::string_view value) {
    return std::string(" ").append(name).append("=\"").append(value).append("\"");
}

std::string attribute(std::string_view name, double value) {
    return attribute(name, toText(value));
}

// SVG applies the rightmost transform first: the content is scaled, turned and then moved, so x
// and y are not affected by the scale.
std::string placed(std::string_view content, double x, double y, double scale, double rotation) {
    return group(attribute("transform", "translate(" + point(x, y) + ")rotate(" + toText(rotation) + ")scale(" +
                                            toText(scale) + ")"),
                 content);
}

}  // namespace assets::puppets
