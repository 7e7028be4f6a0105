// The saved game as a whole: backing it up on the server, bringing it back by a save code, and wiping it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "framework/StoredKey.h"

/// The code of this device's last manual upload. While it is pending, the game cannot be started here.
inline const StoredKey<std::string> BackCode{"backCode"};
/// What the server said of that code: the code itself, and how the lock ends.
inline const StoredKey<std::string> BackCodeMessage{"backCodeMsg"};

/// Whether a text has the form of a save code: four or more ASCII letters and digits.
bool isOk(std::string_view code);

/// The requests hang on the running scene. Those of a save code close its popup, the save-code dialog, when they
/// succeed.
class UpdateKey {
public:
    /// Uploads silently, and calls `done` once however that ends. Without an account it sends nothing.
    static void autoUpLoad(std::function<void()> done = {});
    /// Uploads in return for a save code, which is shown and stored.
    static void upload();
    /// Replaces the save with the one that the server keeps under a code.
    static void download(const std::string& code);
    /// Wipes everything but what describes the installation.
    static void removeAll();
};
