// A typeface at any size: how far each character advances, and its shape.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Font {
public:
    /// A character's coverage, from 0 to 255 row by row, and where it lies from the pen on the baseline.
    struct Glyph {
        int left = 0;
        int top = 0;  ///< Upwards.
        int width = 0;
        int height = 0;
        std::vector<std::uint8_t> coverage;
    };

    /// The font of that file, or the default one for an empty name. A missing font measures as squares and draws
    /// nothing.
    static std::shared_ptr<Font> get(std::string_view file);
    static void setDefault(std::string file);
    static void clearCache();

    explicit Font(std::string_view file);
    ~Font();

    bool hasGlyph(char32_t character) const;
    /// As a share of the font size.
    float getAdvance(char32_t character);
    /// `outline` fattens the shape by that many pixels.
    Glyph render(char32_t character, int pixelSize, int outline);

private:
    struct Face;
    std::unique_ptr<Face> face_;
};

}  // namespace engine
