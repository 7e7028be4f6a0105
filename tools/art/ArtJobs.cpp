/*
 * Turns the XML sheets into picture jobs. The common sheets are loaded first into one library;
 * each sheet is then parsed and expanded in a task of its own against a copy of that library, and
 * the results are gathered in the order in which the tasks were started.
 */
#include "tools/art/ArtJobs.h"

#include <pugixml.hpp>

#include <algorithm>
#include <future>
#include <list>
#include <stdexcept>

#include "tools/art/Expander.h"
#include "tools/assets/Files.h"
#include "tools/assets/Picture.h"

namespace assets {
namespace {

namespace fs = std::filesystem;

pugi::xml_node load(pugi::xml_document& document, const fs::path& file) {
    const std::string text = readFile(file);
    if (const pugi::xml_parse_result result = document.load_string(text.c_str()); !result) {
        const auto line = 1 + std::count(text.begin(), text.begin() + result.offset, '\n');
        throw std::runtime_error(file.string() + ":" + std::to_string(line) + ": " + result.description());
    }
    return document.document_element();
}

// Takes the library by value, so what one sheet adds stays unseen by the others.
std::vector<ExpandedPicture> picturesOf(const fs::path& file, Library library) {
    pugi::xml_document document;
    const pugi::xml_node sheet = load(document, file);
    try {
        library.add(sheet);
        return expandSheet(sheet, library);
    } catch (const std::exception& error) {
        throw std::runtime_error(file.string() + ": " + error.what());
    }
}

}  // namespace

void addArtJobs(Jobs& jobs, const fs::path& project) {
    const fs::path art = project / "Resources/art";
    // The library holds handles into these documents, so they must not move, as a growing vector's
    // elements would, and must outlive the tasks.
    std::list<pugi::xml_document> commonSheets;
    Library common;
    for (const fs::path& file : filesBelow(art / "common")) common.add(load(commonSheets.emplace_back(), file));

    std::vector<std::future<std::vector<ExpandedPicture>>> sheets;
    for (const fs::path& file : filesBelow(art)) {
        if (file.extension() == ".xml") sheets.push_back(std::async(std::launch::async, picturesOf, file, common));
    }
    for (auto& sheet : sheets) {
        // A task's exception is rethrown here, out of addArtJobs.
        for (ExpandedPicture& picture : sheet.get()) {
            jobs.push_back(pictureJob(std::move(picture.name), std::move(picture.svg)));
        }
    }
}

}  // namespace assets
