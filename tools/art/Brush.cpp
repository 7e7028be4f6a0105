/*
 * Draws mountains, washes and strokes as SVG text. A Painter is made for one element: its
 * constructor draws 64 random values for the noise table, the chosen method builds outlines as
 * lists of points, and polygon appends them to svg_ as filled paths. Even lines of ink are filled
 * shapes, made by ribbon. Later shapes lie on top, and an added or moved random draw changes the
 * shapes after it.
 */
#include "tools/art/Brush.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace assets {
namespace {

constexpr double Pi = std::numbers::pi;

struct Point {
    double x = 0;
    double y = 0;
};

using Line = std::vector<Point>;

/// Smooth noise between -1 and 1 that repeats every 64 units.
class Noise {
public:
    explicit Noise(Random& random) {
        for (double& value : values_) value = random.between(-1, 1);
    }

    // Eases between neighbouring table values with a weight that is flat at both ends, so the
    // curve has no kinks: a share of 0.25 weighs about 0.16. A negative position works too,
    // because the cast to size_t wraps by a multiple of 64: at -0.5 the cell is -1, which reads
    // entry 63, and its neighbour is entry 0.
    double smooth(double at) const {
        const double cell = std::floor(at);
        const double share = at - cell;
        const auto index = static_cast<size_t>(static_cast<long>(cell));
        return std::lerp(values_[index % 64], values_[(index + 1) % 64], share * share * (3 - 2 * share));
    }

    double rough(double at) const {
        return 0.6 * smooth(at) + 0.28 * smooth(at * 2.3 + 17) + 0.12 * smooth(at * 5.7 + 41);
    }

private:
    std::array<double, 64> values_{};
};

std::string coordinate(double value) {
    return toText(std::round(value * 10) / 10);
}

class Painter {
public:
    Painter(const Scope& attributes, Random& random) : attributes_(attributes), random_(random), noise_(random) {}

    /// Overlapping folds of rock, each coloured at its top and lost in mist at its foot.
    std::string mountain() {
        const double width = number("width");
        const double height = number("height");
        const Point foot{number("x"), number("y")};
        std::vector<Fold> folds{{foot, width * 0.33, height}};
        for (int index = 1; index < number("folds"); ++index) {
            const double side = (index % 2 == 0 ? 1 : -1) * random_.between(0.06, 0.36);
            const double halfWidth = width * random_.between(0.15, 0.25);
            // The farther out a fold stands, the lower it is: at a side of 0.06 it has at most
            // 0.89 of the full height, at 0.36 at most 0.44. So no side fold overtops the main
            // one.
            folds.push_back({{foot.x + side * width, foot.y},
                             halfWidth,
                             height * random_.between(0.5, 1) * (0.98 - 1.5 * std::abs(side))});
        }
        // Tallest first, so that the lower folds are painted in front.
        std::stable_sort(folds.begin(), folds.end(), [](const Fold& a, const Fold& b) { return a.height > b.height; });

        // The random id keeps apart the gradients of several mountains in one picture. A gradient
        // spans the box of the shape it fills, so each fold fades over its own height.
        const std::string slope = "slope" + std::to_string(static_cast<long>(random_.between(0, 1e12)));
        svg_ += "<linearGradient id='" + slope + "' x2='0' y2='1'><stop stop-color='" + text("top") +
                "'/><stop offset='0.42' stop-color='" + text("side") + "'/><stop offset='0.8' stop-color='" +
                text("foot") + "' stop-opacity='0.95'/><stop offset='1' stop-color='" + text("foot") +
                "' stop-opacity='0'/></linearGradient>";
        for (const Fold& fold : folds) {
            const Line ridge = ridgeOf(fold);
            polygon(ridge, "url(#" + slope + ")", 1);
            if (number("detail") == 0) continue;
            wrinkle(fold, ridge);
            outline(fold, ridge);
        }
        return svg_;
    }

    /// A patch of thin colour with the uneven edge of a wet brush.
    std::string wash() {
        constexpr int Layers = 7;
        constexpr int Corners = 48;
        const Point centre{number("x"), number("y")};
        const Point radius{number("rx"), number("ry")};
        for (int layer = 0; layer < Layers; ++layer) {
            const double size = random_.between(0.55, 1);
            const double phase = random_.between(0, 64);
            Line edge;
            for (int corner = 0; corner < Corners; ++corner) {
                const double angle = 2 * Pi * corner / Corners;
                // Built from sine and cosine, the noise position is back at its start after a full
                // turn, so the edge closes without a jump.
                const double along = phase + 3 * std::cos(angle) + std::sin(angle);
                const double reach = size * (1 + 0.3 * noise_.rough(along) + 0.2 * noise_.smooth(2 * std::cos(angle)));
                edge.push_back(
                    {centre.x + std::cos(angle) * radius.x * size * (1 + 0.2 * noise_.smooth(phase + std::sin(angle))),
                     centre.y + std::sin(angle) * radius.y * reach});
            }
            // Where all seven layers overlap they add up to the wanted opacity: for 0.5 each layer
            // gets 1 - 0.5^(1/7), about 0.094.
            polygon(edge, text("fill"), 1 - std::pow(1 - number("opacity"), 1.0 / Layers));
        }
        return svg_;
    }

