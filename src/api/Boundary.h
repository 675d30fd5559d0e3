// The rules every export applies before it reaches its operation.
#pragma once

#include "core/CLMWrapper.h"
#include "lmw.h"

namespace lmw {

// The instances that LMWInitialize handed out and that are not released yet. A handle is
// an instance only while it is listed, so a released handle, a copy of an instance and an
// object of the caller's own are all refused without their memory being read. Any value
// may be asked.
bool IsInstanceHandle(const void* handle);
// False when the list cannot grow; the instance must then not be handed out.
bool RegisterInstance(const CLMWrapper* instance);
// True for exactly one of several racing calls with the same listed handle: the one that
// may delete it.
bool UnregisterInstance(const void* handle);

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
