#include "FreedMemory.h"

#include "vcl/win32/Win32Api.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

constexpr std::size_t kPage = 4096;
constexpr std::size_t kRegion = std::size_t(16) << 30; // address space only, committed as used
constexpr std::size_t kHeader = 16; // keeps the object 16-byte aligned after the block's size

std::atomic<int> guards{0};
std::atomic<long> live{0};
std::atomic_flag busy = ATOMIC_FLAG_INIT;
char *region = nullptr;
std::size_t used = 0;

struct Lock {
    Lock() {
        while (busy.test_and_set(std::memory_order_acquire)) { }
    }
    ~Lock() { busy.clear(std::memory_order_release); }
};

// Pages of their own for one object, with an untouched page after them; nullptr when the region
// is used up.
void *GuardedAllocate(std::size_t size) {
    const Lock lock;
    if (region == nullptr) {
        region = static_cast<char *>(VirtualAlloc(nullptr, kRegion, MEM_RESERVE, PAGE_NOACCESS));
        if (region == nullptr) {
            return nullptr;
        }
    }
    const std::size_t pages = (kHeader + size + kPage - 1) / kPage;
    if (used + (pages + 1) * kPage > kRegion) {
        return nullptr;
    }
    char *block = region + used;
    if (VirtualAlloc(block, pages * kPage, MEM_COMMIT, PAGE_READWRITE) == nullptr) {
        return nullptr;
    }
    used += (pages + 1) * kPage;
    *reinterpret_cast<std::size_t *>(block) = pages;
    return block + kHeader;
}

void GuardedFree(void *object) {
    char *block = static_cast<char *>(object) - kHeader;
    const std::size_t pages = *reinterpret_cast<std::size_t *>(block);
    VirtualFree(block, pages * kPage, MEM_DECOMMIT);
}

LONG CALLBACK ReportFault(EXCEPTION_POINTERS *exception) {
    const EXCEPTION_RECORD &record = *exception->ExceptionRecord;
    if (record.ExceptionCode == EXCEPTION_ACCESS_VIOLATION && record.NumberParameters >= 2
        && FreedMemoryGuard::Guarded(
            reinterpret_cast<const void *>(record.ExceptionInformation[1]))) {
        std::fprintf(stderr, "FAILED: freed memory at %p was touched from %p\n",
            reinterpret_cast<void *>(record.ExceptionInformation[1]), record.ExceptionAddress);
        std::fflush(stderr);
        TerminateProcess(GetCurrentProcess(), 3);
    }
    return EXCEPTION_CONTINUE_SEARCH;
}

} // namespace

FreedMemoryGuard::FreedMemoryGuard() {
    ++guards;
}

FreedMemoryGuard::~FreedMemoryGuard() {
    --guards;
}

void FreedMemoryGuard::InstallFaultReport() {
    AddVectoredExceptionHandler(1, ReportFault);
}

long LiveAllocations() {
    return live.load();
}

bool FreedMemoryGuard::Guarded(const void *address) {
    const auto *at = static_cast<const char *>(address);
    return region != nullptr && at >= region && at < region + kRegion;
}

void *operator new(std::size_t size) {
    void *object = nullptr;
    if (guards.load(std::memory_order_relaxed) > 0) {
        object = GuardedAllocate(size);
    }
    if (object == nullptr) {
        object = std::malloc(size != 0 ? size : 1);
    }
    if (object == nullptr) {
        throw std::bad_alloc();
    }
    ++live;
    return object;
}

void *operator new[](std::size_t size) {
    return operator new(size);
}

void operator delete(void *object) noexcept {
    if (object == nullptr) {
        return;
    }
    --live;
    if (FreedMemoryGuard::Guarded(object)) {
        GuardedFree(object);
    } else {
        std::free(object);
    }
}

void operator delete[](void *object) noexcept {
    operator delete(object);
}

void operator delete(void *object, std::size_t) noexcept {
    operator delete(object);
}

void operator delete[](void *object, std::size_t) noexcept {
    operator delete(object);
}
