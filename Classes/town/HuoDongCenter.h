// The events (活动) centre.
#pragma once

#include <map>
#include <string>

#include "framework/CScene.h"

struct HuoDong_Set;

/// The events that have a part of their own.
namespace eventpage {
inline constexpr char Notice[] = "游戏公告";
inline constexpr char DailyClaims[] = "每日领取";
inline constexpr char DailyActivity[] = "每日活动";
}  // namespace eventpage

/// An overlay that lists the events and shows the page of one.
class HuoDongCenter : public CLayer {
public:
    /// Builds the page of that event afresh. A name that is no event's is ignored.
    void initType(const std::string& name);

private:
    struct Entry {
        const HuoDong_Set* event = nullptr;
        Widget* button = nullptr;
    };

    bool init() override;
    void listEvents(ScrollView* list);
    void markEntry(const std::string& name);
    /// Fills the page of the daily claims (每日领取).
    static void initMRLQ(Node* page);

    Node* pageHolder_ = nullptr;
    std::map<std::string, Entry> entries_;
};
