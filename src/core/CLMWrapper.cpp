#include "core/CLMWrapper.h"

CLMWrapper::~CLMWrapper() {
    // The wrappers go first, in the order they were created; each frees what it loaded.
    AddOnModule.reset();
    TSAPI.reset();
    ModuleList.reset();
    UIModule.reset();
    DestroyLanguageKeyMap();
}

void CLMWrapper::DestroyLanguageKeyMap() {
    LanguageKeyMap.reset();
}
