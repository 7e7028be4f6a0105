/*
 * Turns the attributes of one element into the steps that a blueprint runs on each new node. A
 * table leads from the element's kind to a function that reads its attributes through a Compiler;
 * these functions build on one another, as a button reads what an image reads, which reads what a
 * widget and a node read. Values are parsed during compilation, so a bad one fails there and the
 * steps hold only finished values. The order of the calls is the order in which the setters later
 * run.
 */
#include "engine/layout/Kinds.h"

#include <set>

#include "engine/anim/Armature.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextField.h"

namespace engine {
namespace {

/// "40", "50%" or "100%-24".
struct Length {
    float share = 0;
    float units = 0;

    explicit Length(std::string_view text) {
        if (const std::size_t percent = text.find('%'); percent != text.npos) {
            share = xml::toNumber(text.substr(0, percent)) / 100;
            text.remove_prefix(percent + 1);
        }
        if (!text.empty()) units = xml::toNumber(text);
    }
    // "100%-24" is kept as share 1 and units -24, which in a parent 200 wide gives 176. "40" has
    // share 0 and ignores the parent.
    float of(float whole) const { return share * whole + units; }
};

std::string toText(std::string_view text) {
    return std::string(text);
}

int toInt(std::string_view text) {
    return static_cast<int>(xml::toNumber(text));
}

Size toSize(std::string_view text) {
    const Vec2 pair = xml::toPair(text);
    return {pair.x, pair.y};
}

// One number serves for all four sides; four fill the fields in their order.
Insets toInsets(std::string_view text) {
    const std::vector<float> n = xml::toNumbers(text, {1, 4});
    return n.size() == 1 ? Insets{n[0], n[0], n[0], n[0]} : Insets{n[0], n[1], n[2], n[3]};
}

/// A parser for an enumeration whose values have these names, in order.
template <typename Enum, typename... Names>
auto oneOf(Names... names) {
    // The position in the list becomes the value, so the names must follow the order of the
    // enumerators. It works for bool too: "left", "right" gives false, true.
    return [=](std::string_view text) { return static_cast<Enum>(xml::toChoice(text, {names...})); };
}

/// Reads the attributes that a kind knows, in the order in which they must take effect, and notes which it has read.
class Compiler {
public:
    Compiler(const Element& element, const Theme& theme) : element_(element), theme_(theme) {}

    template <typename T>
    void makes() {
        // `make` is a plain function pointer, so this lambda cannot capture anything.
        blueprint_.make = []() -> NodePtr { return create<T>(); };
    }

    // Notes the name even when the attribute is missing. The set keeps a view, not a copy, so the
    // name must outlive the Compiler; the callers pass literals.
    const std::string* take(std::string_view name) {
        taken_.insert(name);
        return element_.find(name);
    }
    std::string take(std::string_view name, std::string_view fallback) {
        const std::string* value = take(name);
        return value ? *value : std::string(fallback);
    }

    template <typename T, typename Apply>
    void step(Apply apply) {
        // The cast is unchecked: T must be the class given to `makes` or one of its bases. `apply`
        // is copied into the blueprint and runs after the Compiler is gone, so it has to capture
        // by value.
        blueprint_.steps.emplace_back([apply](Node& node, Size) { apply(static_cast<T&>(node)); });
    }

    /// When the attribute is there, parses it now and hands the value to the setter of every instance.
    template <typename T, typename Argument, typename Parse>
    void set(std::string_view name, void (T::*setter)(Argument), Parse parse) {
        if (const std::string* text = take(name)) {
            step<T>([setter, value = parse(*text)](T& node) { (node.*setter)(value); });
        }
    }

    /// The same for a pair of lengths, which depend on the parent's size.
    template <typename Apply>
    void setLengths(std::string_view text, Apply apply) {
        // The shares are resolved at every build, not here, since one blueprint can be built in
        // parents of different sizes. "50%,100%-24" in a parent of 400 by 300 gives 200 and 276.
        const std::vector<std::string_view> pair = xml::split(text, ", ");
        if (pair.size() != 2) xml::fail("not two lengths:", text);
        blueprint_.steps.emplace_back([apply, x = Length(pair[0]), y = Length(pair[1])](Node& node, Size parent) {
            apply(node, Vec2{x.of(parent.width), y.of(parent.height)});
        });
    }

    auto color() const {
        // Holds `this`, so it serves for parsing at once and must not be stored in a step.
        return [this](std::string_view text) { return theme_.toColor(text); };
    }
    Vec2 shift() const { return element_.shift; }

