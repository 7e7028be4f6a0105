// The fixture of the engine's own tests: a director with an empty scene, over a resource folder that the test fills.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <utility>

#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Font.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Input.h"
#include "tests/support/TemporaryFolder.h"

namespace engine {

// GoogleTest finds this overload through the argument's namespace, so it has to stand in engine; a
// failed expectation then shows a point as (0, 10).
inline void PrintTo(Vec2 point, std::ostream* stream) {
    *stream << '(' << point.x << ", " << point.y << ')';
}

inline void PrintTo(Size size, std::ostream* stream) {
    *stream << size.width << " x " << size.height;
}

class StageTest : public testing::Test {
protected:
    static constexpr Size WindowSize{200, 100};

    // The folders come first because the theme is written and loaded through them, and the log
    // sink comes before the director so that a fault in the theme itself is already recorded.
    StageTest() {
        files::setFolders(folder / "res", folder / "data");
        write("theme.xml", R"(<theme font="/usr/share/fonts/truetype/lxgw-wenkai/LXGWWenKai-Bold.ttf">
                                <color name="ink" value="#102030"/>
                                <style name="body" fontSize="10" textColor="ink"/>
                                <style name="big" style="body" fontSize="20" at="1,1"/>
                                <piece id="label"><text style="body" _say="default">{say}!</text></piece>
                              </theme>)");
        setLogSink([this](LogLevel level, const std::string& line) {
            if (level == LogLevel::ResourceFault) faults.push_back(line);
        });
        director.emplace();
        director->setDesignSize(WindowSize);
        director->replaceScene(create<Scene>());
        loadTheme();
    }
    // The director goes while the sink still listens, so faults logged during its teardown count
    // too. The sink holds this and must be cleared before the fixture dies. The last line makes
    // any resource fault fail the test that caused it.
    ~StageTest() override {
        director.reset();
        setLogSink({});
        EXPECT_THAT(faults, testing::IsEmpty());
    }

    void write(const std::string& name, std::string_view content) { files::write(folder / "res" / name, content); }
    void writePicture(const std::string& name, const Bitmap& bitmap) { bitmap.savePng(folder / "res" / name); }

    Scene& scene() { return *director->getRunningScene(); }
    /// Adds a layout with this text to the scene.
    Node* show(std::string_view layout) {
        // The counter gives every call its own file, layout1.csb and then layout2.csb, so a second
        // layout doesn't overwrite the first.
        const std::string name = "layout" + std::to_string(++layoutCount_) + ".csb";
        write(name, layout);
        return scene().addChild(loadLayout(name));
    }
    // The result is null when the node found is not a T.
    template <typename T = Node>
    T* find(std::string_view name) {
        return dynamic_cast<T*>(scene().findByName(name));
    }

    void step(int frames = 1) {
        while (frames-- > 0) director->step();
    }
    Input& input() { return director->input(); }
    void tap(Vec2 point) {
        input().touchBegan(point);
        input().touchEnded(point);
    }

    /// A callback that notes the word in `events`.
    auto note(std::string word) {
        // The generic parameters let one callback serve as click listener, touch listener, timer
        // or action, whatever arguments it is called with.
        return [this, word = std::move(word)](auto&&...) { events.push_back(word); };
    }
    // Emptying the list lets the next expectation see just what happened since.
    std::vector<std::string> takeEvents() { return std::exchange(events, {}); }

    // Declared first, so it exists before the constructor body uses it and outlives the other
    // members.
    TemporaryFolder folder;
    std::optional<Director> director;
    std::vector<std::string> events;
    std::vector<std::string> faults;

private:
    int layoutCount_ = 0;
};

}  // namespace engine
