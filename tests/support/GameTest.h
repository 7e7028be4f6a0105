// The fixtures of tests that play the game.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/GameDriver.h"

/// The game is not running yet. A missing widget, picture, sound or column fails the test.
class ColdStartTest : public testing::Test, public GameDriver {
protected:
    void TearDown() override { EXPECT_THAT(takeResourceFaults(), testing::IsEmpty()); }
};

/// A new player stands in the main city, with the tutorial out of the way.
class GameTest : public ColdStartTest {
protected:
    void SetUp() override { enterGame(); }
};
