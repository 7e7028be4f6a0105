// Everything that reads bytes from outside, as targets for a fuzzer. docs/testing.md says how to run them.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class FuzzTarget {
public:
    virtual ~FuzzTarget() = default;

    /// Sound inputs for the fuzzer to start from.
    virtual std::vector<std::string> seeds() = 0;
    /// Returns whether the input was accepted. A broken promise throws std::logic_error; the sanitizers find the rest.
    virtual bool consume(std::string_view bytes) = 0;
};

inline constexpr const char* FuzzTargetNames[] = {"save", "record", "unit", "reward", "reply", "package", "request"};

/// Null for an unknown name.
std::unique_ptr<FuzzTarget> makeFuzzTarget(std::string_view name);
