/*
 * Passes the action code from Java on to JavaJni unchanged.
 */
#include "jni/NativeEntry.h"

#include "framework/JavaJni.h"

void Java_qox_tool_JavaJNI_doCAction(void* /*environment*/, void* /*javaClass*/, std::int32_t code) {
    JavaJni::doCAction(code);
}
