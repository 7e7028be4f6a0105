// Expands the elements of an art sheet (variables, loops, pieces) into plain SVG.
#pragma once

#include <pugixml.hpp>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tools/art/Expression.h"

namespace assets {

/// What the pictures of a sheet can refer to. The nodes belong to documents that must outlive it.
struct Library {
    Scope scope;
    std::map<std::string, pugi::xml_node, std::less<>> pieces;
    std::map<std::string, pugi::xml_node, std::less<>> definitions;

    /// Takes in the variables, pieces and `defs` of a sheet, which replace earlier ones of the same name.
    void add(pugi::xml_node sheet);
};

struct ExpandedPicture {
    std::string name;
    /// A whole document, holding only the definitions that it uses.
    std::string svg;
};

/// The pictures of a sheet that `library` has taken in. Throws at the first fault, naming the picture.
std::vector<ExpandedPicture> expandSheet(pugi::xml_node sheet, const Library& library);

}  // namespace assets
