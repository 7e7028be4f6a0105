// The task (任务) list.
#pragma once

#include <string>
#include <vector>

#include "framework/CScene.h"
#include "town/Task.h"

/// An overlay with a tab for the daily tasks and one for the main line.
class RenWu : public CLayer {
public:
    /// Whether any task can be claimed. It also notes in which tabs, for their red dots.
    static bool checkNew();

    /// Shows the tab of that name.
    void initType(const std::string& name);

private:
    bool init() override;
    /// Builds one row a frame, so that a long list opens at once.
    void update(float seconds) override;

    std::vector<Widget*> tabs_;
    ScrollView* list_ = nullptr;
    std::vector<Task> tasks_;
    std::size_t rowsBuilt_ = 0;
};
