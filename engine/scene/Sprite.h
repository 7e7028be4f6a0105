// A node that shows a picture.
#pragma once

#include "engine/render/Picture.h"
#include "engine/scene/Node.h"

namespace engine {

/// What every node with a picture has in common. It takes the picture's size until it is given one of its own; from
/// then on pictures are stretched to that.
template <typename Base>
class WithPicture : public Base {
public:
    explicit WithPicture(std::string_view file = {}) {
        this->setAnchorPoint({0.5f, 0.5f});
        loadTexture(file);
    }

    void loadTexture(std::string_view file) { setPicture(Picture(file)); }
    void setPicture(Picture picture) {
        picture_ = std::move(picture);
        if (!hasOwnSize_) Base::setContentSize(picture_.getSize());
    }
    const Picture& getPicture() const { return picture_; }

    void setContentSize(Size size) override {
        hasOwnSize_ = true;
        Base::setContentSize(size);
    }

    /// Draws in nine slices, keeping this border unstretched.
    void setSlice(Insets slice) { slice_ = slice; }
    /// Draws in nine slices, keeping the outer thirds unstretched.
    void sliceInThirds() {
        const Size size = picture_.getSize();
        slice_ = {size.width / 3, size.height / 3, size.width / 3, size.height / 3};
    }
    void setBlend(Blend blend) { blend_ = blend; }

protected:
    void draw(Canvas& canvas, const Brush& brush) override { drawPicture(canvas, brush, picture_); }

    /// Draws any picture the way that this node draws its own.
    void drawPicture(Canvas& canvas, Brush brush, const Picture& picture) const {
        brush.blend = blend_;
        picture.draw(canvas, brush, {{}, this->getContentSize()}, slice_);
    }
    Insets getSlice() const { return slice_; }

private:
    Picture picture_;
    Insets slice_;
    Blend blend_ = Blend::Normal;
    bool hasOwnSize_ = false;
};

class Sprite : public WithPicture<Node> {
public:
    using WithPicture::WithPicture;
};

}  // namespace engine
