/*
 * Expands layout XML into a tree of Elements that own their strings, so nothing in the result
 * depends on the parsed document. `expandElement`, `expandInclude`, `expandEach` and
 * `expandChildren` call one another down the tree, handing on a Scope that holds the values of the
 * `{key}`s and the file in which pieces are looked up. An include first expands what it refers to,
 * then lays its own attributes and children over the result. The theme has to be read beforehand,
 * since styles and shared pieces are taken from it during the expansion.
 */
#include "engine/layout/Element.h"

namespace engine {
namespace {

// Only nesting counts, not the number of includes in a file: sixteen inside one another are
// accepted, and the seventeenth fails instead of recursing without end.
constexpr int DeepestInclude = 16;

/// The attributes that a list of style names stands for.
Attributes resolveStyles(std::string_view names, const Theme& theme) {
    Attributes attributes;
    // Later names win: in "big red", an attribute that both styles set keeps the value from red.
    for (const std::string_view name : xml::split(names, " ")) {
        const auto style = theme.styles.find(name);
        if (style == theme.styles.end()) xml::fail("unknown style", name);
        for (const auto& [key, value] : style->second) attributes[key] = value;
    }
    return attributes;
}

/// Where an element stands: in which file, and what its `{key}`s mean there.
struct Scope {
    const Theme& theme;
    pugi::xml_node fileRoot;
    Attributes variables;
    int depth = 0;

    // With id = 7, "icon_{id}.png" becomes "icon_7.png". An inserted value is not searched for
    // further keys, as the scan goes on behind the closing brace. Without a closing brace the
    // lookup takes the rest of the text as the key, and the check after it fails whatever was
    // found.
    std::string substitute(std::string_view text) const {
        std::string result;
        for (std::size_t open; (open = text.find('{')) != text.npos;) {
            const std::size_t close = text.find('}', open);
            const auto value = variables.find(text.substr(open + 1, close - open - 1));
            if (close == text.npos || value == variables.end()) xml::fail("no value for a key in", text);
            result.append(text.substr(0, open)).append(value->second);
            text.remove_prefix(close + 1);
        }
        return result.append(text);
    }

