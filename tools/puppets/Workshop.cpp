/*
 * Loads the shared XML sources and turns the rows of the looks tables into looks. The XML files
 * come first, because the dyes, defaults and traits are looked up in them by id. Each look holds
 * its own values and points to the workshop's defaults for the rest, so it must not outlive the
 * workshop. The hero table is joined last, since it needs the finished looks to match its rows
 * against.
 */
#include "tools/puppets/Workshop.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/base/TextPlace.h"
#include "tools/assets/Files.h"

namespace assets::puppets {
namespace {

namespace fs = std::filesystem;

// Later values replace earlier ones. The element's own id is left out, as it would overwrite the
// `id` of the look.
void takeAttributes(Scope& scope, pugi::xml_node element) {
    for (const pugi::xml_attribute attribute : element.attributes()) {
        if (attribute.name() != std::string_view("id")) scope.variables[attribute.name()] = attribute.value();
    }
}

const rapidjson::Value& column(const rapidjson::Value& row, const char* name, rapidjson::Type type) {
    if (!row.IsObject() || !row.HasMember(name) || row[name].GetType() != type) {
        throw std::runtime_error(std::string("WJ_Helo.json: cannot read ") + name);
    }
    return row[name];
}

/// Gives each look its hero's kingdom and skill, so that these are written only in the hero table.
void joinHeroTable(std::vector<Look>& looks, const fs::path& file) {
    const std::string text = readFile(file);
    rapidjson::Document table;
    table.Parse(text.c_str());
    if (table.HasParseError()) {
        const engine::TextPlace place = engine::placeInText(text, table.GetErrorOffset());
        throw std::runtime_error("WJ_Helo.json: not JSON at line " + std::to_string(place.line) + ", column " +
                                 std::to_string(place.column) + ": " +
                                 rapidjson::GetParseError_En(table.GetParseError()));
    }
    for (const rapidjson::Value& row : column(table, "WJ_Helo", rapidjson::kArrayType).GetArray()) {
        const std::string id = toText(column(row, "ID", rapidjson::kNumberType).GetDouble());
        const auto look = std::find_if(looks.begin(), looks.end(), [&](const Look& each) { return each["id"] == id; });
        if (look == looks.end()) throw std::runtime_error("heroes.txt: hero " + id + " has no look");
        const std::string skills = column(row, "Skills", rapidjson::kStringType).GetString();
        // Only the first skill counts: `101,102` gives 101, and without a comma the whole text is
        // taken.
        look->scope.variables["skill"] = skills.substr(0, skills.find(','));
        look->scope.variables["realm"] = column(row, "Guo", rapidjson::kStringType).GetString();
    }
    // The loop above catches rows without a look; this one catches looks without a row, which have
    // no skill yet. A second look with the same id ends here too, since only the first was filled.
    for (const Look& look : looks) {
        if (!look.scope.find("skill")) throw std::runtime_error("heroes.txt: there is no hero " + look["id"]);
    }
}

}  // namespace

const std::string& Look::operator[](std::string_view name) const {
    const std::string* value = scope.find(name);
    if (!value) throw std::runtime_error("a look has no " + std::string(name));
    return *value;
}

std::string Look::fillIn(std::string_view text) const {
    Random unused("");
    return substitute(text, scope, unused);
}

std::string Look::colour(std::string_view name) const {
    // A value leads to a column, that to a dye, and that to a colour; a longer chain can only be a circle.
    for (int step = 0; step < 4 && scope.find(name); ++step) name = *scope.find(name);
    // A name that leads nowhere, or round in a circle, is still no colour at this point and
    // throws.
    if (name != "none" && !name.starts_with('#') && !name.starts_with("url(")) {
        throw std::runtime_error("there is no dye " + std::string(name));
    }
    return std::string(name);
}

Workshop::Workshop(const fs::path& project) {
    const fs::path folder = project / "Resources/puppets";
    std::string sources = readFolder(project / "tools/puppets");
    for (const fs::path& file : filesBelow(folder)) {
        // The tables stay out of the digest, so that an edited row does not change the inputs of
        // every look; each job adds its look's values itself.
        if (file.extension() == ".txt") continue;
        load(file);
        sources += readFile(file);
    }
    digest_ = hashOf(sources);

    takeAttributes(defaults_, element("dyes"));
    // Read after the dyes, so a default wins over a dye of the same name.
    takeAttributes(defaults_, element("defaults"));
    heroes_ = readLooks(folder / "heroes.txt");
    playerHeads_ = readLooks(folder / "players.txt");
    joinHeroTable(heroes_, project / "Resources/Json/WJ_Helo.json");
}

pugi::xml_node Workshop::element(std::string_view id) const {
    const auto found = elements_.find(id);
    if (found == elements_.end()) throw std::runtime_error("Resources/puppets has no " + std::string(id));
    return found->second;
}

void Workshop::load(const fs::path& file) {
    // The documents are kept in a list because the nodes in `elements_` point into them, and
    // adding to a list does not move what it already holds.
    pugi::xml_document& document = documents_.emplace_back();
    if (const pugi::xml_parse_result result = document.load_file(file.c_str()); !result) {
        const engine::TextPlace place = engine::placeInText(readFile(file), static_cast<std::size_t>(result.offset));
        throw std::runtime_error(file.string() + ": " + result.description() + " at line " +
                                 std::to_string(place.line) + ", column " + std::to_string(place.column));
    }
    for (const pugi::xpath_node& found : document.select_nodes("//*[@id]")) {
        const std::string id = found.node().attribute("id").value();
        if (!elements_.emplace(id, found.node()).second) throw std::runtime_error(file.string() + ": a second " + id);
    }
}

std::vector<Look> Workshop::readLooks(const fs::path& file) const {
    std::vector<Look> looks;
    std::vector<std::string> columns;
    std::istringstream lines(readFile(file));
    for (std::string line; std::getline(lines, line);) {
        const std::vector<std::string> cells = wordsOf(line);
        if (cells.empty() || line.starts_with('#')) continue;
        if (columns.empty()) {
            columns = cells;
            continue;
        }
        // Cells are matched to columns by position, and an empty cell between two commas vanishes
        // in wordsOf(), so the count has to agree.
        if (cells.size() != columns.size()) {
            throw std::runtime_error(file.string() + ": row " + cells[0] + " has the wrong number of columns");
        }
        Scope& scope = looks.emplace_back().scope;
        scope.outer = &defaults_;
        for (size_t at = 0; at < cells.size(); ++at) {
            scope.variables[columns[at]] = cells[at];
            // A column `build` that holds `broad` brings in the attributes of `trait.build.broad`,
            // if there is such an element. Columns are taken from left to right, so a later cell
            // or trait replaces an earlier value.
            const auto trait = elements_.find("trait." + columns[at] + "." + cells[at]);
            if (trait != elements_.end()) takeAttributes(scope, trait->second);
        }
    }
    return looks;
}

std::vector<std::string> wordsOf(std::string_view text) {
    std::vector<std::string> words;
    // A run of separators counts as one, so `3, 4` gives two words; tabs do not separate. After
    // the last word `end` may be npos, from which the next search finds nothing and the loop ends.
    for (size_t end = 0, start = 0; (start = text.find_first_not_of(" ,", end)) != std::string_view::npos;) {
        end = text.find_first_of(" ,", start);
        words.emplace_back(text.substr(start, end - start));
    }
    return words;
}

std::vector<double> numbersOf(std::string_view text) {
    std::vector<double> numbers;
    for (const std::string& word : wordsOf(text)) numbers.push_back(toNumber(word));
    return numbers;
}

}  // namespace assets::puppets
