// Which widgets hear a touch, and what scroll views, check boxes and text fields make of it.
#include "engine/scene/Action.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"
#include "engine/ui/TextField.h"
#include "tests/engine/StageTest.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

class TouchTest : public StageTest {
protected:
    // The phase's number picks the word, so the array must keep the order of the enum. Clicks go
    // into the same list, which lets tests check their place among the phases.
    void notePhases(Widget* widget) {
        widget->setTouchListener([this](const Touch& touch) {
            events.emplace_back(std::array{"began", "moved", "ended", "cancelled"}[static_cast<int>(touch.phase)]);
        });
        widget->setClickListener(note("click"));
    }
};

// Each row puts its content on a touchable floor and lists the widgets at (10, 10), front first. A
// button without an anchor is centred on its position, so at the origin it reaches from -20 to 20
// and covers the point.
TEST_F(TouchTest, ATouchGoesDownFromTheTopUntilItIsSwallowed) {
    // By default a button swallows the touch, and a dimmed one does too. A higher z beats a later
    // sibling, and a negative z puts a child behind its own parent. A disabled or hidden ancestor,
    // a scale of zero and a clip that ends at 5 take the button out. In the mirrored row the point
    // maps to 30 - 10 = 20, inside the button.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {R"(<button name="a" size="40,40"/>)", {"a"}},
        {R"(<button name="a" size="40,40" swallow="false"/>)", {"a", "floor"}},
        {R"(<button name="a" size="40,40" z="1"/><button name="b" size="40,40"/>)", {"a"}},
        {R"(<button name="a" size="40,40" z="-1"/>)", {"floor"}},
        {R"(<button name="a" size="40,40" bright="false"/>)", {"a"}},
        {R"(<panel enabled="false"><button name="a" size="40,40"/></panel>)", {"floor"}},
        {R"(<node visible="false"><button name="a" size="40,40"/></node>)", {"floor"}},
        {R"(<node scale="0"><button name="a" size="40,40"/></node>)", {"floor"}},
        {R"(<panel size="5,5" clip="true"><button name="a" size="40,40"/></panel>)", {"floor"}},
        {R"(<node at="30,0" scale="-1,1"><button name="a" size="40,40" anchor="0,0"/></node>)", {"a"}},
    };
    for (const auto& [content, expected] : cases) {
        scene().removeAllChildren();
        show(R"(<panel name="floor" size="200,100" touch="true">)" + content + "</panel>");
        std::vector<std::string> names;
        for (const Widget* widget : input().widgetsAt({10, 10})) names.push_back(widget->getName());
        EXPECT_THAT(names, ElementsAreArray(expected)) << content;
    }
}

// The button spans 10 to 50, so (15, 15) hits it through the inner scene. The action was started
// before that scene was on stage and runs with the first frame after it is added.
TEST_F(TouchTest, ASceneWorksAsTheChildOfAScene) {
    const auto inner = create<Scene>();
    Widget* button = inner->addChild(create<Button>());
    button->setContentSize({40, 40});
    button->setAnchorPoint({0, 0});
    button->setPosition({10, 10});
    inner->runAction(act::call(note("acted")));
    scene().addChild(inner);
    EXPECT_THAT(input().widgetsAt({15, 15}), ElementsAre(button));
    step();
    EXPECT_THAT(events, ElementsAre("acted"));
}

// The button reaches to x = 20, so a release at 90 cancels. A widget disabled during the press
// still hears the end, but no click follows.
TEST_F(TouchTest, APressEndsInAClickOnlyOverAnEnabledWidget) {
    auto* button = static_cast<Widget*>(show(R"(<button size="40,40"/>)"));
    notePhases(button);
    tap({5, 5});
    EXPECT_THAT(takeEvents(), ElementsAre("began", "ended", "click"));

    input().touchBegan({5, 5});
    input().touchMoved({90, 5});
    input().touchEnded({90, 5});
    EXPECT_THAT(takeEvents(), ElementsAre("began", "moved", "cancelled"));

    input().touchBegan({5, 5});
    button->setEnabled(false);
    input().touchEnded({5, 5});
    EXPECT_THAT(takeEvents(), ElementsAre("began", "ended"));
}

