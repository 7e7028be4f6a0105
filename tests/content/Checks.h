// The ways in which a text of the shipped content refers to something else. Each check fails the running test when
// its reference leads nowhere.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/support/GameTest.h"

namespace content {

/// The game, launched with the resources that it ships with.
class Content : public ColdStartTest {
protected:
    void SetUp() override { launch(); }
};

using Check = void (*)(const std::string& text);

/// The folder of the resources that the game loads.
std::filesystem::path resFolder();
/// The files below `folder` with that extension, relative to it.
std::vector<std::string> filesOf(const std::string& extension, const std::filesystem::path& folder = resFolder());

/// While it is set, the item checks add the name of every item that they meet to it.
inline std::set<std::string>* itemsMet = nullptr;

/// One item, under any name that can be granted.
void checkItem(const std::string& name);
/// "元宝*100:5,中级召唤令".
void checkGives(const std::string& text);
/// A give string in which "本武将" stands for a hero.
void checkDevelopmentCost(const std::string& text);
/// "银币,关羽碎片:tip": catalogue items, each with an optional tip.
void checkIcons(const std::string& text);
/// "8:元宝*50,16:高级召唤令": rewards by star total.
void checkChests(const std::string& text);
/// "元宝*50", or the month's chests: "7:元宝*50,烤肉/15:高级召唤令".
void checkSignInReward(const std::string& text);

/// "张宝:2020,475,110,57:妖风".
void checkUnit(const std::string& text);
void checkSkills(const std::string& text);
void checkStates(const std::string& text);
/// "张飞:line/我:line".
void checkTalk(const std::string& text);

void checkScene(const std::string& name);
void checkTable(const std::string& name);
/// Loads a picture or a layout; any other file must exist.
void checkFile(const std::string& file);
void checkGlyphs(const std::string& text);

/// The check for a cell of a table: its column's, else the one that its form suggests, else null for a cell that
/// refers to nothing.
Check checkFor(const std::string& table, const std::string& column, const std::string& text);

}  // namespace content