    /// One stroke along a curve through `points`. It swells in the middle, or with `tip` narrows to that width.
    std::string stroke() {
        std::string list = text("points");
        std::replace(list.begin(), list.end(), ',', ' ');
        std::istringstream numbers(list);
        Line through;
        // Reading stops at the first text that is not a number, and a last x without a y is
        // dropped.
        for (Point point; numbers >> point.x >> point.y;) through.push_back(point);
        if (through.size() < 2) throw std::runtime_error("a stroke needs two points");

        const double opacity = attributes_.find("opacity") ? number("opacity") : 1;
        const double width = number("width");
        if (attributes_.find("tip")) {
            const double tip = number("tip");
            // The power makes the stroke narrow faster at first: from width 10 to tip 2 it is
            // about 5.1 halfway along, not 6.
            ribbon(
                curve(through), [&](double share) { return std::lerp(width, tip, std::pow(share, 0.7)); }, text("fill"),
                opacity);
        } else {
            swell(curve(through), width, text("fill"), opacity);
        }
        return svg_;
    }

private:
    struct Fold {
        Point foot;
        double halfWidth = 0;
        double height = 0;
    };

    static constexpr int RidgeSteps = 72;

    const std::string& text(const char* name) const {
        if (const std::string* value = attributes_.find(name)) return *value;
        throw std::runtime_error(std::string("the attribute \"") + name + "\" is missing");
    }

    double number(const char* name) const { return toNumber(text(name)); }

    /// A Catmull-Rom spline.
    static Line curve(const Line& through) {
        // Each stretch yields 8 points including its start but not its end, which opens the next
        // stretch; with the last point added, 3 points become 17. At either end of the line the
        // outermost point stands in for the missing neighbour.
        constexpr int Steps = 8;
        Line line;
        for (size_t index = 0; index + 1 < through.size(); ++index) {
            const Point before = through[index == 0 ? 0 : index - 1];
            const Point after = through[std::min(index + 2, through.size() - 1)];
            for (int step = 0; step < Steps; ++step) {
                const double t = static_cast<double>(step) / Steps;
                const auto blend = [t](double a, double b, double c, double d) {
                    // Gives b at t = 0 and would give c at t = 1, so the curve passes through the
                    // given points.
                    return b + 0.5 * t * (c - a + t * (2 * a - 5 * b + 4 * c - d + t * (3 * (b - c) + d - a)));
                };
                line.push_back({blend(before.x, through[index].x, through[index + 1].x, after.x),
                                blend(before.y, through[index].y, through[index + 1].y, after.y)});
            }
        }
        line.push_back(through.back());
        return line;
    }

    // Walks from the left foot to the right one while across runs from -1 to 1. rise is 0 at both
    // ends and 1 in the middle; with a bluntness of 2 it is about 0.68 at across 0.5. crag fades
    // with rise, so both ends lie exactly at the foot's height and the closed path gets a level
    // base.
    Line ridgeOf(const Fold& fold) {
        const double phase = random_.between(0, 64);
        const double lean = random_.between(-0.25, 0.25);
        const double bluntness = random_.between(1.5, 2.6);
        Line ridge;
        for (int step = 0; step <= RidgeSteps; ++step) {
            const double across = 2.0 * step / RidgeSteps - 1;
            const double rise = std::pow(1 - std::pow(std::abs(across), bluntness), 1.35);
            const double crag = noise_.rough(phase + across * 4.5) * 0.17 * std::sqrt(rise);
            const double jut = noise_.rough(phase + 23 + across * 7) * 0.09;
            ridge.push_back({fold.foot.x + (across + jut + lean * rise) * fold.halfWidth,
                             fold.foot.y - (rise + crag) * fold.height});
        }
        return ridge;
    }

    /// How strongly ink shows at a point: not at all in the mist at the foot.
    double inkAt(const Fold& fold, Point point) const {
        // Ink starts at about 0.12 of the fold's height, is at 0.65 halfway up and reaches full
        // strength at about 0.71; the detail attribute then scales it.
        return std::clamp((fold.foot.y - point.y) / fold.height * 1.7 - 0.2, 0.0, 1.0) * number("detail");
    }

