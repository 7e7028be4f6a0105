/*
 * Turns a puppet into an armature description, a sheet of its pieces and a list of where each
 * piece lies on that sheet. For the description, every movement is sampled at even steps,
 * converted to sheet units and thinned into keyed tracks that refer to a common rest pose. For the
 * sheet, each piece is drawn once to measure its ink, packed into rows and then drawn again at its
 * place. The two halves meet in the bone names, which also name the frames, and in sheetScale,
 * which has to apply to pieces and positions alike.
 */
#include "tools/puppets/ArmatureFiles.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "tools/assets/Files.h"
#include "tools/assets/Picture.h"

namespace assets::puppets {
namespace {

/// Several screens show a body enlarged, so sheets are drawn this much larger and a root bone shrinks them again. More
/// would make the piercing shimmer in battle.
constexpr double Detail = 1.25;
// The width at which packedFrames starts a new row. A single wider frame still gets a place,
// because writeSheet sizes the picture by the frames and not by this value.
constexpr double SheetWidth = 256;
constexpr double SamplesPerSecond = 60;

/// The rectangle of the sheet that a bone's piece takes, and where the pivot is within it.
struct Frame {
    // An index into the rig's bones, kept because sorting by height separates a frame from its
    // bone's position in the list.
    size_t bone = 0;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    // Measured from the frame's own top left corner, so it stays valid wherever the frame is
    // packed.
    double pivotX = 0;
    double pivotY = 0;
};

std::string pair(double first, double second) {
    return toText(first) + "," + toText(second);
}

// Pieces and bone positions both use this factor. The root bone written by armatureXml scales by 1
// / Detail, here 0.8, which takes the enlargement back out and leaves the rig's own size.
double sheetScale(const Puppet& puppet) {
    return puppet.rig().size() * Detail;
}

/// Records the drawing to see where its ink falls. The bounds that librsvg reports grow with every nested turn.
Frame measure(const Puppet& puppet, size_t bone) {
    // The piece's origin goes to the middle of a 512 by 512 document, so ink to the left of it or
    // above it still has positive coordinates.
    constexpr double Reach = 256;
    const std::string svg = svgDocument(
        2 * Reach, 2 * Reach, puppet.definitions() + placed(puppet.piece(bone), Reach, Reach, sheetScale(puppet)));
    const std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), nullptr), g_object_unref);
    // Without given extents a recording surface is unbounded, so the ink can be measured wherever
    // it falls.
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> recording(
        cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr), cairo_surface_destroy);
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> context(cairo_create(recording.get()), cairo_destroy);
    const RsvgRectangle viewport{0, 0, 2 * Reach, 2 * Reach};
    if (!handle || !rsvg_handle_render_document(handle.get(), context.get(), &viewport, nullptr)) {
        throw std::runtime_error("cannot draw " + puppet.rig().bones()[bone].parts);
    }
    cairo_rectangle_t ink{};
    cairo_recording_surface_ink_extents(recording.get(), &ink.x, &ink.y, &ink.width, &ink.height);

    // The border also keeps neighbours from showing when the sheet is filtered.
    const double left = std::floor(ink.x) - BacklightReach;
    const double top = std::floor(ink.y) - BacklightReach;
    // Rounding outwards to whole units keeps partly covered edges inside. Ink from 250.3 to 270.3
    // spans 250 to 271, so the width is 21 plus the border on both sides, and the pivot lies 256 -
    // 250 = 6 plus one border from the left. The place on the sheet stays zero until packedFrames
    // sets it.
    return {.bone = bone,
            .width = std::ceil(ink.x + ink.width) + BacklightReach - left,
            .height = std::ceil(ink.y + ink.height) + BacklightReach - top,
            .pivotX = Reach - left,
            .pivotY = Reach - top};
}

