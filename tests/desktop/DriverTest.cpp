// The driver that the screen tests play with: its taps go through hit testing, as a finger's do.
#include "tests/support/GameTest.h"

namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

using DriverTest = GameTest;

TEST_F(DriverTest, ATapReachesOnlyAButtonThatAFingerCouldReach) {
    Button* button = runningScene()->addChild(create<Button>(), 5000);
    button->setName("Target");
    button->setContentSize({100, 100});
    button->setPosition({500, 300});
    int clicks = 0;
    button->setClickListener([&] { ++clicks; });
    // One step higher in order than the button, as large as the design and open to touches, so it
    // takes a touch meant for the button.
    Layout* cover = runningScene()->addChild(create<Layout>(), 5001);
    cover->setName("Cover");
    cover->setContentSize(DesignSize);
    cover->setTouchEnabled(true);

    // The driver throws instead of clicking through, and its message names both the target and
    // what covers it.
    EXPECT_THAT([this] { tap("Target"); },
                ThrowsMessage<std::runtime_error>(AllOf(HasSubstr("Target is out of reach"), HasSubstr("\"Cover\""))));
    EXPECT_THAT([this] { tap("Elsewhere"); }, ThrowsMessage<std::runtime_error>(HasSubstr("Elsewhere is not shown")));
    EXPECT_EQ(clicks, 0);

    // Nothing else changes, so the cover alone had kept the tap away.
    cover->setVisible(false);
    tap("Target");
    EXPECT_EQ(clicks, 1);
}

}  // namespace
