#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"

namespace fuzz {

// The fuzzer's input as text, byte for byte (it may hold NULs and broken UTF-8).
inline std::string Text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// A property every input must keep. A broken one stops the run the way a crash does, so
// libFuzzer saves the input that broke it.
inline void Check(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz: broken: %s\n", what);
    std::abort();
}

// The readers log what they reject; a fuzzer feeds them millions of broken inputs.
inline void Quiet() { engine::Log::SetLevel(engine::LogLevel::Off); }

} // namespace fuzz
