// Counts the heap allocations of the whole process, C and C++ alike, so the
// core benchmark can show how many a keystroke costs. Linking alloc_counter.cpp
// replaces malloc and the global operator new for the program it is part of.
#pragma once
#include <cstdint>

// Allocations (malloc, calloc, realloc, aligned forms, operator new) made
// since the program started.
uint64_t alloc_count();
