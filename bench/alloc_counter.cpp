// The allocation counter: malloc and friends are replaced by versions that
// count and hand over to glibc's own allocator (its __libc_* entry points,
// which glibc exports for exactly this kind of wrapper); operator new is
// replaced too, so an allocation made by the C++ library is counted once.
// Under AddressSanitizer the sanitizer owns malloc, so nothing is replaced
// and the count stays 0.
#include "bench/alloc_counter.h"

#include <atomic>
#include <cstddef>
#include <new>

namespace {
std::atomic<uint64_t> allocations{0};
}  // namespace

uint64_t alloc_count() { return allocations.load(std::memory_order_relaxed); }

#if !defined(__SANITIZE_ADDRESS__)

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* p);
// Declared by <malloc.h>, which the replacements below must not include.
void* memalign(size_t alignment, size_t size);

// Each of these counts one allocation and lets glibc do the work.
void* malloc(size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_calloc(count, size);
}

void* realloc(void* p, size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_realloc(p, size);
}

void* memalign(size_t alignment, size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_memalign(alignment, size);
}

void* aligned_alloc(size_t alignment, size_t size) { return memalign(alignment, size); }

int posix_memalign(void** out, size_t alignment, size_t size) {
  void* p = memalign(alignment, size);
  if (!p) return 12;  // ENOMEM
  *out = p;
  return 0;
}

void* valloc(size_t size) { return memalign(4096, size); }

void free(void* p) { __libc_free(p); }
}  // extern "C"

// operator new goes straight to glibc so that one new is one allocation.
void* operator new(size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  void* p = __libc_malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  return p;
}

void* operator new[](size_t size) { return operator new(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(size ? size : 1);
}
void* operator new[](size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { __libc_free(p); }
void operator delete[](void* p) noexcept { __libc_free(p); }
void operator delete(void* p, size_t) noexcept { __libc_free(p); }
void operator delete[](void* p, size_t) noexcept { __libc_free(p); }

#endif
