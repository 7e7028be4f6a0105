// Reading the engine's XML resources and the values in their attributes. For the engine's own source files only.
#pragma once

#include <pugixml.hpp>

#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Log.h"

namespace engine::xml {

/// Something is wrong in a resource file. It never leaves the engine: `reportingFaults` turns it into a log line.
class Fault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Throws `Fault` "<what> "<text>"".
[[noreturn]] void fail(std::string_view what, std::string_view text);

/// Returns what `read` does or, when that throws a Fault, reports it for the file and returns an empty value.
template <typename Read>
auto reportingFaults(std::string_view file, Read read) -> decltype(read()) {
    try {
        return read();
    } catch (const Fault& fault) {
        reportResourceFault(file, fault.what());
        return {};
    }
}

pugi::xml_document load(std::string_view file);

/// The pieces between the separators, without empty ones.
std::vector<std::string_view> split(std::string_view text, std::string_view separators);

float toNumber(std::string_view text);
/// Numbers separated by commas: as many as one of `counts` says.
std::vector<float> toNumbers(std::string_view text, std::initializer_list<std::size_t> counts);
/// "x,y", or one number for both.
Vec2 toPair(std::string_view text);
bool toBool(std::string_view text);
/// "#RRGGBB" or "#RRGGBBAA".
Color toColor(std::string_view text);
/// The index of the text among the choices.
int toChoice(std::string_view text, std::initializer_list<std::string_view> choices);

/// An attribute's text, or `fallback` when the element has none.
inline std::string_view text(pugi::xml_node element, const char* name, const char* fallback = "") {
    return element.attribute(name).as_string(fallback);
}

}  // namespace engine::xml
