/*
 * Plays the game with random input and throws at the first broken rule. Each turn sends one touch,
 * perhaps some text, lets the game run, checks its state, and only then may arm a server fault,
 * move the clock or restart. The choices are all drawn from dice_, so one draw more or less
 * changes the rest of the course for a given seed. A restart compares what the player owns before
 * and after, which shows whether the save kept up with memory.
 */
#include "tests/game/Monkey.h"

#include <algorithm>
#include <stdexcept>

#include "data/Equip2Tool.h"
#include "data/Registries.h"
#include "data/RoleTool.h"
#include "engine/ui/Input.h"
#include "framework/Text.h"
#include "items/Inventory.h"

namespace {

/// A screen that this many random inputs have not left has no way out.
constexpr int Patience = 1500;

engine::Input& input() {
    return Director::get().input();
}

/// Every hero and piece, with its wearer, as comparable lines.
std::vector<std::string> belongings() {
    std::vector<std::string> lines;
    for (const Role2* hero : RoleTool::getInstance()->getHeloByType(herofilter::All)) {
        // Points that were handed out on the training page but not saved are meant to be lost.
        RoleData record = *hero->getRoleData();
        record.attrPoints = {};
        lines.push_back(record.getSaveStr());
    }
    for (const Equip2* piece : Equip2Tool::getInstance()->getEquipByType(Equip2Tool::AllTypes)) {
        // An unworn piece ends in " on 0", so a piece that only loses its wearer counts as changed
        // too.
        const Role2* wearer = piece->getPutRole();
        lines.push_back(piece->getEquipData()->getSaveStr() + format(" on %d", wearer ? wearer->getObjectID() : 0));
    }
    // The comparison in restart() needs sorted ranges, and a mere change of order must not count
    // as a difference.
    std::sort(lines.begin(), lines.end());
    return lines;
}

}  // namespace

void Monkey::play(int inputs) {
    for (; inputs > 0; --inputs) {
        ++visits_[NowScene.get()];
        touch();
        if (input().getFocus()) typeNonsense();
        // One input in four is followed by only 0 to 3 steps, so the next can land in the middle
        // of a transition.
        game_.step(oneIn(4) ? below(4) : oneIn(10) ? 120 : 20);
        if (oneIn(20)) game_.settle();
        checkPromises();
        disturb();
    }
    // A fault armed by disturb() may still be in force, so it is lifted before the closing
    // restart.
    game_.server().heal();
    restart();
}

Vec2 Monkey::anyPoint() {
    return {below(static_cast<int>(DesignSize.width)), below(static_cast<int>(DesignSize.height))};
}

/// The middle of a widget that a touch would reach: one drawn at random or, of a few, the one tried least.
Vec2 Monkey::anyTarget() {
    std::vector<Node*> widgets = screen::nodes();
    std::erase_if(widgets, [](const Node* node) {
        const auto* widget = dynamic_cast<const Widget*>(node);
        return !widget || !widget->isTouchEnabled();
    });
    std::shuffle(widgets.begin(), widgets.end(), dice_);
    Vec2 target = anyPoint();
    // Points into taps_, whose elements stay in place when others are added. Only reachable
    // widgets use up a choice, and a tie keeps the earlier one: counts of 4, 2 and 2 pick the
    // second and raise it to 3. With nothing reachable it stays null and the random point stands.
    int* fewestTaps = nullptr;
    int choices = oneIn(2) ? 1 : 3;
    for (auto widget = widgets.begin(); widget != widgets.end() && choices > 0; ++widget) {
        if (!screen::isReachable(**widget)) continue;
        --choices;
        int& taps = taps_[screen::describe(**widget)];
        if (fewestTaps && *fewestTaps <= taps) continue;
        fewestTaps = &taps;
        target = (*widget)->getWorldBounds().center();
    }
    if (fewestTaps) ++*fewestTaps;
    return target;
}

void Monkey::touch() {
    const Vec2 point = oneIn(10) ? anyPoint() : anyTarget();
    switch (below(20)) {
        case 0: return game_.drag(point, (anyPoint() - point) * 0.5f);
        case 1: return input().wheel(point, static_cast<float>(below(600) - 300));
        case 2:
            input().touchBegan(point);
            game_.step(below(60));
            return oneIn(3) ? input().touchCancelled() : input().touchEnded(point);
        default: return game_.tapAt(point);
    }
}

void Monkey::typeNonsense() {
    constexpr std::array Words{"关云长", "a&b=c", "%s%n", " ", "<队伍>", "１２３４５６７８９０１２３４５６７８９０",
                               "😀"};
    input().getFocus()->insertText(Words[below(Words.size())]);
    // The focus is looked up again, since it may be gone after the insertion.
    if (input().getFocus() && oneIn(2)) input().getFocus()->deleteBackward();
}

void Monkey::disturb() {
    using Kind = server::Fault::Kind;
    static const std::array<server::Fault, 6> Faults{{{Kind::Drop},
                                                      {Kind::LoseReply},
                                                      {Kind::Refuse, "服务器繁忙"},
                                                      {Kind::Answer, "<html>"},
                                                      {Kind::Answer, R"({"status":1000})"},
                                                      {Kind::Answer, R"({"status":1000,"data":[null,{"id":[]}]})"}}};
    // The countdown runs before a new fault can be armed, so a fault armed with 1 lasts for
    // exactly the next input.
    if (inputsUntilHealed_ > 0 && --inputsUntilHealed_ == 0) game_.server().heal();
    if (oneIn(150)) {
        game_.server().fail("/zv/", Faults[below(Faults.size())]);
        inputsUntilHealed_ = 1 + below(15);
    }
    if (oneIn(200)) game_.setClock(game_.now() + below(2 * 86400));
    if (Director::get().hasEnded()) restart();
}

void Monkey::restart() {
    const std::vector<std::string> before = belongings();
    const std::string device = game_.dataDir().filename();
    game_.launch(device);
    game_.forgetHistory();
    const std::vector<std::string> after = belongings();
    std::vector<std::string> differences;
    // Something that changed shows up twice, as its old line and its new one; something lost or
    // gained shows up once.
    std::set_symmetric_difference(before.begin(), before.end(), after.begin(), after.end(),
                                  std::back_inserter(differences));
    if (!differences.empty()) complain("memory and save differ in " + joinStrings(differences, "\n"));
}

void Monkey::checkPromises() {
    if (const std::vector<std::string> faults = game_.takeResourceFaults(); !faults.empty()) complain(faults.front());
    for (const Daoju* item : DaojuTool::getInstance()->getAllDaojus()) {
        if (getDaojuCount(item) < 0) complain(item->getName() + " has fallen below zero");
    }
    // A new scene object under the same name also starts the count afresh, while a popup within
    // the scene does not.
    if (scene_.get() != runningScene() || sceneName_ != NowScene.get()) {
        scene_ = runningScene();
        sceneName_ = NowScene.get();
        inputsOnScene_ = 0;
    }
    if (++inputsOnScene_ > Patience) complain("there is no way out");
}

void Monkey::complain(const std::string& what) {
    game_.screenshot("game/monkey");
    throw std::runtime_error(what + "\n  on " + NowScene.get() + ", which shows: " + screen::allText());
}
