// The leaderboards: power, level and prestige.
#pragma once

#include <string_view>
#include <vector>

#include "framework/CScene.h"

class JsonValue;

/// Lies over the main city. Each press of a tab asks the server anew.
class RankScene : public CLayer {
public:
    /// Switches to the board with that title.
    void initByType(std::string_view title);

private:
    struct Board;

    bool init() override;
    void markTab(std::string_view title);
    void fill(const Board& board, const JsonValue& ranking);
    void addRow(int rank, const std::string& name, int value);

    std::vector<Widget*> tabButtons_;
    Node* myItemNode_ = nullptr;
    Node* header_ = nullptr;
    ListView* list_ = nullptr;
    NodeRef<> request_;
};
