#include "framework/JavaJni.h"

#include "engine/app/JavaVm.h"
#include "engine/base/Log.h"
#include "engine/base/MainThread.h"
#include "engine/scene/Director.h"

void JavaJni::doJavaAction(int code) {
    constexpr char Method[] = "doJavaAction";
    const engine::java::StaticMethod method = engine::java::findStaticMethod("qox/tool/JavaJNI", Method, "(I)V");
    if (!method) return engine::logWarning("jni->%s/callJni:此函数不存在", Method);
    engine::logDebug("jni->%s/callJni:此函数存在", Method);
    method(code);
    engine::logDebug("jni-java函数执行完毕");
}

void JavaJni::doCAction(int code) {
    // The main thread may be in the middle of a frame, so it is left to end the game itself.
    if (code == Quit) engine::postToMainThread([] { engine::Director::get().end(); });
}
