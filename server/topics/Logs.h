// The logs that games upload, kept for whoever runs the server.
#pragma once

namespace server {

struct Call;

void keepLog(Call& call);

}  // namespace server
