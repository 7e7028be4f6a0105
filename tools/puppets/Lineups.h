// Contact sheets of the puppets in motion, for judging them without starting the game.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace assets {

/// Without ids, draws all heroes standing (on paper and on lacquer) and in mid-strike. With ids, draws those heroes
/// enlarged, and for each a film strip of every movement and effect.
void writePuppetLineups(const std::filesystem::path& project, const std::vector<std::string>& ids,
                        const std::filesystem::path& folder);

}  // namespace assets
