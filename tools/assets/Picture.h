// Turns SVG into the pictures that the game loads.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "tools/assets/Job.h"

namespace assets {

/// Wraps SVG elements in a document of the given size in design units. The origin is at the top left, and text is set
/// in the game's font.
std::string svgDocument(double width, double height, std::string_view body);

/// Renders a document at two pixels to the unit: as a JPEG if the name ends in ".jpg", otherwise as a PNG. Throws if
/// the document is faulty. May be called from several threads.
void renderPicture(std::string_view svg, const std::filesystem::path& file);

/// The job that renders `svg` as `output`, and runs again only when that text changes.
Job pictureJob(std::string output, std::string svg);

}  // namespace assets
