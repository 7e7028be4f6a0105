// The course of one property over time: what timelines and armatures are both made of.
#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/Ease.h"

namespace engine {

enum class Property { X, Y, Scale, ScaleX, ScaleY, Rotation, Opacity, Visible };

class Track {
public:
    /// From a property's name and "time:value[:ease]" keys. Throws xml::Fault.
    Track(std::string_view property, std::string_view keys);

    Property getProperty() const { return property_; }
    float valueAt(float time) const;

private:
    struct Key {
        float time;
        float value;
        Ease ease;
    };

    Property property_;
    std::vector<Key> keys_;
};

}  // namespace engine
