/*
 * Lays out the chosen pictures in rows, like words in a text, and renders the result as one PNG.
 * Each picture is embedded into an SVG body with its label beneath; `x` and `y` mark the corner of
 * the next cell, and `rowHeight` the tallest cell of the current row. The height of the sheet is
 * known only after the last cell, so the document is put together at the end.
 */
#include "tools/assets/ContactSheet.h"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "tools/assets/Files.h"
#include "tools/assets/Picture.h"

namespace assets {
namespace {

namespace fs = std::filesystem;

constexpr double SheetWidth = 1048;
constexpr double Gap = 8;
constexpr double LabelHeight = 12;
constexpr double LabelLetterWidth = 4.4;

// Embeds the file itself, because the SVG is rendered from memory and has no folder from which a
// relative link could be resolved.
std::string dataUri(const fs::path& file) {
    const std::string bytes = readFile(file);
    const std::unique_ptr<gchar, decltype(&g_free)> encoded(
        g_base64_encode(reinterpret_cast<const guchar*>(bytes.data()), bytes.size()), g_free);
    return std::string(file.extension() == ".jpg" ? "data:image/jpeg" : "data:image/png") + ";base64," + encoded.get();
}

}  // namespace

void writeContactSheet(const fs::path& res, const std::vector<std::string>& prefixes, double largest,
                       const fs::path& sheet) {
    std::ostringstream body;
    body << R"(<rect width="100%" height="100%" fill="#857B6C"/>)";
    double x = Gap;
    double y = Gap;
    double rowHeight = 0;
    for (const fs::path& file : filesBelow(res)) {
        // The name includes the folder: "ui/frog.png" matches the prefix "ui/fr" but not "frog".
        const std::string name = file.lexically_relative(res).string();
        const auto matches = [&](const std::string& prefix) { return name.starts_with(prefix); };
        if (file.extension() != ".png" && file.extension() != ".jpg") continue;
        if (std::none_of(prefixes.begin(), prefixes.end(), matches)) continue;

        int pixelsWide = 0;
        int pixelsHigh = 0;
        if (!gdk_pixbuf_get_file_info(file.c_str(), &pixelsWide, &pixelsHigh))
            throw std::runtime_error("cannot read " + name);
        // Half a unit per pixel undoes the scale of `renderPicture`. With `largest` at 100, a
        // 400x200 picture is drawn at 0.25 as 100x50, and a 100x100 one at 0.5 as 50x50.
        const double scale = std::min(0.5, largest / std::max(pixelsWide, pixelsHigh));
        const double width = pixelsWide * scale;
        const double height = pixelsHigh * scale;
        const std::string label = file.stem().string();
        const double cellWidth = std::max(width, static_cast<double>(label.size()) * LabelLetterWidth);
        // A cell wider than the sheet stays in its row if it is the first there, since a break
        // would only leave an empty row.
        if (x > Gap && x + cellWidth > SheetWidth) {
            x = Gap;
            y += rowHeight + Gap;
            rowHeight = 0;
        }
        body << "<image x='" << x << "' y='" << y << "' width='" << width << "' height='" << height << "' href='"
             << dataUri(file) << "'/><text x='" << x << "' y='" << y + height + LabelHeight - 3
             << "' font-size='8' fill='white'>" << label << "</text>";
        x += cellWidth + Gap;
        rowHeight = std::max(rowHeight, height + LabelHeight);
    }
    // Each drawn cell is at least a label high, so zero means that nothing matched.
    if (rowHeight == 0) throw std::runtime_error("no picture has such a name");
    fs::create_directories(sheet.parent_path());
    renderPicture(svgDocument(SheetWidth, y + rowHeight + Gap, body.str()), sheet);
}

}  // namespace assets
