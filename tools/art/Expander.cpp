/*
 * Expands the elements of a sheet into finished SVG documents. Library::add first collects
 * variables, pieces and definitions; expandSheet then walks the sheet with one Expander, and each
 * picture gets another with its own generator, text and ids. children opens a scope and hands
 * elements on through seededElement to element, which comes back to children for nested content. A
 * picture ends by appending the definitions it refers to.
 */
#include "tools/art/Expander.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "tools/art/Brush.h"
#include "tools/assets/Picture.h"

namespace assets {
namespace {

constexpr int DeepestNesting = 200;

// Empty parts are dropped only when splitting at spaces: "a||b" yields three parts at '|'. An
// empty text yields none, and a separator at the very end adds none.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::istringstream stream(text);
    for (std::string part; std::getline(stream, part, separator);) {
        if (!part.empty() || separator != ' ') parts.push_back(part);
    }
    return parts;
}

std::string escaped(const std::string& text) {
    if (text.find_first_of("&<\"") == std::string::npos) return text;
    std::string result;
    for (const char c : text)
        result += c == '&' || c == '<' || c == '"' ? "&#" + std::to_string(c) + ";" : std::string(1, c);
    return result;
}

// Each value is stored before the next is worked out, so a later attribute can use an earlier one.
void assign(pugi::xml_node set, Scope& scope, Random& random) {
    for (const pugi::xml_attribute attribute : set.attributes()) {
        scope.variables[attribute.name()] = substitute(attribute.value(), scope, random);
    }
}

/// What moves an included piece: its `transform`, or `place="x y scale"`, where a negative scale mirrors.
std::string transformOf(const Scope& include) {
    // Looks only at the variables of this include itself, so that a piece nested in a moved one
    // does not take over the move and apply it again.
    if (include.variables.contains("transform")) return *include.find("transform");
    if (!include.variables.contains("place")) return "";
    std::vector<std::string> place = split(*include.find("place"), ' ');
    // A place of "10 20" gets the scale 1, while "10 20 -0.5" ends as scale(-0.5 0.5), mirrored
    // left to right but still upright.
    place.resize(3, "1");
    return "translate(" + place[0] + " " + place[1] + ") scale(" + place[2] + " " +
           toText(std::abs(toNumber(place[2]))) + ")";
}

/// Walks one picture, or the part of a sheet that lies outside its pictures.
class Expander {
public:
    Expander(const Library& library, std::vector<ExpandedPicture>& pictures, std::string_view seed)
        : library_(library), pictures_(pictures), random_(seed) {}

    void children(pugi::xml_node parent, const Scope& outer) {
        if (++depth_ > DeepestNesting) throw std::runtime_error("a piece includes itself");
        // Each parent gets a new scope: a set is seen by the siblings after it and by their
        // contents, and is gone when the parent ends.
        Scope scope{&outer};
        for (const pugi::xml_node child : parent.children()) {
            if (child.type() != pugi::node_element) {
                svg_ += escaped(substitute(child.value(), scope, random_));
            } else if (child.name() == std::string_view("set")) {
                assign(child, scope, random_);
            } else if (!child.attribute("if") || toNumber(attribute(child, "if", scope)) != 0) {
                seededElement(child, scope);
            }
        }
        --depth_;
    }

private:
    std::string attribute(pugi::xml_node node, const char* name, const Scope& scope) {
        return substitute(node.attribute(name).value(), scope, random_);
    }

    /// An element with a seed draws from a generator of its own, so that edits elsewhere leave it as it is.
    void seededElement(pugi::xml_node node, const Scope& scope) {
        // SVG filter elements such as feTurbulence have a seed attribute of their own, which is
        // simply written out.
        if (!node.attribute("seed") || std::string_view(node.name()).starts_with("fe")) return element(node, scope);
        // The seed is worked out with the outer generator, which later resumes from there however
        // much the element has drawn.
        const Random own(attribute(node, "seed", scope));
        const Random outer = std::exchange(random_, own);
        element(node, scope);
        random_ = outer;
    }

    void element(pugi::xml_node node, const Scope& scope) {
        const std::string_view name = node.name();
        // Library::add has already gathered these; defs deeper in the sheet are written in place.
        if (name == "piece" || (name == "defs" && node.parent() == node.root().first_child())) return;
        if (name == "picture") return picture(node, scope);
        if (name == "each") return each(node, scope);
        if (name == "include") return include(node, scope);
        if (isPainted(name)) return painted(node, scope);

        svg_.append("<").append(name);
        for (const pugi::xml_attribute written : node.attributes()) {
            if (written.name() == std::string_view("if")) continue;
            const std::string value = substitute(written.value(), scope, random_);
            noteIds(written.name(), value);
            svg_.append(" ").append(written.name()).append("=\"").append(escaped(value)).append("\"");
        }
        svg_ += '>';
        children(node, scope);
        svg_.append("</").append(name).append(">");
    }

    void painted(pugi::xml_node node, const Scope& scope) {
        // Has no outer scope, so a missing attribute is an error and is not taken from a variable
        // of the same name. The values are escaped here because paint puts them into its text as
        // they are.
        Scope attributes;
        for (const pugi::xml_attribute written : node.attributes()) {
            attributes.variables[written.name()] = escaped(substitute(written.value(), scope, random_));
        }
        svg_ += paint(node.name(), attributes, random_);
    }

