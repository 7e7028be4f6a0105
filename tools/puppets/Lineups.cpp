/*
 * Draws labelled grids of posed figures for looking over the puppets. With no ids given, wholeCast
 * fills three sheets with all heroes; otherwise chosenHeroes makes a film of movements for each
 * hero and one enlarged sheet of them together. Both fill Lineup objects, which gather SVG cell by
 * cell and hand it over as picture jobs. Nothing is rendered until writePuppetLineups makes those
 * jobs, directly and without runJobs.
 */
#include "tools/puppets/Lineups.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "tools/assets/Job.h"
#include "tools/assets/Picture.h"
#include "tools/puppets/Puppet.h"

namespace assets {
namespace {

using namespace puppets;

constexpr double CellWidth = 180;
/// Room for a weapon thrust out in front.
constexpr double StrikingCellWidth = 250;
constexpr double CellHeight = 235;
constexpr int FilmFrames = 10;
/// At two pixels to the unit, this shows a hero as large as a battle does in a window of the design size.
constexpr double BattleScale = 0.5;

/// A grid of labelled figures.
class Lineup {
public:
    Lineup(size_t columns, double scale, std::string backdrop = "#F3E6C8", double cellWidth = CellWidth)
        : columns_(columns), scale_(scale), backdrop_(std::move(backdrop)), cellWidth_(cellWidth) {}

    void add(const Puppet& puppet, const std::string& movement, double time, const std::string& label) {
        // Each puppet dyes the patterns its own way, so the ids must differ from cell to cell.
        std::string svg = puppet.definitions() + puppet.figure(movement, time);
        const std::string prefix = "cell" + std::to_string(count_);
        // Definitions and references get the same prefix, so they still match: in the fourth cell,
        // id="gold" and url(#gold) both become cell3gold.
        for (const std::string_view mark : {" id=\"", "url(#"}) {
            // The position moves past the mark before the insertion, so the next search starts
            // behind it and does not find the same mark again.
            for (size_t at = 0; (at = svg.find(mark, at)) != std::string::npos;) svg.insert(at += mark.size(), prefix);
        }
        svg += R"(<text y="19" font-size="14" text-anchor="middle" fill="#A07840">)" + label + "</text>";
        const size_t row = count_ / columns_;
        // The figure's origin lies 72 units from the cell's right edge whatever the width, so
        // wider cells gain their room on the left: 108 units become 178. The 25 below leave space
        // for the label.
        body_ += placed(svg, (static_cast<double>(count_ % columns_) + 1) * cellWidth_ - 0.4 * CellWidth,
                        static_cast<double>(row + 1) * CellHeight - 25);
        ++count_;
    }

    Job job(const std::string& name) const {
        const auto columns = static_cast<double>(columns_);
        // A partly filled row counts in full: 23 figures in 11 columns need 3 rows.
        const double rows = std::ceil(static_cast<double>(count_) / columns);
        // The extra 0.2 of a cell evens out the margins: at the usual width, the first and last
        // figures stand 108 units from their sides.
        return pictureJob(name + ".png",
                          svgDocument((columns + 0.2) * cellWidth_ * scale_, rows * CellHeight * scale_,
                                      R"(<rect width="100%" height="100%")" + attribute("fill", backdrop_) + "/>" +
                                          backlit(placed(body_, 0, 0, scale_))));
    }

private:
    size_t columns_;
    double scale_;
    std::string backdrop_;
    double cellWidth_;
    std::string body_;
    size_t count_ = 0;
};

Jobs wholeCast(const Workshop& workshop) {
    Lineup standing(11, BattleScale);
    Lineup onLacquer(11, BattleScale, "#3A1410");
    Lineup striking(8, BattleScale, "#F3E6C8", StrikingCellWidth);
    for (const Look& look : workshop.heroes()) {
        const Puppet puppet(workshop, look);
        standing.add(puppet, "standby", 0, look["name"]);
        onLacquer.add(puppet, "standby", 0, look["name"]);
        // Shows the pose shortly after the attack's first event. An attack without events makes
        // at(0) throw.
        striking.add(puppet, "attack", puppet.rig().movement("attack").events.at(0).time + 0.08, look["name"]);
    }
    return {standing.job("heroes"), onLacquer.job("heroes-lacquer"), striking.job("heroes-striking")};
}

Job filmOf(const Workshop& workshop, const Look& look) {
    // With as many columns as frames, each movement fills exactly one row.
    Lineup film(FilmFrames, BattleScale * 0.8);
    for (const pugi::xml_node armature : workshop.element("products.hero").children("armature")) {
        const Puppet puppet(workshop, look, armature.attribute("rig").value());
        for (const Movement& movement : puppet.rig().movements()) {
            if (movement.name == "base") continue;
            for (int frame = 1; frame <= FilmFrames; ++frame) {
                // Dividing by 11 leaves out both ends of the movement: 1.1 seconds are shown at
                // 0.1, 0.2 and so on up to 1.0.
                const double time = movement.duration * frame / (FilmFrames + 1);
                film.add(puppet, movement.name, time, movement.name + " " + toText(time));
            }
        }
    }
    return film.job("film-" + look["id"]);
}

Jobs chosenHeroes(const Workshop& workshop, const std::vector<std::string>& ids) {
    Jobs jobs;
    // Up to four columns. The caller passes at least one id, so the column count, by which Lineup
    // divides, is not zero.
    Lineup enlarged(std::min<size_t>(ids.size(), 4), 1.25);
    for (const std::string& id : ids) {
        const std::vector<Look>& heroes = workshop.heroes();
        const auto look =
            std::find_if(heroes.begin(), heroes.end(), [&](const Look& each) { return each["id"] == id; });
        // One unknown id stops the whole request before any picture is made, as the jobs run after
        // this function returns.
        if (look == heroes.end()) throw std::runtime_error("there is no hero " + id);
        enlarged.add(Puppet(workshop, *look), "standby", 0, (*look)["name"]);
        jobs.push_back(filmOf(workshop, *look));
    }
    jobs.push_back(enlarged.job("heroes-enlarged"));
    return jobs;
}

}  // namespace

void writePuppetLineups(const std::filesystem::path& project, const std::vector<std::string>& ids,
                        const std::filesystem::path& folder) {
    const Workshop workshop(project);
    std::filesystem::create_directories(folder);
    // The chosen list is a temporary that the loop keeps alive until its end.
    for (const Job& job : ids.empty() ? wholeCast(workshop) : chosenHeroes(workshop, ids)) job.make(folder);
}

}  // namespace assets