    // Call it once, after every attribute has been read: it checks against the names taken so far
    // and moves the blueprint out. Attributes from styles are not checked, so one style can serve
    // several kinds.
    Blueprint finish() {
        for (const auto& [name, value] : element_.own) {
            if (!taken_.contains(name)) xml::fail("<" + element_.kind + "> has no attribute", name);
        }
        return std::move(blueprint_);
    }

private:
    const Element& element_;
    const Theme& theme_;
    Blueprint blueprint_;
    std::set<std::string_view> taken_;
};

void node(Compiler& c) {
    c.set("name", &Node::setName, toText);
    c.set("tag", &Node::setTag, toInt);
    c.set("custom", &Node::setCustomText, toText);
    if (const std::string* size = c.take("size")) {
        c.setLengths(*size, [](Node& target, Vec2 pair) { target.setContentSize({pair.x, pair.y}); });
    }
    // Added even when `at` is missing, or the shift from `each` would be lost: with a step of
    // 30,0, the second copy of an element without `at` stands at 30,0.
    c.setLengths(c.take("at", "0,0"), [shift = c.shift()](Node& target, Vec2 at) { target.setPosition(at + shift); });
    c.set("anchor", &Node::setAnchorPoint, xml::toPair);
    if (const std::string* scale = c.take("scale")) {
        // `set` handles setters of one argument; this one takes two.
        c.step<Node>([pair = xml::toPair(*scale)](Node& target) { target.setScale(pair.x, pair.y); });
    }
    c.set("rotation", &Node::setRotation, xml::toNumber);
    c.set("z", &Node::setLocalZOrder, toInt);
    c.set("visible", &Node::setVisible, xml::toBool);
    c.set("color", &Node::setColor, c.color());
    // The alpha of the colour becomes the opacity. An `opacity` attribute runs after it and has
    // the last word: alpha 128 with opacity 200 ends with a call for 200.
    if (const std::string* color = c.take("color")) {
        c.step<Node>([alpha = c.color()(*color).a](Node& target) { target.setOpacity(alpha); });
    }
    c.set("opacity", &Node::setOpacity, toInt);
    c.set("clip", &Node::setClippingEnabled, xml::toBool);
}

void widget(Compiler& c) {
    node(c);
    c.set("touch", &Widget::setTouchEnabled, xml::toBool);
    c.set("swallow", &Widget::setSwallowTouches, xml::toBool);
    c.set("enabled", &Widget::setEnabled, xml::toBool);
    c.set("bright", &Widget::setBright, xml::toBool);
    c.set("back", &Widget::setBackButton, xml::toBool);
}

template <typename T>
void picture(Compiler& c) {
    c.set("picture", &T::setPicture, [](std::string_view file) { return Picture(file); });
    c.set("slice", &T::setSlice, toInsets);
    c.set("blend", &T::setBlend, oneOf<Blend>("normal", "add"));
}

template <typename T>
void textStyle(Compiler& c) {
    // All the text attributes are gathered into one style and set in a single step. That step is
    // added even if none of them is written, so the defaults here (size 20, white, left) reach
    // every text, button and field.
    TextStyle style;
    style.font = c.take("font", "");
    style.fontSize = xml::toNumber(c.take("fontSize", "20"));
    style.color = c.color()(c.take("textColor", "#FFFFFF"));
    style.align = oneOf<Align>("left", "center", "right")(c.take("align", "left"));
    const auto colorAndNumbers = [&c](const std::string& text, Color& color) {
        // In "#000000,2" the comma is at 7: the first seven characters are the colour, and ",2"
        // goes on to `toPair`. Without a comma, `min` makes the whole text the colour and leaves
        // an empty text for the numbers.
        const std::size_t comma = std::min(text.find(','), text.size());
        color = c.color()(text.substr(0, comma));
        return xml::toPair(text.substr(comma));
    };
    // An outline uses only the first number, as its width; a shadow uses both, as its offset.
    style.outlineWidth = colorAndNumbers(c.take("outline", "#000000,0"), style.outlineColor).x;
    style.shadowOffset = colorAndNumbers(c.take("shadow", "#00000000,0"), style.shadowColor);
    c.step<T>([style](T& target) { target.setTextStyle(style); });
}

void sprite(Compiler& c) {
    picture<Sprite>(c);
    node(c);
}

void image(Compiler& c) {
    picture<ImageView>(c);
    widget(c);
}

void panel(Compiler& c) {
    image(c);
    c.set("fill", &Layout::setBackgroundColor, c.color());
}

void text(Compiler& c) {
    textStyle<Text>(c);
    widget(c);
    // Shares its enumeration with `align`, so by position "top" has the same value as "left", and
    // "bottom" the same as "right".
    c.set("valign", &Text::setVerticalAlignment, oneOf<Align>("top", "center", "bottom"));
    c.set("wrap", &Text::setWrapWidth, xml::toNumber);
    c.set("fit", &Text::setFitWidth, xml::toNumber);
    c.set("text", &Text::setString, toText);
}

void digits(Compiler& c) {
    // The three values go to the atlas in one call, ahead of the string. Of `first` only the first
    // character counts, and it is copied out before the temporary string goes.
    c.step<TextAtlas>([file = c.take("picture", ""), glyph = toSize(c.take("glyph", "")),
                       first = c.take("first", "0")[0]](TextAtlas& target) { target.setAtlas(file, glyph, first); });
    c.set("text", &TextAtlas::setString, toText);
    widget(c);
}

// Joins the two branches: picture and widget attributes from `image`, then the style of the title,
// then what only a button has.
void button(Compiler& c) {
    image(c);
    textStyle<Button>(c);
    c.set("pressed", &Button::loadTexturePressed, toText);
    c.set("disabled", &Button::loadTextureDisabled, toText);
    c.set("title", &Button::setTitleText, toText);
    c.set("titleAt", &Button::setTitleOffset, xml::toPair);
    c.set("disabledTextColor", &Button::setDisabledTitleColor, c.color());
}

void checkBox(Compiler& c) {
    image(c);
    c.set("mark", &CheckBox::loadMark, toText);
    c.set("selected", &CheckBox::setSelected, xml::toBool);
}

void bar(Compiler& c) {
    image(c);
    c.set("percent", &LoadingBar::setPercent, xml::toNumber);
    c.set("from", &LoadingBar::setFillsFromRight, oneOf<bool>("left", "right"));
}

void field(Compiler& c) {
    textStyle<TextField>(c);
    widget(c);
    c.set("text", &TextField::setString, toText);
    c.set("placeholder", &TextField::setPlaceholder, toText);
    c.set("placeholderColor", &TextField::setPlaceholderColor, c.color());
    c.set("maxLength", &TextField::setMaxLength, toInt);
}

void scroll(Compiler& c) {
    panel(c);
    c.set("direction", &ScrollView::setDirection, oneOf<Direction>("vertical", "horizontal"));
    // A plain pair of numbers, unlike `size`: it takes no shares of the parent. It runs after
    // `size`, which `panel` has read by way of `node`.
    c.set("inner", &ScrollView::setInnerContainerSize, toSize);
    c.set("scrollBar", &ScrollView::setScrollBarEnabled, xml::toBool);
}

void list(Compiler& c) {
    scroll(c);
    c.set("gap", &ListView::setItemsMargin, xml::toNumber);
    // Here `align` places the items. A list reads no text style, so the name has one meaning for
    // each kind.
    c.set("align", &ListView::setItemsAlign, oneOf<Align>("start", "center", "end"));
}

void particles(Compiler& c) {
    node(c);
    c.set("file", &ParticleSystem::load, toText);
}

void armature(Compiler& c) {
    node(c);
    // The store is asked once, while compiling, and every instance is handed that result. This
    // step precedes `movement`, so the data is set before `play` is called.
    c.set("file", &Armature::setData, [](std::string_view file) { return ArmatureStore::add(file); });
    c.set("movement", &Armature::play, toText);
}

// Pairs the class to create with the function that reads its attributes. That function's steps
// cast to its own class, so T must be that class or derive from it: `pages` reads as a panel,
// which needs PageView to be a Layout.
template <typename T, void (*ReadAttributes)(Compiler&)>
void kind(Compiler& c) {
    c.makes<T>();
    ReadAttributes(c);
}

}  // namespace

Blueprint compileAttributes(const Element& element, const Theme& theme) {
    static const StringMap<void (*)(Compiler&)> kinds{
        {"node", kind<Node, node>},
        {"sprite", kind<Sprite, sprite>},
        {"image", kind<ImageView, image>},
        {"panel", kind<Layout, panel>},
        {"text", kind<Text, text>},
        {"digits", kind<TextAtlas, digits>},
        {"button", kind<Button, button>},
        {"checkbox", kind<CheckBox, checkBox>},
        {"bar", kind<LoadingBar, bar>},
        {"field", kind<TextField, field>},
        {"scroll", kind<ScrollView, scroll>},
        {"list", kind<ListView, list>},
        {"pages", kind<PageView, panel>},
        {"particles", kind<ParticleSystem, particles>},
        {"armature", kind<Armature, armature>},
    };
    const auto found = kinds.find(element.kind);
    if (found == kinds.end()) xml::fail("unknown element", element.kind);
    Compiler compiler(element, theme);
    // Must come between the construction and `finish`, which would otherwise refuse every
    // attribute the element has.
    found->second(compiler);
    return compiler.finish();
}

}  // namespace engine
