/*
 * Keeps callables in one table under Java class, method and signature, for lookup by the same
 * three strings.
 */
#include "engine/app/JavaVm.h"

#include <map>
#include <string>

namespace engine::java {
namespace {

std::map<std::string, StaticMethod> methods;

std::string fullName(std::string_view className, std::string_view name, std::string_view signature) {
    // "a/B", "run" and "()V" give "a/B.run()V"; the signature keeps overloads apart.
    return std::string(className).append(".").append(name).append(signature);
}

}  // namespace

void registerStaticMethod(std::string_view className, std::string_view name, std::string_view signature,
                          StaticMethod method) {
    // Registering the same name again replaces the method.
    methods[fullName(className, name, signature)] = std::move(method);
}

StaticMethod findStaticMethod(std::string_view className, std::string_view name, std::string_view signature) {
    const auto found = methods.find(fullName(className, name, signature));
    // An unregistered name gives an empty method.
    return found == methods.end() ? nullptr : found->second;
}

}  // namespace engine::java