/// Lays the pieces out in rows, the tallest first.
std::vector<Frame> packedFrames(const Puppet& puppet) {
    std::vector<Frame> frames;
    for (size_t bone = 0; bone < puppet.rig().bones().size(); ++bone) {
        // Bones without a piece take no room here, and armatureXml gives them no frame attribute
        // either.
        if (!puppet.piece(bone).empty()) frames.push_back(measure(puppet, bone));
    }
    // A stable sort keeps pieces of equal height in bone order, so the same puppet yields the same
    // layout.
    std::stable_sort(frames.begin(), frames.end(), [](const Frame& a, const Frame& b) { return a.height > b.height; });
    double x = 0;
    double rowTop = 0;
    double rowBottom = 0;
    for (Frame& frame : frames) {
        // With widths 100, 120 and 60, the third frame would end at 280, past 256, so it opens a
        // new row at x = 0 below the lowest edge so far.
        if (x + frame.width > SheetWidth) {
            x = 0;
            rowTop = rowBottom;
        }
        frame.x = x;
        frame.y = rowTop;
        x += frame.width;
        rowBottom = std::max(rowBottom, rowTop + frame.height);
    }
    return frames;
}

void writeSheet(const Puppet& puppet, const std::filesystem::path& picture, const std::filesystem::path& listFile) {
    std::string svg = puppet.definitions();
    std::string list = "<sheet>\n";
    double width = 0;
    double height = 0;
    for (const Frame& frame : packedFrames(puppet)) {
        // Adding the pivot puts the piece's origin where measure found it relative to the frame.
        // The scale must be the one used there, or the ink would leave its rectangle.
        svg += placed(puppet.piece(frame.bone), frame.x + frame.pivotX, frame.y + frame.pivotY, sheetScale(puppet));
        // Rectangles and pivots are in design units, not in pixels, of which renderPicture draws
        // two to the unit.
        list += "  <frame" + attribute("name", puppet.rig().bones()[frame.bone].name) +
                attribute("rect", pair(frame.x, frame.y) + "," + pair(frame.width, frame.height)) +
                attribute("pivot", pair(frame.pivotX, frame.pivotY)) + "/>\n";
        width = std::max(width, frame.x + frame.width);
        height = std::max(height, frame.y + frame.height);
    }
    renderPicture(svgDocument(width, height, puppet.rig().isBacklit() ? backlit(svg) : svg), picture);
    writeFile(listFile, list + "</sheet>\n");
}

/// A pose in the armature's terms: sheet units, y upwards, opacity up to 255.
Pose exportedPose(const Puppet& puppet, const Movement& movement, double time) {
    Pose pose = puppet.rig().poseAt(movement, time);
    for (Placement& place : pose) {
        place[X] *= sheetScale(puppet);
        // The rig's y runs downwards as in SVG, so the sign turns along with the scaling.
        place[Y] *= -sheetScale(puppet);
        place[Opacity] *= 255;
    }
    return pose;
}

/// Linear keys for evenly spaced samples, without those that a straight line passes within `tolerance`.
std::string thinnedKeys(const std::vector<double>& values, double duration, double tolerance) {
    // Tells whether one line between two samples stays within the tolerance of each sample that it
    // skips.
    const auto isStraight = [&](size_t from, size_t to) {
        for (size_t at = from + 1; at < to; ++at) {
            const double share = static_cast<double>(at - from) / static_cast<double>(to - from);
            if (std::abs(std::lerp(values[from], values[to], share) - values[at]) > tolerance) return false;
        }
        return true;
    };
    // At least one value is needed, or this would wrap around. The caller supplies one per sample,
    // beginning with time 0.
    const size_t last = values.size() - 1;
    std::string keys = "0:" + toText(values[0]);
    // Each line is stretched until the next sample would break it, and then a key is set at the
    // current one. For 0, 1, 2, 2, 2 over 4 seconds and a small tolerance, the line from 0 holds
    // up to the third sample, so keys land at 0, 2 and 4 seconds. The last sample always gets a
    // key.
    for (size_t kept = 0, at = 1; at <= last; ++at) {
        if (at < last && isStraight(kept, at + 1)) continue;
        keys += ' ';
        keys += toText(duration * static_cast<double>(at) / static_cast<double>(last)) + ":" + toText(values[at]);
        kept = at;
    }
    return keys;
}

