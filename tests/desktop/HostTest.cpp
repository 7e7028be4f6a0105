// The command line, the data folder, the embedded server, and the way out through the Java part.
#include <thread>

#include "data/CTimeTool.h"
#include "desktop/Host.h"
#include "desktop/Options.h"
#include "engine/app/JavaVm.h"
#include "engine/base/Files.h"
#include "engine/net/HttpClient.h"
#include "engine/store/SettingsStore.h"
#include "framework/HttpNode.h"
#include "framework/JavaJni.h"
#include "framework/LocalLog.h"
#include "jni/NativeEntry.h"
#include "tests/support/GameTest.h"

namespace {

using desktop::parseOptions;
using testing::HasSubstr;

TEST(OptionsTest, NamesTheFolderAndTheServer) {
    ::setenv("HOME", "/home/liu", 1);
    ::setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
    // A relative XDG_DATA_HOME does not count, so the folder falls back to the one under HOME.
    EXPECT_EQ(parseOptions({}).dataDir, "/home/liu/.local/share/tenzari");
    ::setenv("XDG_DATA_HOME", "/data", 1);
    EXPECT_EQ(parseOptions({}).dataDir, "/data/tenzari");

    // Both addresses lose their closing slash, while a relative data folder is kept as it was
    // typed.
    const desktop::Options options =
        parseOptions({"--server", "http://host:8000/", "--data-dir", "here", "--updates", "https://cdn/"});
    EXPECT_EQ(options.serverUrl, "http://host:8000");
    EXPECT_EQ(options.downloadUrl, "https://cdn");
    EXPECT_EQ(options.dataDir, "here");

    // In turn: an option without its value, a server address without a scheme, and an unknown
    // option.
    for (const auto& wrong : std::vector<std::vector<std::string>>{{"--data-dir"}, {"--server", "host"}, {"-x"}}) {
        EXPECT_THROW(parseOptions(wrong), std::invalid_argument) << wrong.front();
    }
}

TEST(EmbeddedServerTest, AnswersAtTheAddressThatTheGameReads) {
    ::unsetenv("TENZARI_SIGN_SALT");
    const TemporaryFolder folder;
    // Declared after the folder, so it is destroyed before the folder that holds its data.
    const desktop::Host host({folder / "nothing", folder / "data"});
    engine::Director& director = engine::Director::get();
    director.replaceScene(create<Scene>());
    int second = 0;
    sendRequest(*runningScene(), ServerRequest("getCurrentTimeAction"),
                [&](const ServerReply& reply) { second = reply.data["currentSecond"].asInt(); });
    while (!director.http().isIdle()) std::this_thread::yield();
    // The client is idle by now, so this one step is enough for the reply to have reached the
    // callback.
    director.step();
    // Had no reply come, second would still be 0 and far outside the thirty seconds allowed.
    EXPECT_NEAR(second, std::time(nullptr), 30);
}

using HostTest = ColdStartTest;

TEST_F(HostTest, ASecondGameOnTheSameFolderIsRefused) {
    launch();
    // The running game holds the lock on its data folder, so a second lock on it must throw, even
    // within the same process.
    EXPECT_THAT([this] { desktop::FolderLock second(dataDir()); },
                testing::ThrowsMessage<std::runtime_error>(HasSubstr("already playing")));
    quit();
    // Quitting has given the lock up; this temporary one is released again at once.
    EXPECT_NO_THROW(desktop::FolderLock{dataDir()});
}

TEST_F(HostTest, DamageThatTheSaveHadBeforeTheStartIsToldInTheLocalLog) {
    launchToLogin();
    Director::get().store().setInt("元宝", 99'668);
    quit();
    for (const auto& entry : std::filesystem::directory_iterator(dataDir())) {
        if (entry.path().filename().string().starts_with("settings.journal.")) {
            // The damage goes after what the journal already holds, so the records before it can
            // still be read: the value set above must survive the next launch.
            engine::files::write(entry.path(), engine::files::read(entry.path().string()).value_or("") + "damage");
        }
    }
    // The save's game clock stands where the last run left it; the damage is found now.
    setClock(now() + 20 * 60);
    // Taken after the clock moved on twenty minutes and before the launch, so an entry stamped
    // with the last run's time would not match.
    const std::string found = CTimeTool::getTimeStrByFormat(static_cast<int>(now()), "%Y-%m-%d %H:%M:%S");
    launch();
    EXPECT_EQ(Director::get().store().getInt("元宝"), 99'668);
    EXPECT_THAT(LocalLog::getInstance()->getLogString(), HasSubstr(found + "【存档损坏】settings.journal."));
}

TEST_F(HostTest, DownloadedResourcesWinAndBothSpellingsOfAPathResolve) {
    launch();
    EXPECT_EQ(engine::files::find("res/showdesc.png"), engine::files::find("showdesc.png"));
    // The same file now also stands in the download folder, and from here on both spellings must
    // read that copy.
    engine::files::write(dataDir() / "download/res/showdesc.png", "new");
    EXPECT_EQ(engine::files::read("showdesc.png"), "new");
    EXPECT_EQ(engine::files::read("res/showdesc.png"), "new");
}

TEST_F(HostTest, OnlyTheQuitCodeEndsTheGameAndOnTheMainThread) {
    launch();
    // A code other than Quit: the game still runs after a full step.
    Java_qox_tool_JavaJNI_doCAction(nullptr, nullptr, 87);
    step();
    EXPECT_FALSE(Director::get().hasEnded());

    // The join proves that the call has finished, yet the game has not ended: the request waits
    // for the next step on the main thread.
    std::thread(JavaJni::doJavaAction, JavaJni::Quit).join();
    EXPECT_FALSE(Director::get().hasEnded());
    step();
    EXPECT_TRUE(Director::get().hasEnded());

    // An empty function in place of the registered one makes the Java method count as missing, so
    // the next call only logs that it does not exist.
    engine::java::registerStaticMethod("qox/tool/JavaJNI", "doJavaAction", "(I)V", {});
    JavaJni::doJavaAction(JavaJni::Quit);
    EXPECT_EQ(logLines().back(), "jni->doJavaAction/callJni:此函数不存在");
}

}  // namespace
