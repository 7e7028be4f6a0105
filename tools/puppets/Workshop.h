// The sources in Resources/puppets: the heroes' looks, and the parts, rigs and movements that they share.
#pragma once

#include <pugixml.hpp>

#include <filesystem>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tools/art/Expression.h"

namespace assets::puppets {

/// One row of a looks table, with all that follows from it: its traits, the dyes, and the hero's name and skill.
struct Look {
    Scope scope;

    /// Throws if the look has no such value.
    const std::string& operator[](std::string_view name) const;
    /// `text` with its `{expressions}` worked out.
    std::string fillIn(std::string_view text) const;
    /// Follows a name such as `main` through the look and the dyes to a colour. Anything else is returned unchanged.
    std::string colour(std::string_view name) const;
};

class Workshop {
public:
    /// Throws at a faulty source, and unless the looks and the hero table list the same ids.
    explicit Workshop(const std::filesystem::path& project);
    Workshop(const Workshop&) = delete;
    Workshop& operator=(const Workshop&) = delete;

    const std::vector<Look>& heroes() const { return heroes_; }
    const std::vector<Look>& playerHeads() const { return playerHeads_; }

    /// The element with that id, from whichever file. Throws if there is none.
    pugi::xml_node element(std::string_view id) const;

    /// Changes when anything but the looks tables does.
    const std::string& digest() const { return digest_; }

private:
    void load(const std::filesystem::path& file);
    std::vector<Look> readLooks(const std::filesystem::path& file) const;

    std::list<pugi::xml_document> documents_;
    std::map<std::string, pugi::xml_node, std::less<>> elements_;
    Scope defaults_;
    std::vector<Look> heroes_;
    std::vector<Look> playerHeads_;
    std::string digest_;
};

/// The words of `text`, between spaces or commas.
std::vector<std::string> wordsOf(std::string_view text);
std::vector<double> numbersOf(std::string_view text);

}  // namespace assets::puppets
