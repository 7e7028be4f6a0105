/*
 * Checks the generated hero bodies and the table of looks they are made from. The first two tests
 * read the project as it stands: one opens the exported skeleton of each hero in the workshop, the
 * other compares outfits. The rest work through PuppetSources, which copies the sources into a
 * temporary folder, changes one cell of the looks table and gathers the jobs again. Mistakes can
 * surface at two moments, as an exception while jobs are gathered or as an error in the result of
 * runJobs, and the tests tell these apart.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/TemporaryFolder.h"
#include "tools/assets/Files.h"
#include "tools/puppets/PuppetJobs.h"
#include "tools/puppets/Workshop.h"

namespace assets::puppets {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;

// Looks at direct children only and keeps their order in the document, on which the check of the
// events relies. A child without a name gives an empty string, so it still counts and spoils a
// match.
std::vector<std::string> namesOf(pugi::xml_node parent, const char* element) {
    std::vector<std::string> names;
    for (const pugi::xml_node child : parent.children(element)) names.emplace_back(child.attribute("name").value());
    return names;
}

// A battle deals its damage again at every "hurt", and waits for ever on a strike that loops.
TEST(Puppets, EveryBodyHasItsMovementsAndStrikesOnce) {
    const Workshop workshop(PROJECT_FOLDER);
    for (const Look& look : workshop.heroes()) {
        SCOPED_TRACE(look["name"]);
        pugi::xml_document file;
        ASSERT_TRUE(file.load_file(look.fillIn(RES_FOLDER "/Role/t{id}/t{id}.ExportJson").c_str()));
        const pugi::xml_node body = file.document_element();
        EXPECT_THAT(namesOf(body, "movement"),
                    testing::UnorderedElementsAre("base", "standby", "walk", "death", "attack", "attack_1"));

        // The empty suffix stands for attack with showEff, showHurtEff and hurt; _1 stands for
        // attack_1 with showEff_1, showHurtEff_1 and hurt_1.
        for (const std::string suffix : {"", "_1"}) {
            const pugi::xml_node strike = body.find_child_by_attribute("movement", "name", ("attack" + suffix).c_str());
            const double duration = strike.attribute("duration").as_double();
            // ElementsAre demands this order and nothing more, so a second hurt in the same strike
            // fails here.
            EXPECT_THAT(namesOf(strike, "event"),
                        ElementsAre("showEff" + suffix, "showHurtEff" + suffix, "hurt" + suffix));
            EXPECT_FALSE(strike.attribute("loop").as_bool());
            // The last event has to fall before the movement is over, not on its final moment.
            EXPECT_LT(strike.last_child().attribute("time").as_double(), duration);
            EXPECT_LT(duration, 1.4);
        }
    }
}

TEST(Puppets, NoTwoHeroesWearTheSame) {
    const Workshop workshop(PROJECT_FOLDER);
    std::map<std::string, std::string> wearers;
    for (const Look& look : workshop.heroes()) {
        const std::string outfit = look.fillIn("{hat} {cap} {garb} {main}");
        // emplace leaves an existing entry alone, so on a clash first still points to the hero who
        // had the outfit earlier, and the message can name both.
        const auto [first, isNew] = wearers.emplace(outfit, look["name"]);
        EXPECT_TRUE(isNew) << look["name"] << " wears what " << first->second
                           << " wears (hat, cap, garb and main: " << outfit
                           << "); change one of them in Resources/puppets/heroes.txt";
    }
}

/// A copy of the puppets' sources that a test may spoil.
class PuppetSources : public testing::Test {
protected:
    // The parent folder has to exist beforehand, since a recursive copy creates its target folder
    // but not the folders above it.
    PuppetSources() {
        fs::create_directories(project_ / "Resources");
        for (const char* folder : {"Resources/puppets", "Resources/Json"}) {
            fs::copy(fs::path(PROJECT_FOLDER) / folder, project_ / folder, fs::copy_options::recursive);
        }
    }

    /// The jobs, after the first `from` at or after 关羽's id has become `to`.
    Jobs jobsWith(const std::string& from, const std::string& to) const {
        // Reads the project's own table and not the copy, so changes from earlier calls do not add
        // up. The search starts at 1102, which skips equal words in earlier rows. If the word is
        // not found, replace throws std::out_of_range instead of leaving the table as it was.
        std::string looks = readFile(PROJECT_FOLDER "/Resources/puppets/heroes.txt");
        looks.replace(looks.find(from, looks.find("1102")), from.size(), to);
        writeFile(project_ / "Resources/puppets/heroes.txt", looks);
        Jobs jobs;
        addPuppetJobs(jobs, project_.path());
        return jobs;
    }

    /// The jobs that the same change would run again.
    Jobs remadeWith(const std::string& from, const std::string& to) const {
        // Replacing a word by itself gives the jobs of the unchanged table. This has to run before
        // the real change, so that the changed table is the one left in the folder when the caller
        // runs the jobs.
        std::set<std::string> before;
        for (const Job& job : jobsWith(from, from)) before.insert(job.inputs);
        Jobs jobs = jobsWith(from, to);
        // A job counts as the same when its inputs text is the same, so what remains are the jobs
        // whose inputs the change has touched.
        std::erase_if(jobs, [&](const Job& job) { return before.contains(job.inputs); });
        return jobs;
    }

    // GoogleTest builds a new fixture for every test, so what one test spoils is not seen by the
    // next.
    TemporaryFolder project_;
};

TEST_F(PuppetSources, ChangingARowRemakesOnlyThatHero) {
    const Jobs jobs = remadeWith("green", "jade");
    ASSERT_EQ(jobs.size(), 1U);
    EXPECT_THAT(jobs[0].outputs, testing::Each(HasSubstr("1102")));
}

TEST_F(PuppetSources, NamesWhatIsWrongWithARow) {
    // The exception must be a std::runtime_error as well as contain the text.
    const auto failsWith = [](const char* text) { return testing::ThrowsMessage<std::runtime_error>(HasSubstr(text)); };
    EXPECT_THAT([&] { jobsWith("1102", "9999"); }, failsWith("hero 1102 has no look"));
    EXPECT_THAT([&] { jobsWith("glaive", ""); }, failsWith("row 1102"));
    // An unknown weapon or dye passes while jobs are gathered and is reported only when they run.
    // ElementsAre with one matcher also demands that there is no second error.
    EXPECT_THAT(runJobs(remadeWith("glaive", "spoon"), project_ / "res").errors,
                ElementsAre(HasSubstr("weapon.spoon")));
    EXPECT_THAT(runJobs(remadeWith("green", "puce"), project_ / "res").errors, ElementsAre(HasSubstr("no dye puce")));

    // The column counts the characters of 关羽, not their bytes.
    writeFile(project_ / "Resources/Json/WJ_Helo.json", "{\"WJ_Helo\": [\n  {\"Name\": \"关羽\" \"ID\": 1102}]}");
    // Two spaces, the brace, \"Name\", the colon and a space fill columns 1 to 11, the quoted name
    // 12 to 15 and a space 16, so the quote that opens ID stands in column 17. Counted in UTF-8
    // bytes it would be 21. This check comes last because the spoilt JSON stays in the folder.
    EXPECT_THAT([&] { jobsWith("1102", "1102"); },
                failsWith("WJ_Helo.json: not JSON at line 2, column 17: Missing a comma"));
}

}  // namespace
}  // namespace assets::puppets
