// The month's daily sign-ins. The server counts them, and the game hands out their rewards.
#pragma once

namespace server {

struct Call;

void showSignIns(Call& call);
void signInToday(Call& call);
void makeUpSignIn(Call& call);

}  // namespace server
