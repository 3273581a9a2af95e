// Debian's clang runtime for wasm32-wasi is built with the stack protector:
// its 128-bit remainder routines (__modti3, __umodti3) check a guard that
// wasi-libc does not define. Here is that guard, and the failure it calls,
// which stops the module as any other fault in it does.

#include <cstdint>

extern "C" {

// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): the runtime's own name
std::uintptr_t __stack_chk_guard = 0x5eed'b0c5;

[[noreturn]] void __stack_chk_fail() {
    __builtin_trap();
}
}
