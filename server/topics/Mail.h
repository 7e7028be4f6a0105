// System mail and arena battle reports.
#pragma once

namespace server {

struct Call;
struct Player;

void sendWelcomeMail(const Call& call, int player);

/// Tells a player that their arena line-up was attacked. A defeat offers revenge, and a defence that held a reward.
void sendBattleReport(const Call& call, int defender, const Player& attacker, bool attackerWon);

void listMail(Call& call);
/// Claims a system mail or deletes a report. Only the first request for a mail succeeds.
void deleteMail(Call& call);

}  // namespace server
