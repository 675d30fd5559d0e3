// An interface pointer that holds one reference and releases it on scope exit.
#pragma once

#include <windows.h>
#include <unknwn.h>

namespace lmw {

template <typename Interface>
class ComPtr {
public:
    ComPtr() = default;
    ~ComPtr() { reset(); }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;

    void reset() {
        if (pointer_ != nullptr) {
            Interface* released = pointer_;
            pointer_ = nullptr;
            released->Release();
        }
    }
    Interface* get() const { return pointer_; }
    Interface* operator->() const { return pointer_; }
    explicit operator bool() const { return pointer_ != nullptr; }

    // For the calls that hand out a new reference through a pointer.
    Interface** receive() {
        reset();
        return &pointer_;
    }
    void** receiveVoid() { return reinterpret_cast<void**>(receive()); }

private:
    Interface* pointer_ = nullptr;
};

}  // namespace lmw
