// The square icon of an item.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {
class Button;
class ImageView;
class ScrollView;
class Text;
}  // namespace engine
class Daoju;

/// An item's picture in a frame of its quality, 76 x 76. It is placed by its centre, which is also the origin for
/// children added to it. It swallows no touches, so a list around it still scrolls. Get one from `Daoju::getIcon2`.
class CIcon : public engine::Node {
public:
    /// Fills the icon, once.
    /// - With `showName` the name stands under it, followed by "x3" for several; without, the count stands in a corner.
    ///   A count of 1 or -1 is not written, and one of 0 hides the name as well.
    /// - With a `text`, holding the icon shows the item's detail panel with that text.
    void setIcon(const Daoju* item, int count, const std::string& text, bool showName);

    /// Gives the icon the frame and ground of another quality, or of an equipment level.
    void setFrame(int number);
    /// Greys the icon and stops it from hearing touches. Undoing that leaves its texts grey.
    void setGray(bool gray);

    const Daoju* getItem() const { return item_; }

    /// The ground, which is also what takes the taps.
    engine::Button* getClickBtn() const { return ground_; }
    engine::Button* getBackBtn() const { return ground_; }
    /// The frame (框) and the picture.
    engine::Button* getKuangBtn() const { return frame_; }
    engine::Button* getImageBtn() const { return picture_; }

    // Marks that are hidden until a screen shows them.
    engine::ImageView* getSelectKuang() const { return selection_; }
    /// The tick (勾).
    engine::Node* getGou() const { return tick_; }
    engine::Node* getLockMark() const { return lock_; }

    /// The texts "name" and "count", and the tag "Text_90" along the top, which marks a fragment or names a wearer.
    engine::Text* getNameText() const { return name_; }
    engine::Text* getCountText() const { return count_; }
    engine::Text* getTagText() const { return tag_; }

private:
    bool init() override;

    const Daoju* item_ = nullptr;
    engine::Button* ground_ = nullptr;
    engine::Button* frame_ = nullptr;
    engine::Button* picture_ = nullptr;
    engine::ImageView* selection_ = nullptr;
    engine::Node* tick_ = nullptr;
    engine::Node* lock_ = nullptr;
    engine::Text* name_ = nullptr;
    engine::Text* count_ = nullptr;
    engine::Text* tag_ = nullptr;
};

/// Sets what a forging book forges on its pages, which `picture` shows in the book's own picture: that is the same for
/// every book of a slot. Leaves any other item's picture as it is.
void showWhatItForges(engine::Node& picture, const Daoju& item);

/// Icons for a list of possible rewards: item names joined by ",", each with an optional ":tip". Holding one shows the
/// tip, or else the item's description.
std::vector<std::shared_ptr<CIcon>> getIcons(std::string_view list);

/// Replaces the content of a horizontal strip by the icons, `step` apart from the place of the first.
void layOutIcons(engine::ScrollView& strip, const std::vector<std::shared_ptr<CIcon>>& icons, engine::Vec2 first,
                 float step, float scale);
