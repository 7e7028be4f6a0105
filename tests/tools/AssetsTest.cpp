/*
 * Tests the asset build from outside: jobs run into a scratch folder, and the tests look at how
 * many were made, which errors came back and which files are there. The fixture keeps that folder
 * through a test, so a second build in the same test meets the results of the first. The
 * expression language of the art sheets is tested by itself at the end, without files.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "tools/art/ArtJobs.h"
#include "tools/art/Expression.h"
#include "tools/assets/Files.h"
#include "tools/assets/Job.h"
#include "tools/sound/SoundJobs.h"

namespace assets {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::ThrowsMessage;

class AssetsTest : public testing::Test {
protected:
    AssetsTest() { fs::create_directories(project_ / "Resources/art"); }
    ~AssetsTest() override { fs::remove_all(project_); }

    // Writes the sheet anew and collects the jobs from scratch, but builds into the same res_;
    // `made` in a later call therefore counts just what the edit affected.
    BuildReport buildSheet(const std::string& elements) {
        writeFile(project_ / "Resources/art/sheet.xml", "<art>" + elements + "</art>");
        Jobs jobs;
        addArtJobs(jobs, project_);
        return runJobs(jobs, res_);
    }

    // The process ID keeps test processes that run side by side apart. Declared before res_, which
    // is built from it.
    const fs::path project_ = fs::temp_directory_path() / ("tenzari-assets-" + std::to_string(getpid()));
    const fs::path res_ = project_ / "res";
};

TEST_F(AssetsTest, RemakesOnlyWhatChangedOrIsMissingAndRemovesTheStale) {
    EXPECT_EQ(runJobs({textJob("a/one", "1"), textJob("two words", "2")}, res_).made, 2);
    EXPECT_EQ(runJobs({textJob("a/one", "1"), textJob("two words", "2")}, res_).made, 0);
    EXPECT_EQ(runJobs({textJob("a/one", "new"), textJob("two words", "2")}, res_).made, 1);
    fs::remove(res_ / "a/one");
    // The input is the same as in the build before, so the missing file alone makes this job run.
    // "two words" is no longer in the list, and its file must go.
    EXPECT_EQ(runJobs({textJob("a/one", "new")}, res_).made, 1);
    EXPECT_EQ(readFile(res_ / "a/one"), "new");
    EXPECT_FALSE(fs::exists(res_ / "two words"));
    // Two jobs for one output are refused with an exception, not listed among the report's errors.
    EXPECT_THROW(runJobs({textJob("same", "1"), textJob("same", "2")}, res_), std::runtime_error);
}

TEST_F(AssetsTest, AFailedJobSparesTheOthersAndRunsAgain) {
    const Job failing{{"half"}, "input", [](const fs::path& res) {
                          // Leaves its output behind before it fails, so the file's mere presence
                          // must not make the job pass for done in the second run.
                          writeFile(res / "half", "h");
                          throw std::runtime_error("broken");
                      }};
    const BuildReport report = runJobs({failing, textJob("whole", "w")}, res_);
    EXPECT_THAT(report.errors, testing::ElementsAre("half: broken"));
    EXPECT_EQ(report.made, 1);
    EXPECT_EQ(runJobs({failing}, res_).errors.size(), 1U);
}

TEST_F(AssetsTest, EditingADefinitionRedrawsOnlyThePicturesThatUseIt) {
    const std::string pictures = R"xml(
        <each values="a b"><picture name="{value}.png" size="4,4"><circle r="{rand(1,4)}"/></picture></each>
        <picture name="c.jpg" size="4,4"><use href="#outer"/></picture>
        <defs><use id="outer" href="#inner"/></defs>)xml";
    EXPECT_EQ(buildSheet(pictures + "<defs><circle id='inner' r='1'/></defs>").made, 3);
    // c.jpg reaches `inner` in two steps, through `outer`; a.png and b.png use neither and must be
    // left alone despite their random radius.
    EXPECT_EQ(buildSheet(pictures + "<defs><circle id='inner' r='2'/></defs>").made, 1);
    // FF D8 opens a JPEG file: the ending of the picture's name decides the format.
    EXPECT_THAT(readFile(res_ / "c.jpg"), testing::StartsWith("\xFF\xD8"));
}

// Nothing that a build makes may depend on the clock, the thread that ran a job or the order of the jobs.
TEST_F(AssetsTest, TheSameSourcesMakeTheSameBytes) {
    writeFile(project_ / "Resources/art/sheet.xml", R"xml(<art>
        <each count="6"><picture name="p{index}.png" size="40,40"><circle r="{rand(4,20)}" fill="#B8352B"/></picture></each>
        <picture name="c.jpg" size="40,40"><wash x="20" y="20" rx="18" ry="9" fill="#3F8F72" opacity="0.6"/></picture>
        </art>)xml");
    fs::create_directories(project_ / "Resources/sound");
    writeFile(project_ / "Resources/sound/effects.score",
              "sound hit.wav tempo=600 room=0.03\ndrum 3 1\ncymbal 1 1\nsound gong.mp3 room=0.1\ngong 1 -\n");
    const auto build = [&](const fs::path& res) {
        Jobs jobs;
        addArtJobs(jobs, project_);
        addSoundJobs(jobs, project_);
        EXPECT_THAT(runJobs(jobs, res).errors, testing::IsEmpty());
    };
    build(res_);
    // Goes into another, empty folder, so that everything is made again instead of being found up
    // to date.
    build(project_ / "again");
    for (const char* file : {"p0.png", "p5.png", "c.jpg", "hit.wav", "gong.mp3", ".manifest"}) {
        // Compared inside EXPECT_TRUE, because EXPECT_EQ would print the binary contents on a
        // difference.
        EXPECT_TRUE(readFile(res_ / file) == readFile(project_ / "again" / file)) << file << " differs";
    }
}

TEST_F(AssetsTest, AFaultySheetNamesItsPictureAndTheFault) {
    // A missing definition, a missing piece and an unknown variable. Each must come out of
    // buildSheet() as an exception, whereas a job that fails while running ends up in the report.
    for (const char* body : {"<use href='#lost'/>", "<include piece='lost'/>", "<circle r='{lost+1}'/>"}) {
        EXPECT_THAT(
            [&] { buildSheet(std::string("<picture name='p.png' size='4,4'>") + body + "</picture>"); },
            ThrowsMessage<std::runtime_error>(testing::AllOf(HasSubstr("sheet.xml: p.png"), HasSubstr("lost"))));
    }
}

TEST(Expression, Evaluates) {
    // The inner scope refers to this one by address, so it must outlive it. The inner w of 40
    // hides the 10, while label is found out here; {if(w>39,label,0)} would give 0 if the outer w
    // won.
    const Scope outer{nullptr, {{"w", "10"}, {"label", "城"}}};
    const Scope scope{&outer, {{"w", "40"}}};
    Random random("");
    // cos() takes degrees, and 1/3 is cut to three decimals. A true comparison yields 1, so {w=40}
    // followed by 40 - 10 - 5 = 25 reads "125"; grouping from the right would give 35. Mixing
    // halves FF to 127.5, rounded up to 80, and 40 to 20, both in hexadecimal.
    const std::pair<const char*, const char*> cases[] = {
        {"M{w/2-3} {-(1+2)*2}", "M17 -6"}, {"{label}{7%4}", "城3"},       {"{if(w>39,label,0)}", "城"},
        {"{cos(90)} {1/3}", "0 0.333"},    {"{w=40}{w - 10 - 5}", "125"}, {"{mix(#000000,#FF0040,0.5)}", "#800020"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(substitute(text, scope, random), expected);
}

}  // namespace
}  // namespace assets
