// One piece of mail from the server: a notice, a gift or an arena battle report.
#pragma once

#include <string>
#include <vector>

class JsonValue;

struct Mail {
    /// The types of battle report: the player's team held, or it fell.
    static constexpr int RewardReport = 21;
    static constexpr int RevengeReport = 22;

    /// The mails of a JSON array; none for anything else.
    static std::vector<Mail> listFromJson(const JsonValue& list);

    /// A notice is addressed to nobody, and can only be read.
    bool isNotice() const { return userId == 0; }

    int id = 0;
    int type = 0;
    int userId = 0;
    int vsUserId = 0;  ///< The attacker of a battle report, and their head.
    int vsIconId = 0;
    std::string title;
    std::string content;
    std::string gives;
    std::string timeText;
    bool isClaimed = false;
};
