/*
 * Shows one ranking at a time, with the player's own row apart from the list. A tab's caption is
 * the key to everything: initByType looks it up among the boards, marks the tab, empties the list
 * and sends that board's request. The reply goes to fill, which drops values above the board's
 * limit and hands the rest to addRow. The request in flight is kept in request_, so that a change
 * of tab can cancel it.
 */
#include "online/RankScene.h"

#include <array>

#include "data/UserData.h"
#include "framework/GameInfo.h"
#include "framework/HttpNode.h"
#include "framework/LocalLog.h"

struct RankScene::Board {
    const char* title;
    const char* endpoint;
    const char* valueKey;
    const char* caption;
    /// The game setting above which a value cannot have been earned; null for none.
    const char* maximumSetting;

    // The limit itself is still plausible: with a setting of 60, a value of 60 passes and 61 does
    // not. A setting of 0 means no limit, as does a board without one.
    bool isPlausible(int value) const {
        const int maximum = maximumSetting ? getGameSetByKey(maximumSetting) : 0;
        return maximum == 0 || value <= maximum;
    }
};

namespace {

constexpr int VeteranLevel = 55;

constexpr char TabCaption[] = "Text_84";
// The parts of a row.
constexpr char RankText[] = "Text_1";
constexpr char NameText[] = "Text_1_0";
constexpr char ValueText[] = "Text_1_1";
constexpr char Plate[] = "Button_1";

constexpr std::array<Color, 3> MedalColors{{{213, 83, 37}, {42, 112, 235}, {193, 102, 45}}};
constexpr Color OwnRowColor{130, 50, 40};

struct TabLook {
    Vec2 position;
    Color text;
    Color outline;
};
constexpr TabLook ChosenTab{{120, 38}, {255, 255, 255}, {199, 129, 80}};
constexpr TabLook OtherTab{{130, 38}, {211, 177, 150}, {120, 77, 50}};

void writeRow(Node* row, int rank, const std::string& name, int value) {
    setText(row, RankText, rank);
    setText(row, NameText, name);
    setText(row, ValueText, value);
}

void colorRow(Node* row, Color color) {
    for (const char* name : {RankText, NameText, ValueText}) widget<Text>(row, name)->setTextColor(color);
}

}  // namespace

bool RankScene::init() {
    Node* layout = addChild(loadLayout("rank/Rank.csb"));
    myItemNode_ = widget(layout, "FileNode_1_0_0");
    header_ = widget(layout, "FileNode_1_1");
    list_ = widget<ListView>(layout, "ListView_8");

    onClick(layout, "Button_240", [this] { closePopup(this); });
    showHelpWhileHeld(layout, "Button_14");
    for (const NodePtr& tab : widget(layout, "ListView_3")->getChildren()) {
        // The caption must equal a title in initByType's table character for character; a tab with
        // any other text would do nothing when pressed.
        const std::string title = widget<Text>(tab, TabCaption)->getString();
        tabButtons_.push_back(onClick(tab, tab->getName(), [this, title] { initByType(title); }));
    }
    setShown(layout, "Button_98", getUserLevel() >= VeteranLevel);
    setShown(header_, Plate, false);
    // Comes after the loop because markTab walks tabButtons_, which would still be empty before
    // it.
    initByType("战力榜");
    return true;
}

void RankScene::initByType(std::string_view title) {
    static constexpr std::array<Board, 3> Boards{{
        {"战力榜", "zv/getUserBattleNumTopListAction", "userBattleNum", "战斗力", "游戏玩家最高战斗力"},
        {"等级榜", "zv/getUserLevelTopListAction", "userLevel", "等级", "游戏玩家最高等级"},
        {"威望榜", "getUserManaTopListAction", "mana", "威望", nullptr},
    }};
    for (const Board& board : Boards) {
        if (board.title != title) continue;
        markTab(title);
        setText(header_, ValueText, board.caption);
        list_->removeAllChildren();
        // A reply for the tab before would land on this one.
        request_.remove();
        request_ = sendRequest(*this, ServerRequest(board.endpoint).add("userId", getUserID()),
                               [this, board](const ServerReply& reply) { fill(board, reply.data); });
    }
}

void RankScene::markTab(std::string_view title) {
    for (Widget* tab : tabButtons_) {
        Text* caption = widget<Text>(tab, TabCaption);
        const bool isChosen = caption->getString() == title;
        const TabLook& look = isChosen ? ChosenTab : OtherTab;
        // The chosen tab takes no presses, so its list is not requested again while it is open.
        tab->setEnabled(!isChosen);
        caption->setPosition(look.position);
        caption->setTextColor(look.text);
        caption->enableOutline(look.outline, 2);
    }
}

void RankScene::fill(const Board& board, const JsonValue& ranking) {
    const JsonValue top = ranking["userTopListJson"];
    // Without an array nothing is written, and the player's own row stays as it was.
    if (!top.isArray()) return;
    int rank = 0;
    for (const JsonValue& entry : top.elements()) {
        const int value = entry[board.valueKey].asInt();
        // The rank rises only for rows that are shown, so a dropped entry leaves no gap: with a
        // limit of 1000, the values 5000, 900 and 800 give 900 rank 1 and 800 rank 2. The player's
        // own row takes its rank from the server instead.
        if (board.isPlausible(value)) addRow(++rank, entry["name"].asString(), value);
    }
    list_->jumpToTop();

    const JsonValue me = ranking["userJson"];
    const int value = me[board.valueKey].asInt();
    // An implausible value of the player's own is logged but, unlike one in the list, still shown.
    if (!board.isPlausible(value)) writeLog(format("【玩家数据异常】%s:%d", board.title, value), false, true);
    writeRow(myItemNode_, ranking["mySortNum"].asInt(), me["name"].asString(), value);
    widget<Widget>(myItemNode_, Plate)->setEnabled(false);
    colorRow(myItemNode_, OwnRowColor);
}

void RankScene::addRow(int rank, const std::string& name, int value) {
    Button* ground = list_->addChild(create<Button>("rank/paim5.png", "rank/paim5.png"));
    ground->setSwallowTouches(false);
    Node* row = ground->addChild(loadLayout("rank/Item.csb"));
    writeRow(row, rank, name, value);
    // Ranks start at 1 and the colours at index 0. Ranks 1 to 3 go on to a medal plate in place of
    // the number, while rank 4 and below keep the plain row.
    if (rank > std::ssize(MedalColors)) return;
    setPicture(row, Plate, format("rank/paim%d.png", rank));
    setShown(row, RankText, false);
    colorRow(row, MedalColors[rank - 1]);
}