std::string movementXml(const Puppet& puppet, const Movement& movement, const Pose& rest) {
    // One limit per channel, in exported units. It decides both whether a channel counts as moving
    // and how far thinned keys may stray.
    constexpr Placement Tolerance{0.05, 0.05, 0.15, 0.01, 3};
    // Rounding up keeps the spacing at or below a sixtieth of a second while the last sample falls
    // exactly on the end: 0.52 seconds give 32 steps of 0.01625.
    const int steps = static_cast<int>(std::ceil(movement.duration * SamplesPerSecond));
    std::vector<Pose> samples;
    for (int step = 0; step <= steps; ++step)
        samples.push_back(exportedPose(puppet, movement, movement.duration * step / steps));

    std::string xml = "  <movement" + attribute("name", movement.name) + attribute("duration", movement.duration) +
                      attribute("loop", movement.loops ? "true" : "false") +
                      attribute("blend", movement.swings ? 0.1 : 0) + ">\n";
    for (size_t bone = 0; bone < rest.size(); ++bone) {
        for (size_t channel = 0; channel < ChannelCount; ++channel) {
            // Tracks add to the rest pose, except for scale (whose rest is 1) and opacity.
            const double origin = channel == Scale || channel == Opacity ? 0 : rest[bone][channel];
            std::vector<double> values;
            bool moves = false;
            for (const Pose& sample : samples) {
                values.push_back(sample[bone][channel] - origin);
                // The comparison is with the rest pose, not with the origin, since scale and
                // opacity have origin 0 but rest elsewhere. A rotation of 30 over a rest of 10 is
                // written as 20, while a scale of 1.2 stays 1.2.
                moves = moves || std::abs(sample[bone][channel] - rest[bone][channel]) > Tolerance[channel];
            }
            // A channel that stays near its rest in all samples needs no track, as the bone
            // already carries that value.
            if (!moves) continue;
            xml += "    <track" + attribute("bone", puppet.rig().bones()[bone].name) +
                   attribute("property", ChannelNames[channel]) +
                   attribute("keys", thinnedKeys(values, movement.duration, Tolerance[channel])) + "/>\n";
        }
    }
    for (const Movement::Event& event : movement.events) {
        xml += "    <event" + attribute("time", event.time) + attribute("name", event.name) + "/>\n";
    }
    return xml + "  </movement>\n";
}

std::string armatureXml(const Puppet& puppet, const std::string& name) {
    const Rig& rig = puppet.rig();
    // The first movement's opening moment serves as the rest pose for all movements. A rig without
    // movements makes at(0) throw.
    Pose rest = exportedPose(puppet, rig.movements().at(0), 0);
    std::string xml =
        "<armature" + attribute("name", name) + ">\n  <bone name=\"sheet\"" + attribute("scale", 1 / Detail) + "/>\n";
    for (size_t at = 0; at < rest.size(); ++at) {
        const Bone& bone = rig.bones()[at];
        // The bone elements carry no scale, so rest is fixed at 1. If the first pose has another
        // scale, movementXml sees a difference and writes it as a track.
        rest[at][Scale] = 1;
        rest[at][Opacity] = std::round(rest[at][Opacity]);
        xml += "  <bone" + attribute("name", bone.name) +
               attribute("parent", bone.parent ? rig.bones()[*bone.parent].name : "sheet") +
               attribute("at", pair(rest[at][X], rest[at][Y])) + attribute("rotation", rest[at][Rotation]) +
               attribute("opacity", rest[at][Opacity]) + attribute("z", bone.z) +
               (puppet.piece(at).empty() ? "" : attribute("frame", bone.name)) + "/>\n";
    }
    // This has to follow the loop above, because the tracks must be relative to the adjusted rest
    // values that the bones were written with.
    for (const Movement& movement : rig.movements()) xml += movementXml(puppet, movement, rest);
    return xml + "</armature>\n";
}

}  // namespace

// The order matters: writeArmature picks the files by index. The first holds the XML from
// armatureXml, whatever its extension says.
std::vector<std::string> armatureFiles(const std::string& stem) {
    return {stem + ".ExportJson", stem + "0.png", stem + "0.plist"};
}

void writeArmature(const Puppet& puppet, const std::filesystem::path& res, const std::string& stem) {
    const std::vector<std::string> files = armatureFiles(stem);
    // The armature is named after the last part of the stem, so "Role/t1102/t1102" gives "t1102".
    writeFile(res / files[0], armatureXml(puppet, std::filesystem::path(stem).filename()));
    writeSheet(puppet, res / files[1], res / files[2]);
}

}  // namespace assets::puppets
