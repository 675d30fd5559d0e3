// The library's int result codes and the ways exceptions and HRESULTs become them.
#pragma once

#include <windows.h>

#include <new>

#include "lmw.h"

namespace lmw {

// HRESULT to result code: out of memory -3, any other failure -1, any success 1.
inline int ToResultCode(HRESULT hr) {
    if (hr == E_OUTOFMEMORY) {
        return LMW_E_OUTOFMEMORY;
    }
    return FAILED(hr) ? LMW_E_FAIL : LMW_OK;
}

// Runs an operation body so that no exception leaves it: out of memory gives -3 and any
// other exception `otherResult` (-2 unless the operation says otherwise).
template <typename Body>
int GuardedResult(Body&& body, int otherResult = LMW_E_EXCEPTION) {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return LMW_E_OUTOFMEMORY;
    } catch (...) {
        return otherResult;
    }
}

// Runs a body whose every exception, out of memory included, gives `anyException`.
template <typename Body>
int CatchAllResult(Body&& body, int anyException) {
    try {
        return body();
    } catch (...) {
        return anyException;
    }
}

// The HRESULT counterpart for the wrapped classes.
template <typename Body>
HRESULT GuardedHResult(Body&& body, HRESULT outOfMemoryResult = E_OUTOFMEMORY) {
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return outOfMemoryResult;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

}  // namespace lmw
