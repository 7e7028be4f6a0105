/*
 * Builds and fills the square icon of an item. Daoju::getIcon2 creates the icon, whose init loads
 * the layout and looks up its parts, then lets setIcon fill in texts, frame and picture, and last
 * adds the marks that certain item types need. That order matters, because the marks replace or
 * build on what setIcon has loaded. getIcons and layOutIcons build on this to show a written list
 * of rewards in a scrolling strip.
 */
#include "items/CIcon.h"

#include <algorithm>
#include <array>

#include "engine/scene/Sprite.h"
#include "framework/Clicks.h"
#include "framework/Popup.h"
#include "framework/Text.h"
#include "items/DaojuTool.h"
#include "items/Daoju_Equip.h"
#include "items/Daoju_Role.h"

namespace {

constexpr int DetailPanelTag = 1002;
constexpr float OutlineWidth = 2;
constexpr Color GreyOutline{109, 109, 109};

// Labels 0 to 3 have their own colour; one outside that range, such as 4 or -1, gets the first.
Color outlineOfLabel(int label) {
    constexpr std::array<Color, 4> Outlines{{{107, 51, 25}, {23, 100, 23}, {40, 95, 130}, {118, 38, 130}}};
    return label >= 0 && label < std::ssize(Outlines) ? Outlines[label] : Outlines.front();
}

bool isSeveral(int count) {
    // Negative amounts count by their size, so -2 is written out but -1 is not.
    return count >= 2 || count <= -2;
}

std::string nameLine(const Daoju& item, int count) {
    if (count == 0) return {};
    // A special item goes by the mystery item's name, so its own name is not given away.
    const std::string name = item.getType() == itemtype::Special ? item::Mystery : item.getName();
    return isSeveral(count) ? format("%sx%d", name.c_str(), count) : name;
}

std::string countLine(int count) {
    constexpr int Myriad = 10000;
    if (!isSeveral(count)) return {};
    // Only whole multiples are shortened: 20000 becomes "2万", while 15000 is written in full. Zero
    // also divides evenly but has already returned above.
    return count % Myriad == 0 ? format("%d万", count / Myriad) : std::to_string(count);
}

/// A divine weapon has the best frame whatever its quality, and glows.
void markAsDivine(CIcon& icon) {
    // Must run after setIcon, which loads the frame that goes with the item's label and would
    // overwrite this one.
    constexpr int BestFrame = 4;
    icon.getKuangBtn()->loadTexture(format("backpack/kuang1_%d.png", BestFrame));
    icon.getClickBtn()->loadTexture(format("backpack/kuang_%d.png", BestFrame));
    Node* glow = icon.addChild(loadLayout("effect/wupin/BackLight/BackLight.csb"));
    playClip(*glow, "animation0", Playback::Loop);
}

}  // namespace

// Needs the book's own picture to be loaded already, because the page is centred by the picture's
// size. As a child of the picture it also shrinks and grows with it.
void showWhatItForges(Node& picture, const Daoju& item) {
    constexpr float OnThePage = 0.56F;
    const auto* book = item.as<Daoju_Book>();
    if (!book) return;
    Node* page = picture.addChild(create<Sprite>(book->getDaoju()->getFile()));
    page->setPosition(picture.getContentSize().center());
    page->setScale(OnThePage);
}

bool CIcon::init() {
    const auto centre = create<Node>();
    // Comes before the layout is added, so that the layout too goes under the centre node.
    holdChildrenIn(centre);
    Node* layout = addChild(loadLayout("backpack/IconNode.csb"));
    layout->setName("icon");

    ground_ = widget<Button>(layout, "Button_2");
    frame_ = widget<Button>(layout, "Button_12312333123");
    picture_ = widget<Button>(layout, "Button_1121323");
    selection_ = widget<ImageView>(layout, "Image_3_0_0");
    tick_ = widget(layout, "gou_1");
    lock_ = widget(layout, "Image_1");
    count_ = widget<Text>(layout, "count");
    tag_ = widget<Text>(layout, "Text_90");
    name_ = widget<Text>(layout, "Text_1");
    name_->setName("name");

    // The layout's ground gives the icon its size. The centre node can be placed only after that,
    // since its position is half of this size.
    setContentSize(ground_->getContentSize());
    setAnchorPoint({0.5F, 0.5F});
    centre->setPosition(getContentSize().center());
    return true;
}

