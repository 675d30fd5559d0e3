// The library's exports. Each checks its arguments and the handle, then calls one
// operation of the instance; no exception crosses this boundary.
#include <new>

#include "api/Boundary.h"
#include "core/CLMWrapper.h"
#include "lmw.h"

extern "C" {

int LMWInitialize(int mode, LMWInitParam* param, LMWHANDLE* handleOut) {
    if (param == nullptr || handleOut == nullptr) {
        return LMW_E_INVALIDARG;
    }
    *handleOut = nullptr;
    std::unique_ptr<CLMWrapper> instance;
    try {
        instance = std::make_unique<CLMWrapper>();
    } catch (const std::bad_alloc&) {
        return LMW_E_OUTOFMEMORY;
    } catch (...) {
        return LMW_E_FAIL;
    }
    int result = LMW_E_INVALIDMODE;
    try {
        if (mode == LMW_MODE_DRIVER) {
            result = instance->InitializeMode1(param);
        } else if (mode == LMW_MODE_PRINTER) {
            result = instance->InitializeMode2(param);
        }
    } catch (...) {
        result = LMW_E_FAIL;
    }
    // Whatever a failed set-up created and loaded goes with the instance.
    if (instance->Initialized == 1) {
        if (!lmw::RegisterInstance(instance.get())) {
            return LMW_E_OUTOFMEMORY;
        }
        *handleOut = instance.release();
    }
    return result;
}

int LMWUnInitialize(LMWHANDLE handle) {
    return lmw::AtBoundary(handle, true, [](CLMWrapper& instance) {
        // Of two releases of one handle only the one that takes it off the list deletes.
        if (!lmw::UnregisterInstance(&instance)) {
            return LMW_E_INVALIDHANDLE;
        }
        delete &instance;
        return LMW_OK;
    });
}

int LMWGetLibraryPath(LMWHANDLE handle, LPCWSTR section, LPCWSTR key, LPWSTR buffer, DWORD* size) {
    return lmw::AtBoundary(handle, section != nullptr && key != nullptr && size != nullptr,
                           [&](CLMWrapper& instance) {
                               return instance.GetLibraryPath(section, key, buffer, size);
                           });
}

int LMWGetLibraryPath2(LMWHANDLE handle, LPCWSTR section, LPCWSTR key, LPWSTR buffer, DWORD* size) {
    return lmw::AtBoundary(handle, section != nullptr && key != nullptr && size != nullptr,
                           [&](CLMWrapper& instance) {
                               return instance.GetLibraryPath2(section, key, buffer, size);
                           });
}

}  // extern "C"
