// The allocator of the web page's module, in place of the C library's
// general-purpose one, which would be most of the module's size. Nothing the
// module allocates outlives the call that allocated it but the text it last
// answered, which the next call that answers in text lets go before its
// work, so a bump allocator over a fixed arena serves: when the last block
// still in use is freed, the arena is empty again. A request the arena
// cannot meet traps; memory is never handed out twice. A call that traps
// leaves its blocks counted (and the stack pointer where it was): the page
// then starts a new instance of the module.

#include <cstddef>

namespace {

// The largest call converts a 4097-unit entry to at most 12,291 bytes of UTF-8.
constexpr std::size_t arena_size = 64 * 1024;
// Every block starts with its size, which keeps blocks 16-byte aligned.
constexpr std::size_t header_size = 16;
alignas(16) unsigned char arena[arena_size];
std::size_t arena_used = 0;
std::size_t blocks_in_use = 0;

void* take(std::size_t size, std::size_t alignment) {
    if (alignment < header_size) {
        alignment = header_size;
    }
    const std::size_t start = (arena_used + header_size + alignment - 1) & ~(alignment - 1);
    if (start > arena_size || size > arena_size - start) {
        __builtin_trap();
    }
    __builtin_memcpy(arena + start - header_size, &size, sizeof size);
    arena_used = start + size;
    ++blocks_in_use;
    return arena + start;
}

}  // namespace

// The C library's allocation functions, as the C++ library calls them.
extern "C" {

void* malloc(std::size_t size) {
    return take(size, header_size);
}

void free(void* memory) {
    if (memory != nullptr && --blocks_in_use == 0) {
        arena_used = 0;
    }
}

void* calloc(std::size_t count, std::size_t size) {
    if (size != 0 && count > arena_size / size) {
        __builtin_trap();
    }
    return __builtin_memset(malloc(count * size), 0, count * size);
}

void* realloc(void* memory, std::size_t size) {
    void* moved = malloc(size);
    if (memory != nullptr) {
        std::size_t old_size = 0;
        __builtin_memcpy(&old_size, static_cast<unsigned char*>(memory) - header_size,
                         sizeof old_size);
        __builtin_memcpy(moved, memory, old_size < size ? old_size : size);
        free(memory);
    }
    return moved;
}

int posix_memalign(void** memory, std::size_t alignment, std::size_t size) {
    *memory = take(size, alignment);
    return 0;
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
    return take(size, alignment);
}

// Built with bulk memory, each of these is one instruction, in place of the
// C library's loops.
void* memcpy(void* destination, const void* source, std::size_t size) {
    __builtin_memcpy(destination, source, size);
    return destination;
}

void* memmove(void* destination, const void* source, std::size_t size) {
    __builtin_memmove(destination, source, size);
    return destination;
}

void* memset(void* destination, int value, std::size_t size) {
    __builtin_memset(destination, value, size);
    return destination;
}
}
