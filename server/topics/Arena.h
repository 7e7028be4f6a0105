// The arena: fights against the line-ups that other players left behind, or against the computer's.
#pragma once

namespace server {

struct Call;

void findOpponent(Call& call);
void saveArenaResult(Call& call);

}  // namespace server
