// The manual pages of the two programs tell of the options and variables that the programs' own help lists.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "engine/base/Files.h"

namespace {

using Names = std::set<std::string>;

/// What a program prints for --help.
std::string helpOf(const std::string& program) {
    std::string text;
    std::FILE* output = popen((program + " --help").c_str(), "r");
    for (int byte; (byte = std::fgetc(output)) != EOF;) text += static_cast<char>(byte);
    EXPECT_EQ(pclose(output), 0) << program;
    return text;
}

const std::regex Name("--[a-z][a-z-]*|TENZARI_[A-Z_]+");

Names namesIn(const std::string& text) {
    return {std::sregex_token_iterator(text.begin(), text.end(), Name), std::sregex_token_iterator()};
}

/// The options and the game's own variables that the page describes: the tags of its OPTIONS and ENVIRONMENT.
Names describedBy(const std::filesystem::path& page) {
    std::istringstream lines(engine::files::read(page.string()).value_or(""));
    Names names;
    bool isListing = false;
    bool isTag = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with(".SH ")) {
            isListing = line == ".SH OPTIONS" || line == ".SH ENVIRONMENT";
        } else if (isTag) {
            line = std::regex_replace(line, std::regex(R"(\\-)"), "-");
            if (std::smatch tag; std::regex_search(line, tag, Name)) names.insert(tag.str());
        }
        isTag = isListing && line == ".TP";
    }
    return names;
}

TEST(ManualTest, EachPageDescribesWhatItsProgramsHelpLists) {
    const struct {
        const char* program;
        const char* page;
    } programs[] = {
        {TENZARI_PROGRAM, PROJECT_FOLDER "/desktop/share/tenzari.6"},
        {TENZARI_SERVER_PROGRAM, PROJECT_FOLDER "/server/tenzari-server.6"},
    };
    for (const auto& [program, page] : programs) {
        const Names listed = namesIn(helpOf(program));
        EXPECT_THAT(listed, testing::Contains("--help")) << program;
        EXPECT_EQ(describedBy(page), listed) << page;
    }
}

}  // namespace
