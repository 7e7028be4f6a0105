// The request that gives the player's account its name and head picture on the server.
#pragma once

#include <string_view>

#include "framework/HttpNode.h"

/// The reply's "userName" is the name as the server keeps it.
ServerRequest nameRequest(std::string_view name, int icon);
