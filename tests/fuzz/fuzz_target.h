// The entry every fuzz target defines, called by libFuzzer or by the replay
// driver of replay_main.cpp.
#pragma once
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
