// Plays the real game without a window: in a fresh folder, with seeded dice, a stepped clock and the real server.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/Navigation.h"
#include "tests/support/Screen.h"
#include "tests/support/TemporaryFolder.h"
#include "tests/support/TestServer.h"

namespace desktop {
class Host;
}
namespace engine {
class Window;
}

/// Whatever cannot be done (a widget that is missing or covered, a wait that runs out) throws std::runtime_error, with
/// the texts on the screen in its message. A reply from the server always arrives in the frame after its request.
class GameDriver {
public:
    /// Noon of Tuesday 2027-03-09 in China, whose time zone the driver sets.
    static constexpr std::int64_t StartTime = 1'804'564'800;

    GameDriver();
    /// Plays in a data folder of the desktop game's own instead, which it keeps: `./play --data-dir` goes on from there
    /// with the same account, since the server keeps its database and salt in that folder too. The calendar starts
    /// from the machine's clock.
    explicit GameDriver(const std::filesystem::path& dataDir);
    ~GameDriver();

    // Starting and stopping.

    /// Starts the program on a device (a data folder of that name, unless the driver plays in a folder of its own)
    /// without running a frame. Quits it first if need be.
    void launch(std::string_view device = "phone");
    /// Launches, and waits until the login screen has heard whatever the server has to say.
    void launchToLogin(std::string_view device = "phone");
    /// Launches and goes as far as the main city, with the tutorial out of the way, as it stays in later launches. On a
    /// device that has played before, this is a restart.
    void enterGame(std::string_view device = "phone");
    void quit();
    /// Asks for a screen as a button would, and waits until it stands.
    void open(std::string_view sceneName);
    /// Replaces a table with these rows (the inside of the JSON array) on this device, and reloads the game's data.
    void useTable(std::string_view name, std::string_view rows);

    TestServer& server() { return *server_; }
    std::filesystem::path dataDir() const { return home_.empty() ? folder_.path() / device_ : home_; }

    // Time.

    void step(int frames = 1);
    void wait(float seconds);
    /// Long enough for a screen to switch, a popup to open or close, and the click guard to open again.
    void settle();
    void waitUntil(const std::function<bool()>& condition, float seconds = 5, std::string_view what = "a condition");
    void waitForText(std::string_view text, float seconds = 5);
    void waitForScene(std::string_view sceneName, float seconds = 5);

    /// The calendar of the device and of the server. It also runs on with the frames.
    std::int64_t now() const { return clock_; }
    /// Jumps the calendar. The game learns of it at its next clock request: on the next full screen, or within 15 s.
    void setClock(std::int64_t unixSeconds) { clock_ = unixSeconds; }
    void passDays(int days) { clock_ += std::int64_t{days} * 86400; }

    // The finger. Taps go through hit testing: they wait for their target to be within reach, scroll lists to it if
    // need be, and settle afterwards. Of several matches, the first within reach in the topmost layer is taken.

    void tap(std::string_view path);
    void tap(Node* node);
    /// Taps what has exactly this caption.
    void tapText(std::string_view caption);
    /// Taps `path` in the row or card that shows the caption.
    void tapBeside(std::string_view caption, std::string_view path);
    /// Taps a point, whatever lies there, and does not settle.
    void tapAt(Vec2 point);
    /// The back key, Escape on the desktop, and settles.
    void pressBack();
    /// Puts the finger down and keeps it there until `release`.
    void hold(std::string_view path, float seconds = 0.6f);
    void hold(Node* node, float seconds = 0.6f);
    void release();
    /// Drags from the middle of a node, or from a point, and rests before lifting, so that no list is flung.
    void drag(std::string_view path, Vec2 offset);
    void drag(Vec2 from, Vec2 offset);
    /// Taps a text field, erases it, types and presses return.
    void type(std::string_view path, std::string_view text);

    // The eye.

    /// The shown node at the path; of several, the first in the topmost popup or overlay.
    template <typename T = Node>
    T* find(std::string_view path) {
        T* node = dynamic_cast<T*>(findNode(path));
        if (!node) giveUpOnClass(path);
        return node;
    }
    bool isShown(std::string_view path) const { return !screen::findAll(path).empty(); }
    std::string textOf(std::string_view path) { return screen::captionOf(*find(path)); }
    /// Whether any text on the screen contains this one.
    bool shows(std::string_view text) const { return screen::allText().find(text) != std::string::npos; }
    /// Writes build/screens/<name>.png, and fails unless the window's picture, drawn by what changed since its last
    /// one, is the same as the canvas drawn whole. Under the sanitizers it only runs the drawing code.
    void screenshot(std::string_view name);

    /// Every line logged so far, and every sound started.
    const std::vector<std::string>& logLines() const { return logLines_; }
    const std::vector<std::string>& sounds() const { return sounds_; }
    /// Frees both lists and the server's record of requests, for those who measure memory.
    void forgetHistory() {
        logLines_ = std::vector<std::string>();
        sounds_ = std::vector<std::string>();
        server_->forgetRequests();
    }
    /// The resource faults since the last call. A GameTest fails on those that it has not taken.
    std::vector<std::string> takeResourceFaults() { return std::exchange(faults_, {}); }

private:
    [[noreturn]] void giveUp(const std::string& reason) const;
    [[noreturn]] void giveUpOnClass(std::string_view path) const;
    Node* findNode(std::string_view path);
    Node* reach(const std::function<std::vector<Node*>()>& candidates, std::string_view what);
    void tapReached(const std::function<std::vector<Node*>()>& candidates, std::string_view what);
    void press(Vec2 point);
    void drawUnseen();

    TemporaryFolder folder_;
    std::filesystem::path home_;
    std::atomic<std::int64_t> clock_ = StartTime;
    int framesIntoSecond_ = 0;
    std::vector<std::string> logLines_;
    std::vector<std::string> faults_;
    std::vector<std::string> sounds_;
    std::unique_ptr<TestServer> server_;
    std::string device_;
    std::unique_ptr<desktop::Host> host_;
    std::unique_ptr<engine::Window> window_;
    bool skipsTutorial_ = false;
    Vec2 finger_;
};
