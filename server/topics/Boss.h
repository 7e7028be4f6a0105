// The world boss: its state, the fights that the server grants, and the boxes that they earn.
#pragma once

namespace server {

struct Call;

void showBoss(Call& call);
void startBossFight(Call& call);
void saveBossResult(Call& call);
void openBossBox(Call& call);

}  // namespace server
