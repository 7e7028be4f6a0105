// libFuzzer's entry points: `tenzari-fuzz TARGET CORPUS_FOLDER [libFuzzer's options]`.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/base/Files.h"
#include "tests/fuzz/FuzzTargets.h"

namespace {

/// Never freed: libFuzzer leaves through `exit`, when the game's own statics may be gone already.
FuzzTarget* target = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* count, char*** arguments) {
    if (*count >= 3) target = makeFuzzTarget((*arguments)[1]).release();
    if (!target) {
        std::fputs("Usage: tenzari-fuzz TARGET CORPUS_FOLDER [options]\nTargets:", stderr);
        for (const char* name : FuzzTargetNames) std::fprintf(stderr, " %s", name);
        std::fputs("\n", stderr);
        std::exit(2);
    }
    const std::filesystem::path corpus = (*arguments)[2];
    int number = 0;
    if (std::filesystem::is_directory(corpus) || !std::filesystem::exists(corpus)) {
        for (const std::string& seed : target->seeds()) engine::files::write(corpus / std::to_string(++number), seed);
    }
    // libFuzzer is not to see the target's name.
    (*arguments)[1] = (*arguments)[0];
    ++*arguments;
    --*count;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    target->consume({reinterpret_cast<const char*>(data), size});
    return 0;
}
