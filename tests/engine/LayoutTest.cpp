// Layout files, their timelines, and the measuring of text.
#include <utility>

#include "engine/base/Utf8.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Text.h"
#include "tests/engine/StageTest.h"

namespace engine {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

using LayoutTest = StageTest;

TEST_F(LayoutTest, StylesIncludesAndRepetitionsCombine) {
    write("card.csb",
          R"(<panel name="card" size="50%,40" _who="nobody"><include piece="label" name="who" _say="{who}"/></panel>)");
    // The list lays its copies two to a row: the step moves each 10 to the right, and a new row
    // starts 20 lower. Values given at an include win over those that the included file sets for
    // itself, so the label reads 刘备 and not nobody.
    show(R"(<node size="200,100">
              <text name="styled" style="big" at="50%,100%-10" custom="2,1">甲</text>
              <include piece="label" name="plain"/>
              <each values="a|刘备 b|关羽 c|张飞" step="10,0" columns="2" rowStep="0,-20">
                <include file="card.csb" name="card_{value0}" tag="{number}" at="5,50" _who="{value1}">
                  <node name="extra" at="100%,0"/>
                </include>
              </each>
            </node>)");
    const Text* styled = find<Text>("styled");
    // Percentages are of the parent's 200 by 100: 50% gives x 100, and 100%-10 gives y 90.
    EXPECT_EQ(styled->getPosition(), Vec2(100, 90));
    EXPECT_EQ(styled->getTextStyle().fontSize, 20);
    EXPECT_EQ(styled->getTextColor(), (Color{0x10, 0x20, 0x30}));
    EXPECT_EQ(styled->getCustomText(), "2,1");
    EXPECT_EQ(find<Text>("plain")->getString(), "default!");
    // The second copy is one step along the first row: 5 + 10, 50.
    EXPECT_EQ(find("card_b")->getPosition(), Vec2(15, 50));
    // The third copy wraps to the second row: x is back at 5, and y is 50 - 20 = 30.
    EXPECT_EQ(scene().findByTag(3)->getPosition(), Vec2(5, 30));
    EXPECT_EQ(find<Text>("who")->getString(), "刘备!") << "a lookup takes the first in pre-order";
    // The extra node is placed within the card, whose width is 50% of 200, so 100% comes to 100.
    EXPECT_EQ(find("extra")->getPosition(), Vec2(100, 0));
}

TEST_F(LayoutTest, ABrokenLayoutIsReportedOnceWithItsFileAndReason) {
    const std::pair<const char*, const char*> cases[] = {
        {"<node>\n<text></node>", "line 2"},
        {"<nod/>", "nod"},
        {R"(<node picture="a.png"/>)", "picture"},
        {R"(<text style="bold"/>)", "bold"},
        {R"(<text textColor="puce"/>)", "puce"},
        {R"(<node at="1,2x"/>)", "2x"},
        {"<text>{who}</text>", "{who}"},
        {R"(<node><include file="broken.csb"/></node>)", "circles"},
        {R"(<node><clip duration="1"><track node="ghost" property="x" keys="0:1"/></clip></node>)", "ghost"},
    };
    for (const auto& [text, reason] : cases) {
        write("broken.csb", text);
        // Each case reuses one file name, so a cached layout would hide the text just written.
        clearLayoutCache();
        // Two loads but one expected fault below: the second load must stay silent and still give
        // an empty node, not null.
        for (int time = 0; time < 2; ++time) EXPECT_EQ(loadLayout("broken.csb")->getChildrenCount(), 0);
        EXPECT_THAT(std::exchange(faults, {}), ElementsAre(AllOf(HasSubstr("broken.csb"), HasSubstr(reason))));
    }
    // An empty picture name is no fault, while a missing file is reported and its node stays in
    // the layout.
    show(R"(<node><image picture=""/><image name="kept" picture="gone.png"/></node>)");
    EXPECT_NE(find("kept"), nullptr);
    EXPECT_THAT(std::exchange(faults, {}), ElementsAre(HasSubstr("gone.png")));
}

TEST_F(LayoutTest, ClipsPlayOnceOrLoopFromAnywhereAroundTheirLayout) {
    show(R"(<node>
              <node name="mover"/><node name="mist"/>
              <clip name="go" duration="0.5"><track node="mover" property="x" keys="0:10 0.5:40"/></clip>
              <clip name="drift" duration="1" auto="true"><track node="mist" property="y" keys="0:0 1:60"/></clip>
            </node>)");
    playClip(scene(), "go", Playback::Loop, note("pass"));
    EXPECT_EQ(find("mover")->getPositionX(), 10);
    // 75 steps come to 1.25 seconds: the half-second clip ends twice and is halfway through its
    // third pass, at 10 + 30 / 2 = 25. The one-second clip has started again and stands at a
    // quarter of 60, which is 15.
    step(75);
    EXPECT_THAT(takeEvents(), ElementsAre("pass", "pass"));
    EXPECT_NEAR(find("mover")->getPositionX(), 25, 0.01);
    EXPECT_NEAR(find("mist")->getPositionY(), 15, 0.01);

    // A clip that does not exist still calls its end handler, so a caller waiting for it goes on.
    playClip(scene(), "absent", Playback::Once, note("gave up"));
    // Started from a sibling of the node that it moves: the clip is looked up in the layout around
    // the given node. Playing it once also replaces the loop begun above, or more passes would be
    // among the events.
    playClip(*find("mist"), "go", Playback::Once, note("end"));
    step(90);
    EXPECT_THAT(events, ElementsAre("gave up", "end"));
    EXPECT_EQ(find("mover")->getPositionX(), 40);
    EXPECT_THAT(std::exchange(faults, {}), ElementsAre(HasSubstr("absent")));
}

TEST_F(LayoutTest, TextWrapsAsChineseShould) {
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"天下大势分久必合", {"天下大势", "分久必合"}},
        {"天下大势，分久", {"天下", "大势，", "分久"}},  // no line starts with closing punctuation
        {"天下大【势】分", {"天下大", "【势】分"}},      // nor ends with opening punctuation
        {"我的类型，", {"我的", "类型，"}},              // the word before punctuation stays whole
        {"甲乙，元旦", {"甲乙，", "元旦"}},
        {"天下大势分久必合了", {"天下大势", "分久必", "合了"}},  // no last line of one character
        {"档后即解锁。", {"档后即", "解锁。"}},
        {"一二三四\n五", {"一二三四", "五"}},  // unless the paragraph is one line long
        {"得银币30000两", {"得银币", "30000两"}},
        {"甲\n\n乙", {"甲", "", "乙"}},
        {"坏\xE5\xFF", {"坏\uFFFD\uFFFD"}},
    };
    for (const auto& [text, expected] : cases) {
        TextBlock block;
        // A Chinese character is 20 wide at this size, so a line holds four of them (80) and a
        // fifth would need 100.
        block.setStyle({.fontSize = 20, .wrapWidth = 85});
        block.setText(text);
        std::vector<std::string> lines;
        for (const TextLine& line : block.getLines()) lines.push_back(utf8::encode(line.characters));
        EXPECT_EQ(lines, expected);
        // The width is the wrap width even where the lines are shorter, and each line, an empty
        // one too, adds 25 to the height.
        EXPECT_EQ(block.getSize(), Size(85, 25 * expected.size()));
    }
}

