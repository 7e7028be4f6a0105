/*
 * Keeps the theme and the compiled layouts until the cache is cleared, so that loading a layout
 * again only builds nodes from its blueprint. The theme comes first, because layouts are compiled
 * against it.
 */
#include "engine/layout/LayoutLoader.h"

#include "engine/layout/Blueprint.h"
#include "engine/render/Font.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

constexpr std::string_view ThemeFile = "theme.xml";

std::optional<Theme> theme;
StringMap<Blueprint> blueprints;

}  // namespace

void loadTheme() {
    if (theme) return;
    theme = xml::reportingFaults(ThemeFile, [] { return Theme::read(ThemeFile); });
    Font::setDefault(std::string(xml::text(theme->document.document_element(), "font")));
}

Color themeColor(std::string_view name) {
    loadTheme();
    return xml::reportingFaults(ThemeFile, [name] { return theme->toColor(name); });
}

NodePtr loadLayout(std::string_view file) {
    loadTheme();
    const Blueprint& blueprint = findOrAdd(blueprints, file, [file] {
        return xml::reportingFaults(file,
                                    [file] { return Blueprint::compile(expandLayout(file, *theme), file, *theme); });
    });
    // A blueprint without `make` yields an empty node, so that the caller still gets one to work
    // with.
    return blueprint.make ? blueprint.build(Director::get().getWinSize()) : create<Node>();
}

void clearLayoutCache() {
    // Both go together: the steps hold colours and styles already taken from the old theme.
    blueprints.clear();
    theme.reset();
}

}  // namespace engine
