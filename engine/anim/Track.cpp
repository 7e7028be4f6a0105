/*
 * Parses one property's keys and interpolates between them. The constructor refuses an empty list
 * and falling times, and `valueAt` relies on both.
 */
#include "engine/anim/Track.h"

#include <algorithm>

#include "engine/layout/Xml.h"

namespace engine {

Track::Track(std::string_view property, std::string_view keys)
    : property_(static_cast<Property>(
          xml::toChoice(property, {"x", "y", "scale", "scaleX", "scaleY", "rotation", "opacity", "visible"}))) {
    for (const std::string_view key : xml::split(keys, " \n")) {
        const std::vector<std::string_view> fields = xml::split(key, ":");
        const std::optional<Ease> ease = fields.size() == 3 ? easeByName(fields[2]) : Ease::Linear;
        if (fields.size() < 2 || fields.size() > 3 || !ease) xml::fail("malformed key", key);
        const float time = xml::toNumber(fields[0]);
        // Equal times are allowed and make a jump: with keys 1:0 and 1:5, time 1 gives 5.
        if (!keys_.empty() && time < keys_.back().time) xml::fail("key out of order:", key);
        // Visibility switches at its keys, whatever ease the key names.
        keys_.push_back({time, xml::toNumber(fields[1]), property_ == Property::Visible ? Ease::Step : *ease});
    }
    if (keys_.empty()) xml::fail("no keys for", property);
}

float Track::valueAt(float time) const {
    const auto next = std::find_if(keys_.begin(), keys_.end(), [time](const Key& key) { return key.time > time; });
    if (next == keys_.begin()) return next->value;
    const Key& last = *(next - 1);
    if (next == keys_.end()) return last.value;
    // The ease belongs to the key being approached. Linear keys 0:10 and 2:20 give 12.5 at time
    // 0.5. The divisor is above zero, because last.time <= time < next->time.
    return last.value +
           (next->value - last.value) * applyEase(next->ease, (time - last.time) / (next->time - last.time));
}

}  // namespace engine
