// The two-way bridge to the application's Java part.
#pragma once

namespace JavaJni {

/// The only action code: the player has confirmed quitting.
inline constexpr int Quit = 88;

/// Hands an action code to the Java part.
void doJavaAction(int code);

/// Takes an action code from the Java part, on any thread.
void doCAction(int code);

}  // namespace JavaJni