    std::string attribute(pugi::xml_node node, const char* name, const char* fallback = "") const {
        return substitute(xml::text(node, name, fallback));
    }
};

void expandChildren(pugi::xml_node parent, const Scope& scope, std::vector<Element>& into);

/// Lays the node's attributes, text and children over what the element has already.
void overlay(Element& element, pugi::xml_node node, const Scope& scope) {
    const bool isInclude = node.name() == std::string_view("include");
    // A style laid over an include must beat what the included root wrote itself, and `find`
    // prefers `own`, so the old entry is erased. If the root has size 40, the include's style says
    // 50 and the include itself says 60, the first loop leaves 50 in `inherited` and the second
    // puts 60 in `own`, which wins.
    for (auto& [name, value] : resolveStyles(scope.attribute(node, "style"), scope.theme)) {
        element.own.erase(name);
        element.inherited[name] = std::move(value);
    }
    for (const pugi::xml_attribute attribute : node.attributes()) {
        const std::string_view name = attribute.name();
        // Names with an underscore give values to keys, and `style`, `file` and `piece` have been
        // used up by the expansion; passed on, they would be refused as unknown attributes.
        if (name == "style" || name.starts_with('_') || (isInclude && (name == "file" || name == "piece"))) continue;
        element.own[std::string(name)] = scope.substitute(attribute.value());
    }
    // Text between the tags replaces a `text` attribute, as it is stored after it.
    if (*node.child_value()) element.own["text"] = scope.substitute(node.child_value());
    // The children of an include are appended behind those of the root it brought in.
    expandChildren(node, scope, element.children);
}

Element expandElement(pugi::xml_node node, Scope scope);

Element expandInclude(pugi::xml_node node, const Scope& scope) {
    if (scope.depth == DeepestInclude) xml::fail("includes go round in circles at", node.path());
    // Starts with no variables: the included element sees only the keys passed to it with an
    // underscore, and their values are worked out in the scope of the include.
    Scope inner{scope.theme, scope.fileRoot, {}, scope.depth + 1};
    for (const pugi::xml_attribute attribute : node.attributes()) {
        if (attribute.name()[0] == '_') inner.variables[attribute.name() + 1] = scope.substitute(attribute.value());
    }
    // Nodes are mere handles into their document, so this one has to live until `expandElement`
    // below has returned.
    pugi::xml_document document;
    pugi::xml_node root;
    if (node.attribute("file")) {
        document = xml::load(scope.attribute(node, "file"));
        // Includes inside the other file look for pieces in that file first. An included piece, by
        // contrast, keeps the current file root, even when it comes from the theme.
        root = inner.fileRoot = document.document_element();
    } else {
        const std::string id = scope.attribute(node, "piece");
        pugi::xml_node piece = scope.fileRoot.find_child_by_attribute("piece", "id", id.c_str());
        if (!piece) piece = scope.theme.document.document_element().find_child_by_attribute("piece", "id", id.c_str());
        // Only the first child of a piece is used. A null node has a null first child, so an
        // unknown id and an empty piece both end in the failure below.
        root = piece.first_child();
        if (!root) xml::fail("unknown piece", id);
    }
    return expandElement(root, inner);
}

// Takes the scope by value: the defaults added here hold for this element and what is below it,
// not for its siblings. With `_width="10"` on a piece's root, `{width}` is 20 if the include
// passes `_width="20"`, and otherwise 10. A default may use keys set before it.
Element expandElement(pugi::xml_node node, Scope scope) {
    const bool isInclude = node.name() == std::string_view("include");
    // A key that nobody has given a value takes the one written here.
    for (const pugi::xml_attribute attribute : node.attributes()) {
        const char* key = attribute.name() + 1;
        if (attribute.name()[0] == '_' && !scope.variables.contains(key)) {
            scope.variables.emplace(key, scope.substitute(attribute.value()));
        }
    }
    Element element = isInclude ? expandInclude(node, scope) : Element{node.name()};
    overlay(element, node, scope);
    return element;
}

// Repeats its children once for each of `values`, or `count` times when there are none. For the
// entry "sword|3", `{value}` is the whole entry, `{value0}` is "sword" and `{value1}` is "3". The
// views in `values` point into `valueList`, which must therefore outlive the loop.
void expandEach(pugi::xml_node node, const Scope& scope, std::vector<Element>& into) {
    const std::string valueList = scope.attribute(node, "values");
    const std::vector<std::string_view> values = xml::split(valueList, " \n");
    const auto count = static_cast<int>(values.empty() ? xml::toNumber(scope.attribute(node, "count")) : values.size());
    // At least 1, since the index is divided by it.
    const int columns = std::max(static_cast<int>(xml::toNumber(scope.attribute(node, "columns", "9999"))), 1);
    const Vec2 step = xml::toPair(scope.attribute(node, "step", "0"));
    const Vec2 rowStep = xml::toPair(scope.attribute(node, "rowStep", "0"));
    for (int index = 0; index < count; ++index) {
        Scope pass = scope;
        pass.variables["index"] = std::to_string(index);
        pass.variables["number"] = std::to_string(index + 1);
        if (!values.empty()) {
            pass.variables["value"] = values[index];
            int field = 0;
            for (const std::string_view part : xml::split(values[index], "|")) {
                pass.variables["value" + std::to_string(field++)] = part;
            }
        }
        const std::size_t first = into.size();
        expandChildren(node, pass, into);
        const int row = index / columns;
        for (std::size_t i = first; i < into.size(); ++i) {
            // All elements of one pass move alike. With 3 columns, index 4 lies one `step` and one
            // `rowStep` away. The shift is added, not assigned, so that one `each` inside another
            // sums both.
            into[i].shift += step * static_cast<float>(index % columns) + rowStep * static_cast<float>(row);
        }
    }
}

void expandChildren(pugi::xml_node parent, const Scope& scope, std::vector<Element>& into) {
    for (const pugi::xml_node child : parent.children()) {
        const std::string_view kind = child.name();
        // Pieces appear only where an include asks for them; comments and bare text are no
        // elements.
        if (child.type() != pugi::node_element || kind == "piece") continue;
        if (kind == "each") {
            expandEach(child, scope, into);
        } else {
            into.push_back(expandElement(child, scope));
        }
    }
}

}  // namespace

const std::string* Element::find(std::string_view name) const {
    for (const Attributes* attributes : {&own, &inherited}) {
        if (const auto found = attributes->find(name); found != attributes->end()) return &found->second;
    }
    return nullptr;
}

std::string_view Element::get(std::string_view name, std::string_view fallback) const {
    const std::string* value = find(name);
    return value ? *value : fallback;
}

Theme Theme::read(std::string_view file) {
    Theme theme{xml::load(file)};
    const pugi::xml_node root = theme.document.document_element();
    // Colours are stored as they are read, so one can refer to a colour above it by name. Of two
    // with the same name, `emplace` keeps the first.
    for (const pugi::xml_node color : root.children("color")) {
        theme.colors.emplace(xml::text(color, "name"), theme.toColor(xml::text(color, "value")));
    }
    for (const pugi::xml_node style : root.children("style")) {
        // A style can build only on styles above it, as those are the ones stored so far. Its own
        // attributes are written afterwards and win.
        Attributes attributes = resolveStyles(xml::text(style, "style"), theme);
        for (const pugi::xml_attribute attribute : style.attributes()) attributes[attribute.name()] = attribute.value();
        // Left in, these would reach every element that uses the style, and the nodes would be
        // named after it.
        attributes.erase("name");
        attributes.erase("style");
        if (!theme.styles.emplace(xml::text(style, "name"), std::move(attributes)).second) {
            xml::fail("two styles are named", xml::text(style, "name"));
        }
    }
    return theme;
}

Color Theme::toColor(std::string_view nameOrHex) const {
    const auto named = colors.find(nameOrHex);
    return named != colors.end() ? named->second : xml::toColor(nameOrHex);
}

Element expandLayout(std::string_view file, const Theme& theme) {
    const pugi::xml_document document = xml::load(file);
    return expandElement(document.document_element(), {theme, document.document_element()});
}

}  // namespace engine
