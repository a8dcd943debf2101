// Calls a 32-bit function with arguments pushed right to left and measures
// how many bytes of them the callee removed from the stack (a stdcall
// function removes all of them, a cdecl one none).
#pragma once

#include <cstdint>

#if !defined(__i386__)
#error "StdcallProbe is for the 32-bit build only"
#endif

extern "C" {
// Pushes args[count - 1] ... args[0] (so args[0] lies next to the return
// address), calls fn and returns ESP after the call minus ESP before the
// pushes, plus 4 * count: the number of argument bytes the callee removed.
// The stack is aligned to 16 bytes at the call and restored afterwards
// whatever the callee removed.
std::int32_t ZvCallAndMeasure(const void* fn, const std::uint32_t* args, std::uint32_t count);
}
