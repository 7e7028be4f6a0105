// Uploaded saves, and the codes that bring one back.
#pragma once

namespace server {

struct Call;

void keepSave(Call& call);
void issueSaveCode(Call& call);
void checkDeviceLock(Call& call);
void readSave(Call& call);
void confirmRestore(Call& call);

}  // namespace server