// The button is 40 wide and its clipping panel 20, so x = 30 lies within the button's bounds but
// where nothing of it shows. Hiding the panel during the press has the same effect on a release
// that stays in place.
TEST_F(TouchTest, AReleaseWhereTheWidgetDoesNotShowCancels) {
    Node* frame = show(R"(<panel size="20,40" clip="true"><button name="half" size="40,40" anchor="0,0"/></panel>)");
    notePhases(find<Widget>("half"));
    input().touchBegan({5, 5});
    input().touchEnded({30, 5});
    EXPECT_THAT(takeEvents(), ElementsAre("began", "cancelled"));

    input().touchBegan({5, 5});
    frame->setVisible(false);
    input().touchEnded({5, 5});
    EXPECT_THAT(takeEvents(), ElementsAre("began", "cancelled"));
}

// Each press of the key picks again from what shows at that moment: "close" in the popup at z 2,
// then "under" at z 1, then "leave". The hidden and the disabled button share the place of "close"
// and are passed over, and "other" isn't marked as a back button.
TEST_F(TouchTest, TheBackKeyTapsTheFrontmostBackButtonThatATapWouldReach) {
    show(R"(<node>
              <button name="leave" size="40,40" at="100,100" back="true"/>
              <button name="other" size="40,40" at="20,20"/>
              <node name="popup" z="2">
                <panel name="ground" size="200,300" touch="true"/>
                <button name="close" size="40,40" at="60,60" back="true"/>
                <button name="hidden" size="40,40" at="60,60" back="true" visible="false"/>
                <button name="off" size="40,40" at="60,60" back="true" enabled="false"/>
              </node>
              <button name="under" size="40,40" at="150,150" back="true" z="1"/>
            </node>)");
    for (const char* name : {"leave", "close", "under", "other"}) find<Widget>(name)->setClickListener(note(name));
    // The popup's ground covers the screen's way back, but not a button above it that a tap would still reach.
    EXPECT_TRUE(input().back());
    find("popup")->setVisible(false);
    EXPECT_TRUE(input().back());
    find("under")->setVisible(false);
    EXPECT_TRUE(input().back());
    EXPECT_THAT(takeEvents(), ElementsAre("close", "under", "leave"));

    // With no back button showing, the call reports false, which tells the caller that nothing
    // took the key.
    find("leave")->setVisible(false);
    EXPECT_FALSE(input().back());
    input().touchBegan({5, 5});
    find("leave")->setVisible(true);
    EXPECT_FALSE(input().back()) << "not while a finger is down";
    EXPECT_THAT(takeEvents(), IsEmpty());
}

// The outer button doesn't swallow, so both buttons take the press. Its release then clears the
// scene, and neither the click of "under" nor any phase on the button added in mid-touch may
// follow, because that button never heard the touch begin.
TEST_F(TouchTest, ListenersMayRebuildTheScreenInMidTouch) {
    show(R"(<node><button name="under" size="40,40"/><button name="over" size="40,40" swallow="false"/></node>)");
    Widget* over = find<Widget>("over");
    find<Widget>("under")->setClickListener(note("under"));
    // The listener replaces itself while it runs and then still uses its captures, so the engine
    // must keep the running function alive. Forty characters are too long for the usual in-place
    // storage of a string, so a capture destroyed too early would not go unnoticed as easily.
    over->setTouchListener([this, over, word = std::string(40, 'w')](const Touch&) {
        over->setTouchListener({});
        over->setClickListener([this, word] {
            scene().removeAllChildren();
            events.push_back(word);
        });
        notePhases(static_cast<Widget*>(show(R"(<button size="40,40"/>)")));
        events.push_back(word);
    });
    input().touchBegan({5, 5});
    step();
    input().touchEnded({5, 5});
    EXPECT_THAT(events, ElementsAre(std::string(40, 'w'), std::string(40, 'w')));
}

