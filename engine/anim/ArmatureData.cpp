/*
 * Builds an armature's shared data from its XML file and a sprite sheet, and keeps it in a store
 * keyed by file. Bones are read before movements, because parents, draw order and tracks all refer
 * to bones by their index. A fault met on the way ends the whole reading and is dealt with in
 * `add`, so a half-read armature is not handed out.
 */
#include "engine/anim/ArmatureData.h"

#include <algorithm>

#include "engine/layout/Xml.h"

namespace engine {
namespace {

StringMap<std::shared_ptr<const ArmatureData>> byFile;

// The first bone of that name wins. The fault must leave the function, since the end iterator
// would otherwise give an index one past the last bone.
int boneIndex(const std::vector<Bone>& bones, std::string_view name) {
    const auto found = std::find_if(bones.begin(), bones.end(), [name](const Bone& bone) { return bone.name == name; });
    if (found == bones.end()) xml::fail("unknown bone", name);
    return static_cast<int>(found - bones.begin());
}

// `earlier` holds just the bones read so far, so a parent must stand before its children in the
// file. This keeps each parent's index below its child's and rules out cycles.
Bone readBone(pugi::xml_node element, const std::vector<Bone>& earlier, const StringMap<SpriteFrame>& frames) {
    Bone bone;
    bone.name = xml::text(element, "name");
    if (const std::string_view parent = xml::text(element, "parent"); !parent.empty()) {
        bone.parent = boneIndex(earlier, parent);
    }
    // A bone without a frame is allowed: it keeps an empty picture and serves as a joint for
    // others.
    if (const std::string_view frameName = xml::text(element, "frame"); !frameName.empty()) {
        const auto frame = frames.find(frameName);
        if (frame == frames.end()) xml::fail("unknown frame", frameName);
        bone.frame = frame->second;
    }
    bone.rest = {xml::toPair(xml::text(element, "at", "0")), xml::toNumber(xml::text(element, "rotation", "0")),
                 xml::toPair(xml::text(element, "scale", "1")), xml::toNumber(xml::text(element, "opacity", "255"))};
    // The chosen position is cast to the enum, so the names must stay in the order of Blend's
    // values.
    bone.blend = static_cast<Blend>(xml::toChoice(xml::text(element, "blend", "normal"), {"normal", "add"}));
    bone.z = xml::toNumber(xml::text(element, "z", "0"));
    return bone;
}

Movement readMovement(pugi::xml_node element, const std::vector<Bone>& bones) {
    // Filled by position, so the values must follow the order of Movement's members.
    Movement movement{std::string(xml::text(element, "name")), xml::toNumber(xml::text(element, "duration")),
                      xml::toNumber(xml::text(element, "blend", "0")),
                      xml::toBool(xml::text(element, "loop", "false"))};
    for (const pugi::xml_node track : element.children("track")) {
        movement.tracks.emplace_back(boneIndex(bones, xml::text(track, "bone")),
                                     Track(xml::text(track, "property"), xml::text(track, "keys")));
    }
    for (const pugi::xml_node event : element.children("event")) {
        movement.events.push_back({xml::toNumber(xml::text(event, "time")), std::string(xml::text(event, "name"))});
    }
    // Events may stand in any order in the file. Those with equal times keep their file order: 0.5
    // "a", 0.2 "b", 0.5 "c" becomes b, a, c.
    std::stable_sort(movement.events.begin(), movement.events.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
    return movement;
}

std::shared_ptr<const ArmatureData> read(std::string_view sheetFile, std::string_view listFile, std::string_view file) {
    const pugi::xml_document document = xml::load(file);
    const pugi::xml_node root = document.document_element();
    const StringMap<SpriteFrame> frames = readSheet(sheetFile, listFile);
    const auto data = std::make_shared<ArmatureData>();
    data->name = xml::text(root, "name");
    for (const pugi::xml_node bone : root.children("bone")) {
        // Taken before the bone is added, when the size is still the index that the bone is about
        // to get.
        data->drawOrder.push_back(static_cast<int>(data->bones.size()));
        data->bones.push_back(readBone(bone, data->bones, frames));
    }
    // Sorts indices and leaves the bones in place, since parents and tracks point at them by
    // index. Bones with z of 0, 2 and 1 are drawn as 0, 2, 1; equal z keeps the file order.
    std::stable_sort(data->drawOrder.begin(), data->drawOrder.end(),
                     [&](int a, int b) { return data->bones[a].z < data->bones[b].z; });
    for (const pugi::xml_node movement : root.children("movement")) {
        data->movements.push_back(readMovement(movement, data->bones));
    }
    return data;
}

}  // namespace

std::shared_ptr<const ArmatureData> ArmatureStore::add(std::string_view sheetFile, std::string_view listFile,
                                                       std::string_view file) {
    // The armature file alone is the key, so a later call with the same file but another sheet
    // gets the data that was read first.
    return findOrAdd(byFile, file,
                     [&] { return xml::reportingFaults(file, [&] { return read(sheetFile, listFile, file); }); });
}

std::shared_ptr<const ArmatureData> ArmatureStore::add(std::string_view file) {
    // "hero.ExportJson" gives "hero0.png" and "hero0.plist". Without a dot the whole name is the
    // stem.
    const std::string stem(file.substr(0, file.rfind('.')));
    return add(stem + "0.png", stem + "0.plist", file);
}

std::shared_ptr<const ArmatureData> ArmatureStore::find(std::string_view name) {
    for (const auto& [file, data] : byFile) {
        // The store is keyed by file, so a name takes a walk through it. An entry can be null
        // after a fault and is passed over.
        if (data && data->name == name) return data;
    }
    return nullptr;
}

void ArmatureStore::clear() {
    byFile.clear();
}

}  // namespace engine
