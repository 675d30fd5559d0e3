// The rules every export applies before it reaches its operation.
#pragma once

#include "core/CLMWrapper.h"
#include "lmw.h"

namespace lmw {

// True only for a pointer to an object whose dynamic type is exactly CLMWrapper. Any
// readable pointer may be asked: the memory the type query would follow is checked first.
bool IsInstanceHandle(const void* handle);

// Null handle or missing argument -4, a handle that is not an instance -5, otherwise the
// operation's result; an exception escaping the operation gives -1.
template <typename Operation>
int AtBoundary(LMWHANDLE handle, bool argumentsPresent, Operation&& operation) {
    if (handle == nullptr || !argumentsPresent) {
        return LMW_E_INVALIDARG;
    }
    if (!IsInstanceHandle(handle)) {
        return LMW_E_INVALIDHANDLE;
    }
    try {
        return operation(*static_cast<CLMWrapper*>(handle));
    } catch (...) {
        return LMW_E_FAIL;
    }
}

}  // namespace lmw
