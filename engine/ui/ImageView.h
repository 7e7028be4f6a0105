// A widget that shows a picture.
#pragma once

#include "engine/scene/Sprite.h"
#include "engine/ui/Widget.h"

namespace engine {

class ImageView : public WithPicture<Widget> {
public:
    using WithPicture::WithPicture;
};

}  // namespace engine
