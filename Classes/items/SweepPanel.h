// The panel that lists what a sweep (saodang) has yielded, for the campaign and the tower.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "data/GiveInfo.h"
#include "framework/Ui.h"

/// A screen adds one over its layout. It is hidden until a sweep, and covers the screen until it is closed.
class SweepPanel : public Node {
public:
    struct Line {
        std::string caption;
        GiveInfo reward;
        int tag = 0;  ///< Handed to `onReveal`.
    };

    static constexpr float StepSeconds = 0.2f;

    /// Another layout must name its widgets as the usual one does.
    explicit SweepPanel(std::string layout = "FuBen/SweepPanel.csb", float stepSeconds = StepSeconds)
        : layoutFile_(std::move(layout)), stepSeconds_(stepSeconds) {}

    /// Grants everything at once, so that a sweep that was paid for cannot be lost: call it in the SaveBatch of the
    /// payment. The lines then appear one by one, each with a call of `onReveal`, and after them the close button.
    void grantAndReveal(const std::vector<Line>& lines, const std::function<void(int tag)>& onReveal = {});

    void setOnClose(std::function<void()> onClose) { onClose_ = std::move(onClose); }

private:
    bool init() override;
    void append(const NodePtr& row);

    std::string layoutFile_;
    float stepSeconds_;
    Node* panel_ = nullptr;
    Node* closeButton_ = nullptr;
    ListView* list_ = nullptr;
    std::function<void()> onClose_;
};
