/*
 * Replaces the program's global operator new and delete so that a test can make allocations fail
 * on demand. The new operators go through Allocate, which throws while a FailingAllocations object
 * has the shared flag set; the delete operators ignore the flag, so memory can be released
 * meanwhile.
 */
#include "ModulesAllocationFailure.h"

#include <cstdlib>
#include <new>

namespace {
// Tests run one per process on one thread, so a plain flag is enough.
bool allocationsFail = false;

void* Allocate(std::size_t size) {
    if (allocationsFail) {
        throw std::bad_alloc();
    }
    // malloc may return null for 0 bytes, but operator new must return a valid pointer, so one
    // byte is requested.
    void* memory = std::malloc(size != 0 ? size : 1);
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    return memory;
}
}  // namespace

namespace lmwtest {
FailingAllocations::FailingAllocations() {
    allocationsFail = true;
}
// Clears the flag outright, so guards must not be nested: the inner one would end the outer one's
// effect.
FailingAllocations::~FailingAllocations() {
    allocationsFail = false;
}
}  // namespace lmwtest

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
// This form must report failure as null, so the exception from Allocate is caught here.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return Allocate(size);
    } catch (...) {
        return nullptr;
    }
}
// Pairs with the malloc in Allocate, as do the other forms below.
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
