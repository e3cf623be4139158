// The bytes the process's heap holds for live allocations, measured in-process: from the
// address sanitizer's allocator when the build has one (its quarantine and shadow make the
// resident size say little), from the C library's allocator otherwise.
#pragma once
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define MIRTH_HEAP_FROM_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MIRTH_HEAP_FROM_ASAN 1
#endif
#endif

#ifdef MIRTH_HEAP_FROM_ASAN
// From the sanitizer's runtime (GCC ships no header for it).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

inline size_t HeapInUse()
{
#ifdef MIRTH_HEAP_FROM_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}
