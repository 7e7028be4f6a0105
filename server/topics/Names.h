// Players' names and head pictures.
#pragma once

namespace server {

struct Call;

void renamePlayer(Call& call);
void suggestName(Call& call);

}  // namespace server