    void each(pugi::xml_node node, const Scope& outer) {
        std::vector<std::string> values = split(attribute(node, "values", outer), ' ');
        // The count cuts the list or pads it with empty values; a negative one leaves nothing to
        // repeat.
        if (node.attribute("count"))
            values.resize(static_cast<size_t>(std::max(0.0, toNumber(attribute(node, "count", outer)))));
        const std::vector<std::string> names = split(node.attribute("as").value(), ' ');
        for (size_t index = 0; index < values.size(); ++index) {
            Scope scope{
                &outer,
                {{"index", std::to_string(index)}, {"number", std::to_string(index + 1)}, {"value", values[index]}}};
            // With the names "x y", the value "3|4" sets x to 3 and y to 4. An empty value stands
            // for its index, so a count of 3 without values gives the first name 0, 1 and 2. Names
            // without a field are set to empty text.
            std::vector<std::string> fields = split(values[index].empty() ? std::to_string(index) : values[index], '|');
            fields.resize(names.size());
            for (size_t field = 0; field < names.size(); ++field) scope.variables[names[field]] = fields[field];
            children(node, scope);
        }
    }

    void include(pugi::xml_node node, const Scope& outer) {
        const std::string id = attribute(node, "piece", outer);
        const auto piece = library_.pieces.find(id);
        if (piece == library_.pieces.end()) throw std::runtime_error("unknown piece \"" + id + "\"");

        Scope scope{&outer};
        // Given values are worked out in the caller's scope, but the piece's fallbacks in the new
        // one, so a fallback can use the given values and the fallbacks before it. The transform
        // is read after both, since a piece may bring a fallback for it.
        for (const pugi::xml_attribute given : node.attributes()) {
            const std::string_view name = given.name();
            if (name == "piece" || name == "if" || name == "seed") continue;
            scope.variables[given.name()] = substitute(given.value(), outer, random_);
        }
        for (const pugi::xml_attribute fallback : piece->second.attributes()) {
            if (scope.variables.contains(fallback.name())) continue;
            scope.variables[fallback.name()] = substitute(fallback.value(), scope, random_);
        }
        const std::string transform = transformOf(scope);
        if (!transform.empty()) svg_ += "<g transform=\"" + escaped(transform) + "\">";
        children(piece->second, scope);
        if (!transform.empty()) svg_ += "</g>";
    }

    void picture(pugi::xml_node node, const Scope& outer) {
        const std::string name = attribute(node, "name", outer);
        try {
            const std::vector<std::string> size = split(attribute(node, "size", outer), ',');
            if (name.empty() || size.size() != 2) throw std::runtime_error("a picture needs a name and a size");
            // Without a seed the name serves as one, so the picture's random draws do not depend
            // on its place in the sheet.
            Expander body(library_, pictures_, node.attribute("seed") ? attribute(node, "seed", outer) : name);
            body.children(node, {&outer, {{"w", size[0]}, {"h", size[1]}}});
            body.appendDefinitions();
            pictures_.push_back({name, svgDocument(toNumber(size[0]), toNumber(size[1]), body.svg_)});
        } catch (const std::exception& error) {
            throw std::runtime_error(name + ": " + error.what());
        }
    }

    // Takes "glow" from "url(#glow)", and only where the value begins with the reference. The test
    // on the ending covers xlink:href as well as href.
    void noteIds(std::string_view name, const std::string& value) {
        if (name == "id") defined_.insert(value);
        if (name.ends_with("href") && value.starts_with('#')) used_.insert(value.substr(1));
        if (value.starts_with("url(#")) used_.insert(value.substr(5, value.find(')') - 5));
    }

    /// Adds the definitions that the picture uses, directly or through others, and no more: it then stays as it is
    /// when any other is edited.
    void appendDefinitions() {
        svg_ += "<defs>";
        // Writing a definition notes its id as defined and adds the ids it refers to, so the loop
        // follows chains: if a uses b, writing a puts b into used_. An id that comes up again is
        // skipped, which also ends circles.
        while (!used_.empty()) {
            const std::string id = used_.extract(used_.begin()).value();
            if (defined_.contains(id)) continue;
            const auto definition = library_.definitions.find(id);
            if (definition == library_.definitions.end()) throw std::runtime_error("nothing has the id \"" + id + "\"");
            // The seed taken from the id and the library's scope keep a definition independent of
            // the picture that uses it.
            random_ = Random(id);
            element(definition->second, library_.scope);
        }
        svg_ += "</defs>";
    }

    const Library& library_;
    std::vector<ExpandedPicture>& pictures_;
    Random random_;
    std::string svg_;
    std::set<std::string> defined_;
    std::set<std::string> used_;
    int depth_ = 0;
};

}  // namespace

// An entry replaces an earlier one of the same name, so a sheet added after the common ones can
// override them. The stored nodes are handles, so the parsed document must outlive their use.
void Library::add(pugi::xml_node sheet) {
    Random random("");
    for (const pugi::xml_node set : sheet.children("set")) assign(set, scope, random);
    for (const pugi::xml_node piece : sheet.children("piece")) pieces[piece.attribute("id").value()] = piece;
    for (const pugi::xml_node defs : sheet.children("defs")) {
        for (const pugi::xml_node child : defs.children()) definitions[child.attribute("id").value()] = child;
    }
}

// Text written outside the pictures stays in the outer Expander and is dropped with it.
std::vector<ExpandedPicture> expandSheet(pugi::xml_node sheet, const Library& library) {
    std::vector<ExpandedPicture> pictures;
    Expander(library, pictures, "").children(sheet, library.scope);
    return pictures;
}

}  // namespace assets