TEST_F(LayoutTest, MessagesOfTheGameBreakBetweenWordsAndLeaveNoCharacterAlone) {
    const auto linesOf = [](std::string_view text, float fontSize, float wrapWidth) {
        TextBlock block;
        block.setStyle({.fontSize = fontSize, .wrapWidth = wrapWidth});
        block.setText(text);
        std::vector<std::string> lines;
        for (const TextLine& line : block.getLines()) lines.push_back(utf8::encode(line.characters));
        return lines;
    };
    // A floating message: by width alone its first line would end in 元, as 旦 may not part from 】.
    EXPECT_THAT(linesOf("下次领取礼物节日礼物时间是【1月1日-元旦】,请记得来领礼物哦", 25, 500),
                ElementsAre("下次领取礼物节日礼物时间是【1月1日-", "元旦】,请记得来领礼物哦"));
    // The save code's dialog: by width alone 锁。 would stand on a line of its own.
    EXPECT_THAT(linesOf("存档码：Q7XK2M\n请抄写保存。本机锁定30分钟，读档后即解锁。", 24, 504),
                ElementsAre("存档码：Q7XK2M", "请抄写保存。本机锁定30分钟，读档后即", "解锁。"));
}

TEST_F(LayoutTest, ATextTakesItsSizeFromItsLinesUnlessItHasAnArea) {
    const auto text = create<Text>("赤壁之战", 20);
    EXPECT_EQ(text->getContentSize(), Size(80, 25));
    // Fitting shrinks the text as a whole: 80 to 40 in width halves the height of 25 as well.
    text->setFitWidth(40);
    EXPECT_EQ(text->getContentSize(), Size(40, 12.5));
    text->setFitWidth(0);
    // Four characters of 20 need at least two lines of 25 in a width of 40, which is more than the
    // height of 30.
    text->setContentSize({40, 30});
    EXPECT_EQ(text->getContentSize(), Size(40, 30));
    EXPECT_TRUE(text->overflows());
}

}  // namespace
}  // namespace engine