    /// Texture strokes that run down the slope, broad and pale under fine and dark ones.
    void wrinkle(const Fold& fold, const Line& ridge) {
        // A fold with a half width of 100 and a height of 200 gets 77 strokes. The first 25 are
        // the broad ones, so the fine ones come out on top.
        const int count = static_cast<int>(14 + std::sqrt(fold.halfWidth * fold.height) * 0.45);
        const double axis = ridge[RidgeSteps / 2].x;
        for (int index = 0; index < count; ++index) {
            const bool broad = index < count / 3;
            // The light comes from the left, so most strokes lie on the right.
            const int way = random_.between(0, 1) < 0.68 ? 1 : -1;
            // A stroke starts at most 17 points from the middle and runs at most 16 further, so
            // its indices stay between 3 and 69, within the 73 points of the ridge. Wider ranges
            // here need that sum checked again.
            const int start = RidgeSteps / 2 + way * static_cast<int>(random_.between(0, 17));
            const int length = static_cast<int>(random_.between(6, 16));
            const double inward = random_.between(0.1, 0.85);
            const double sink = inward * random_.between(0.04, 0.34) * fold.height;
            const double phase = random_.between(0, 64);
            Line line;
            for (int step = 0; step <= length; ++step) {
                const Point on = ridge[start + way * step];
                line.push_back(
                    {std::lerp(on.x, axis, inward) + noise_.rough(phase + step * 0.4) * fold.halfWidth * 0.05,
                     std::min(on.y + sink, fold.foot.y)});
            }
            const double ink = inkAt(fold, line[length / 2]);
            if (broad) {
                swell(line, fold.halfWidth * random_.between(0.07, 0.2), text("ink"), ink * 0.13);
            } else {
                swell(line, random_.between(0.6, 1.7), text("ink"), ink * random_.between(0.2, 0.55));
            }
        }
    }

    /// The broken contour line, with clumps of moss dots on it.
    void outline(const Fold& fold, const Line& ridge) {
        // Each piece takes 12 points, and the bound leaves room for the last one. Starts are at
        // most 10 points apart, so the pieces overlap, but swell thins them to nothing at both
        // ends, which makes the line look broken.
        for (int start = 4; start < RidgeSteps - 12; start += static_cast<int>(random_.between(5, 10))) {
            swell({ridge.begin() + start, ridge.begin() + start + 12}, random_.between(1.2, 2.8), text("ink"),
                  0.8 * inkAt(fold, ridge[start + 6]));
        }
        for (int clump = 0; clump < fold.halfWidth / 11; ++clump) {
            const Point on = ridge[static_cast<size_t>(random_.between(0.25, 0.75) * RidgeSteps)];
            svg_ += "<g fill='" + text("ink") + "' fill-opacity='" + toText(0.7 * inkAt(fold, on)) + "'>";
            for (int dot = 0; dot < 6; ++dot) {
                svg_ += "<ellipse ry='1.1' cx='" + coordinate(on.x + random_.between(-6, 6));
                svg_ += "' cy='" + coordinate(on.y + random_.between(-3, 5));
                svg_ += "' rx='" + coordinate(random_.between(1.2, 3)) + "'/>";
            }
            svg_ += "</g>";
        }
    }

    void swell(const Line& line, double width, const std::string& fill, double opacity) {
        // abs guards pow, which gives NaN for a negative base with a fractional exponent, should
        // rounding take the sine below zero.
        ribbon(
            line, [width](double share) { return width * std::pow(std::abs(std::sin(share * Pi)), 0.7); }, fill,
            opacity);
    }

    // Needs at least two points, since the share divides by the last index. One flank is filled
    // from the front of edge and the other from the back, so together they form a single outline:
    // of 4 points, the first fills slots 0 and 7. The noise keeps the full width between 0.68 and
    // 1.32 of what widthAt gives.
    template <typename Width>
    void ribbon(const Line& line, Width widthAt, const std::string& fill, double opacity) {
        const double phase = random_.between(0, 64);
        const size_t last = line.size() - 1;
        Line edge(2 * line.size());
        for (size_t index = 0; index <= last; ++index) {
            const Point from = line[index == 0 ? 0 : index - 1];
            const Point to = line[std::min(index + 1, last)];
            const auto step = static_cast<double>(index);
            const double half =
                widthAt(step / static_cast<double>(last)) * (0.5 + 0.16 * noise_.rough(phase + step * 0.45));
            // The lower bound avoids a division by zero where neighbouring points coincide; the
            // side is then zero as well.
            const double scale = half / std::max(1e-6, std::hypot(to.x - from.x, to.y - from.y));
            const Point side{(from.y - to.y) * scale, (to.x - from.x) * scale};
            edge[index] = {line[index].x + side.x, line[index].y + side.y};
            edge[edge.size() - 1 - index] = {line[index].x - side.x, line[index].y - side.y};
        }
        polygon(edge, fill, opacity);
    }

    void polygon(const Line& corners, const std::string& fill, double opacity) {
        // Leaves out shapes that would hardly show, such as ink strokes that lie in the mist.
        if (opacity < 0.004) return;
        svg_ += "<path fill='" + fill + "' fill-opacity='" + toText(opacity) + "' d='M";
        for (const Point corner : corners)
            svg_.append(coordinate(corner.x)).append(",").append(coordinate(corner.y)).append(" ");
        svg_ += "Z'/>";
    }

    const Scope& attributes_;
    Random& random_;
    Noise noise_;
    std::string svg_;
};

}  // namespace

bool isPainted(std::string_view element) {
    return element == "mountain" || element == "wash" || element == "stroke";
}

// Whatever is not a mountain or a wash is drawn as a stroke, so callers check with isPainted
// first, and a new element has to be added to both functions.
std::string paint(std::string_view element, const Scope& attributes, Random& random) {
    Painter painter(attributes, random);
    if (element == "mountain") return painter.mountain();
    return element == "wash" ? painter.wash() : painter.stroke();
}

}  // namespace assets
