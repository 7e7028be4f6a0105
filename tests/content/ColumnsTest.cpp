// Holds the reference to the tables in docs/game-data.md against the tables and against the code that reads them, so
// that neither can change without the other.

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace content {
namespace {

namespace fs = std::filesystem;

// The build has to define PROJECT_FOLDER; the page, the tables and the sources are all found from
// it.
const fs::path Project = PROJECT_FOLDER;
constexpr char ReferencePage[] = "docs/game-data.md";

// A file that cannot be opened gives an empty text and no error. The tests on the content then
// fail instead.
std::string readFile(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Returns what stands between the ticks, without them: "`A` and `B`" gives A and B.
std::vector<std::string> backticked(const std::string& text) {
    static const std::regex quoted("`([^`]+)`");
    std::vector<std::string> found;
    for (std::sregex_iterator match(text.begin(), text.end(), quoted), end; match != end; ++match) {
        found.push_back((*match)[1]);
    }
    return found;
}

// The leading bar is dropped, or the first cell would be empty. "| `a` | text |" gives "`a`" and
// "text", and the bar at the end adds no cell. The line must not be empty, since substr(1) would
// throw.
std::vector<std::string> cellsOf(const std::string& line) {
    std::vector<std::string> cells;
    std::istringstream row(line.substr(1));
    for (std::string cell; std::getline(row, cell, '|');) {
        const auto first = cell.find_first_not_of(' ');
        const auto last = cell.find_last_not_of(' ');
        cells.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
    }
    return cells;
}

// What a row says of its column: the word for its type, and the source files that read it, as
// paths from the project folder.
struct Description {
    std::string type;
    std::vector<std::string> readers;
};

/// A heading of the reference: the tables that it names, and the columns that it describes for them.
struct Section {
    std::string title;
    std::vector<std::string> tables;  ///< In these names an N stands for any number.
    std::map<std::string, Description> columns;

    // StageN covers Stage1 and Stage12 but not Stage, since at least one digit is needed. Plain
    // equality is tried as well, so a table whose own name has an N can be named as it is.
    bool covers(const std::string& table) const {
        for (const std::string& name : tables) {
            const std::regex numbered(std::regex_replace(name, std::regex("N"), "[0-9]+"));
            if (name == table || std::regex_match(table, numbered)) return true;
        }
        return false;
    }
};

/// The sections under "## The tables" of the reference page.
std::vector<Section> readReference(const std::string& page) {
    std::vector<Section> sections;
    std::istringstream lines(page);
    bool inReference = false;
    for (std::string line; std::getline(lines, line);) {
        // Another heading of the second level ends the reference. One of the third level does not
        // begin with "## ", because its third character is a # too, so it leaves the flag alone.
        if (line.starts_with("## ")) inReference = line == "## The tables";
        if (!inReference) continue;
        if (line.starts_with("### ")) {
            // Tables are taken only from before the last colon, so ticks in the words after it
            // name none. Without a colon the whole heading is searched.
            sections.push_back({line.substr(4), backticked(line.substr(0, line.rfind(':'))), {}});
        } else if (line.starts_with("| `") && !sections.empty()) {
            // The heading row and the ruler of a page table have no tick after the first bar and
            // so never get here.
            const std::vector<std::string> cells = cellsOf(line);
            const std::vector<std::string> column = backticked(cells.at(0));
            // The first, second and fourth cells are used, for the column, the type and the
            // readers. A shorter row is reported and skipped before cells[3] is touched.
            if (column.size() != 1 || cells.size() < 4) {
                ADD_FAILURE() << ReferencePage << " has a row that names no column: " << line;
                continue;
            }
            // When a column comes twice, emplace keeps the first description and reports false.
            const bool isNew =
                sections.back().columns.emplace(column[0], Description{cells[1], backticked(cells[3])}).second;
            EXPECT_TRUE(isNew) << column[0] << " is described twice under " << sections.back().title;
        }
    }
    return sections;
}

// An integer must fit an int, while a number may be whole or not. An unknown word fits no value.
bool hasType(const rapidjson::Value& value, const std::string& type) {
    if (type == "text") return value.IsString();
    if (type == "integer") return value.IsInt();
    if (type == "number") return value.IsNumber();
    return false;
}

/// The column without a number at its end, since the code asks for `Role%d` and the like.
std::string stemOf(const std::string& column) {
    // Role12 becomes Role. A name made of digits alone becomes empty, since npos + 1 is 0.
    return column.substr(0, column.find_last_not_of("0123456789") + 1);
}

// Works in three passes: the sources against the page, the tables against the page, and the page
// against what the tables were found to hold.
TEST(Columns, EveryColumnOfEveryTableIsDescribedOnceWithItsTypeAndItsReader) {
    const std::vector<Section> sections = readReference(readFile(Project / ReferencePage));
    ASSERT_FALSE(sections.empty()) << ReferencePage << " has no section \"## The tables\"";

    // Keeps the text of each source, since many columns name the same reader and it need be read
    // only once.
    std::map<std::string, std::string> sources;
    for (const Section& section : sections) {
        for (const auto& [column, description] : section.columns) {
            SCOPED_TRACE(section.title + ", " + column);
            EXPECT_TRUE(description.type == "text" || description.type == "integer" || description.type == "number")
                << "the type is " << description.type << ", not text, integer or number";
            for (const std::string& reader : description.readers) {
                if (!sources.contains(reader)) sources[reader] = readFile(Project / reader);
                // Looks for an opening quote and the stem, with no closing quote, so that "Role%d"
                // in the code counts as naming the column Role3.
                EXPECT_TRUE(sources[reader].find('"' + stemOf(column)) != std::string::npos)
                    << reader << " is said to read the column, but does not name it";
            }
        }
    }

    // Keyed by the address of the section too, because two sections may describe columns of the
    // same name. The list of sections must therefore stay as it is until the end.
    std::set<std::pair<const Section*, std::string>> described;
    // Each fault is told once, not for every row.
    std::set<std::pair<std::string, std::string>> told;
    const fs::path folder = Project / "Resources/Json";
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        // The path below the folder without its extension is the table's name, and the file must
        // hold its rows in an array under that same name.
        const std::string table = entry.path().lexically_relative(folder).replace_extension().generic_string();
        SCOPED_TRACE(table);
        rapidjson::Document document;
        document.Parse(readFile(entry.path()).c_str());
        ASSERT_TRUE(document.IsObject() && document.HasMember(table.c_str()) && document[table.c_str()].IsArray());

        // More than one section may cover a table, for instance one by its full name and one by a
        // numbered pattern, and their columns then count together.
        std::vector<const Section*> covering;
        for (const Section& section : sections) {
            if (section.covers(table)) covering.push_back(&section);
        }
        EXPECT_FALSE(covering.empty()) << "no section of " << ReferencePage << " names the table";
        for (const rapidjson::Value& row : document[table.c_str()].GetArray()) {
            for (const auto& cell : row.GetObject()) {
                const std::string column = cell.name.GetString();
                std::vector<const Section*> describing;
                for (const Section* section : covering) {
                    if (section->columns.contains(column)) describing.push_back(section);
                }
                // None and several are both faults. Neither leaves a single type to hold the cell
                // against, so the cell is passed over.
                if (describing.size() != 1) {
                    if (told.emplace(table, column).second) {
                        ADD_FAILURE() << "the column " << column << " is described " << describing.size()
                                      << " times in " << ReferencePage
                                      << ": describe it once, with its type, its default and what reads it";
                    }
                    continue;
                }
                described.emplace(describing.front(), column);
                const std::string& type = describing.front()->columns.at(column).type;
                // The type is tested first, so only a fault enters the set. The other way round,
                // the first good cell would be entered and a bad one in a later row would go
                // unreported.
                if (!hasType(cell.value, type) && told.emplace(table, column).second) {
                    ADD_FAILURE() << "the column " << column << " is said to be " << type << ", but is not";
                }
            }
        }
    }
    for (const Section& section : sections) {
        for (const auto& [column, description] : section.columns) {
            // Finds what the page describes but no row contains. The addresses agree with those
            // stored above, because both loops take the sections by reference from the same list.
            EXPECT_TRUE(described.contains({&section, column}))
                << ReferencePage << " describes " << column << " under " << section.title << ", but no table has it";
        }
    }
}

}  // namespace
}  // namespace content
