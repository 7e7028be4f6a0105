// The native method `doCAction` of the Java class qox.tool.JavaJNI, under the name that Java looks it up by.
#pragma once

#include <cstdint>

/// The JNI environment and the class are not used, so no header of the Java platform is needed.
extern "C" [[gnu::visibility("default")]] void Java_qox_tool_JavaJNI_doCAction(void* environment, void* javaClass,
                                                                               std::int32_t code);
