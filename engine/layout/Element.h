// A layout's elements as plain data, with every include, repetition and style written out.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/StringMap.h"
#include "engine/layout/Xml.h"

namespace engine {

using Attributes = std::map<std::string, std::string, std::less<>>;

struct Element {
    std::string kind;
    Attributes own;        ///< Written on the element: each must mean something to its kind.
    Attributes inherited;  ///< From its styles: those that mean nothing to its kind are passed over.
    Vec2 shift;            ///< What `each` adds to its place.
    std::vector<Element> children;

    /// Null when neither the element nor a style sets it.
    const std::string* find(std::string_view name) const;
    std::string_view get(std::string_view name, std::string_view fallback = {}) const;
};

/// The colours, styles and pieces that all layouts share.
struct Theme {
    pugi::xml_document document;
    StringMap<Color> colors;
    StringMap<Attributes> styles;

    /// Throws xml::Fault, as everything here does.
    static Theme read(std::string_view file);
    Color toColor(std::string_view nameOrHex) const;
};

Element expandLayout(std::string_view file, const Theme& theme);

}  // namespace engine