void CIcon::setIcon(const Daoju* item, int count, const std::string& text, bool showName) {
    item_ = item;
    name_->setVisible(showName);
    name_->setString(showName ? nameLine(*item, count) : "");
    // Only one of the two lines is ever filled, so the count does not appear twice.
    count_->setString(showName ? "" : countLine(count));
    for (Text* line : {name_, count_}) line->enableOutline(outlineOfLabel(item->getLabel()), OutlineWidth);
    setFrame(item->getLabel());

    picture_->loadTexture(item->getFile());
    const Size room = getContentSize();
    const Size size = picture_->getContentSize();
    // A picture without a size would make the scale below a division by zero.
    if (size.width > 0 && size.height > 0) {
        // The smaller ratio fits the whole picture in without distorting it: in a room of 76 x 76,
        // a picture of 152 x 100 is scaled by 0.5, not 0.76.
        picture_->setScale(std::min(room.width / size.width, room.height / size.height));
    }

    // An empty text leaves the ground without a hold action, which lets a caller such as getIcons
    // add its own. The action keeps the item's pointer but its own copy of the text.
    if (!text.empty())
        showWhileHeld(ground_, [item, text] { return popIn(item->getDescPan(text), nullptr, DetailPanelTag); });
}

// The number goes straight into the file names, so both pictures must exist for it: 3 loads
// icon_kuang3.png and wupin3.png.
void CIcon::setFrame(int number) {
    frame_->loadTexture(format("RoleInfo/icon_kuang%d.png", number));
    ground_->loadTexture(format("RoleInfo/wupin%d.png", number));
}

void CIcon::setGray(bool gray) {
    // All three are buttons, so disabling them both changes their look and stops the taps.
    for (Button* part : {ground_, frame_, picture_}) part->setEnabled(!gray);
    if (!gray) return;
    for (Text* line : {name_, count_}) line->enableOutline(GreyOutline, OutlineWidth);
}

std::shared_ptr<CIcon> Daoju::getIcon2(int count, const std::string& text, bool showName) const {
    auto icon = create<CIcon>();
    icon->setIcon(this, count, text, showName);
    if (as<Daoju_SuiPian>()) icon->getTagText()->setVisible(true);
    if (as<Daoju_ShenBing>()) markAsDivine(*icon);
    // Last, because it draws on the picture that setIcon has loaded and scaled.
    showWhatItForges(*icon->getImageBtn(), *this);
    return icon;
}

std::vector<std::shared_ptr<CIcon>> getIcons(std::string_view list) {
    std::vector<std::shared_ptr<CIcon>> icons;
    for (const std::string& entry : splitByString(list, ",")) {
        const std::vector<std::string> pieces = splitByString(entry, ":");
        if (pieces.empty()) continue;
        const Daoju* item = getDaojuByName(pieces[0]);
        // An entry such as "元宝" or "元宝:" has no tip of its own and falls back on the description.
        const std::string tip = pieces.size() > 1 && !pieces[1].empty() ? pieces[1] : item->getDesc();

        // A count of 0 leaves the name line empty even though names are asked for, so these icons
        // show neither. The empty text keeps the detail panel from competing with the tip.
        Button* button = icons.emplace_back(item->getIcon2(0, {}, true))->getClickBtn();
        showWhileHeld(button, [button, tip] { return showTipOver(*button, tip); });
    }
    return icons;
}

void layOutIcons(ScrollView& strip, const std::vector<std::shared_ptr<CIcon>>& icons, Vec2 first, float step,
                 float scale) {
    strip.removeAllChildren();
    // The place of the next icon; after the loop it lies one step past the last icon.
    Vec2 place = first;
    for (const std::shared_ptr<CIcon>& icon : icons) {
        strip.addChild(icon)->setPosition(place);
        icon->setScale(scale);
        place.x += step;
    }
    // Takes back the extra step and leaves the same margin at the end as at the start. Three icons
    // from 50 at a step of 100 stand at 50, 150 and 250, and the width is 350 - 100 + 50 = 300.
    strip.setInnerContainerSize({place.x - step + first.x, 0});
}
