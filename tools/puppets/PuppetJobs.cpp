/*
 * Turns each look into one job that makes everything its product list names. File names are filled
 * in from the look, so one list serves many looks. A job states its inputs and outputs at once,
 * but builds its puppets only when `make` runs.
 */
#include "tools/puppets/PuppetJobs.h"

#include <memory>

#include "tools/assets/Picture.h"
#include "tools/puppets/ArmatureFiles.h"

namespace assets {
namespace {

using namespace puppets;

/// The job that makes, for one look, the armatures and pictures that `products` lists.
Job lookJob(const std::shared_ptr<const Workshop>& workshop, const Look& look, pugi::xml_node products) {
    const auto fileOf = [&look](pugi::xml_node product) { return look.fillIn(product.attribute("file").value()); };

    Job job{.inputs = workshop->digest()};
    // The digest leaves out the looks tables, so the look's own values are added here. A change to
    // one row then alters the inputs of that look alone.
    for (const auto& [name, value] : look.scope.variables) job.inputs += attribute(name, value);
    for (const pugi::xml_node armature : products.children("armature")) {
        for (std::string& file : armatureFiles(fileOf(armature))) job.outputs.push_back(std::move(file));
    }
    for (const pugi::xml_node picture : products.children("picture")) job.outputs.push_back(fileOf(picture));

    // The look and the list belong to the workshop, which the job keeps alive.
    job.make = [workshop, &look, products, fileOf](const std::filesystem::path& res) {
        for (const pugi::xml_node armature : products.children("armature")) {
            writeArmature(Puppet(*workshop, look, armature.attribute("rig").value()), res, fileOf(armature));
        }
        // The pictures share one puppet on the default rig, while each armature names its own.
        Puppet body(*workshop, look);
        for (const pugi::xml_node picture : products.children("picture")) {
            renderPicture(body.picture(picture), res / fileOf(picture));
        }
    };
    return job;
}

}  // namespace

void addPuppetJobs(Jobs& jobs, const std::filesystem::path& project) {
    const auto workshop = std::make_shared<const Workshop>(project);
    for (const Look& look : workshop->heroes())
        jobs.push_back(lookJob(workshop, look, workshop->element("products.hero")));
    for (const Look& look : workshop->playerHeads())
        jobs.push_back(lookJob(workshop, look, workshop->element("products.player")));
}

}  // namespace assets
