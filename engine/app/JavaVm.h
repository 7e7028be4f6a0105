// The way to the static methods of the application's Java part. Where there is none, the host registers stand-ins.
#pragma once

#include <functional>
#include <string_view>

namespace engine::java {

using StaticMethod = std::function<void(int argument)>;

/// An empty method takes the registration back.
void registerStaticMethod(std::string_view className, std::string_view name, std::string_view signature,
                          StaticMethod method);

/// Empty when the Java part has no such method.
StaticMethod findStaticMethod(std::string_view className, std::string_view name, std::string_view signature);

}  // namespace engine::java