// Five rows of 40 with four gaps of 10 make 240. The list opens at its top, where the inner
// position is 100 - 240 = -140, and row1 spans 10 to 50. Dragging up by 30 gives -110 and carries
// the row along, so the release is still over it and clicks. The list hears all three phases, the
// last one after the row's click.
TEST_F(TouchTest, AListScrollsUnderItsRowsWhichStillClick) {
    auto* list = static_cast<ListView*>(show(R"(<list size="50,100" gap="10">
                                                  <each count="5"><button name="row{index}" size="50,40"/></each>
                                                </list>)"));
    EXPECT_EQ(list->getInnerContainerSize(), Size(50, 240));
    EXPECT_EQ(find("row1")->getWorldBounds().origin, Vec2(0, 10));
    list->setTouchListener(note("list"));
    find<Widget>("row1")->setClickListener(note("row"));

    input().touchBegan({25, 30});
    input().touchMoved({25, 60});
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, -110));
    step();
    input().touchEnded({25, 60});
    EXPECT_THAT(events, ElementsAre("list", "list", "row", "list"));
    step(300);
    EXPECT_EQ(list->getInnerContainerPosition(), Vec2(0, 0)) << "a fling glides on, up to the end";

    // The huge turn stops at the top edge. Without row0, row1 moves up to 100; shrunk to 20 it
    // ends at 80, and the gap of 10 puts the top of row2 at 70. No frame runs in between, so
    // reading the bounds must reflect the new arrangement.
    input().wheel({25, 50}, 1000);
    list->removeChildByName("row0");
    EXPECT_EQ(find("row1")->getWorldBounds().top(), 100);
    find("row1")->setContentSize({50, 20});
    EXPECT_EQ(find("row2")->getWorldBounds().top(), 70);
}

// The second page starts at x = 50, outside the view, so (70, 10) hits nothing. Page 7 doesn't
// exist and the index stops at the last one, 1.
TEST_F(TouchTest, OnlyTheCurrentPageCanBeTouchedAndADragOnItTurnsIt) {
    auto* pages = static_cast<PageView*>(show(R"(<pages size="50,50">
                                                   <each values="a b"><panel name="{value}" size="50,50" touch="true"/></each>
                                                 </pages>)"));
    EXPECT_THAT(input().widgetsAt({70, 10}), IsEmpty());
    pages->scrollToPage(7);
    step(30);
    EXPECT_EQ(pages->getCurrentPageIndex(), 1);
    // The page swallows the touch, and the view hears it all the same.
    EXPECT_THAT(input().widgetsAt({10, 10}), ElementsAre(find("b"), pages));
    // The finger goes far to the left but lifts 5 to the right of its start, which is too little
    // to turn the page. The second drag ends 30 to the right, more than half the width of 50, and
    // the index changes on release, without waiting for a frame.
    input().touchBegan({40, 10});
    input().touchMoved({20, 10});
    input().touchMoved({5, 10});
    input().touchEnded({45, 10});
    EXPECT_EQ(pages->getCurrentPageIndex(), 1) << "the drag came back";
    input().touchBegan({10, 10});
    input().touchMoved({30, 10});
    input().touchEnded({40, 10});
    EXPECT_EQ(pages->getCurrentPageIndex(), 0);
}

// The box starts unselected, and the listener already reads the new state when it is called.
TEST_F(TouchTest, ACheckBoxTogglesBeforeItsListenerRuns) {
    auto* box = static_cast<CheckBox*>(show(R"(<checkbox size="40,40"/>)"));
    box->setClickListener([&] { events.emplace_back(box->isSelected() ? "on" : "off"); });
    tap({5, 5});
    tap({5, 5});
    EXPECT_THAT(events, ElementsAre("on", "off"));
}

// The length counts characters, not bytes: the line break is dropped and three characters fit, the
// second of which takes four bytes in UTF-8. The full field refuses the next text without an
// Insert event, and deleting removes one whole character. Text still being composed isn't part of
// the string, and a tap elsewhere takes the focus away.
TEST_F(TouchTest, ATextFieldEditsByCharacters) {
    auto* field = static_cast<TextField*>(show(R"(<field size="40,40" maxLength="3"/>)"));
    std::vector<FieldEvent> heard;
    field->setEventListener([&](FieldEvent event) { heard.push_back(event); });
    tap({5, 5});
    ASSERT_EQ(input().getFocus(), field);
    field->setComposition("guan");
    EXPECT_EQ(field->getString(), "");
    field->insertText("关\n𠮷羽云长");
    field->insertText("多");
    field->deleteBackward();
    tap({150, 50});
    EXPECT_EQ(field->getString(), "关𠮷");
    EXPECT_THAT(heard, ElementsAre(FieldEvent::Attach, FieldEvent::Insert, FieldEvent::Delete, FieldEvent::Detach));
}

}  // namespace
}  // namespace engine
