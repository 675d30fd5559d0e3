#include "ModulesComCalls.h"

#include <objbase.h>
#include <oleauto.h>

#include <cstring>
#include <stdexcept>

#include "support/ImportSlots.h"

namespace lmwtest {

namespace {

using CoInitializeFunction = HRESULT(WINAPI*)(LPVOID);
using CoUninitializeFunction = void(WINAPI*)();
using CoCreateInstanceFunction = HRESULT(WINAPI*)(REFCLSID, LPUNKNOWN, DWORD, REFIID, LPVOID*);
using SysAllocStringFunction = BSTR(WINAPI*)(const OLECHAR*);

std::string events;
std::vector<HRESULT> initializeResults;
bool createInstanceFails = false;
HRESULT createInstanceResult = S_OK;
bool stringAllocationFails = false;
IUnknown* createdObject = nullptr;

CoInitializeFunction realCoInitialize = nullptr;
CoUninitializeFunction realCoUninitialize = nullptr;
CoCreateInstanceFunction realCoCreateInstance = nullptr;
SysAllocStringFunction realSysAllocString = nullptr;

HRESULT WINAPI LoggedCoInitialize(LPVOID reserved) {
    const HRESULT result = realCoInitialize(reserved);
    events += 'I';
    initializeResults.push_back(result);
    return result;
}

void WINAPI LoggedCoUninitialize() {
    events += 'U';
    realCoUninitialize();
}

HRESULT WINAPI SteeredCoCreateInstance(REFCLSID classId, LPUNKNOWN outer, DWORD context,
                                       REFIID interfaceId, LPVOID* object) {
    if (createInstanceFails) {
        *object = nullptr;
        return createInstanceResult;
    }
    if (createdObject != nullptr) {
        return createdObject->QueryInterface(interfaceId, object);
    }
    return realCoCreateInstance(classId, outer, context, interfaceId, object);
}

BSTR WINAPI SteeredSysAllocString(const OLECHAR* text) {
    return stringAllocationFails ? nullptr : realSysAllocString(text);
}

template <typename Function>
void Swap(const char* module, const char* function, Function replacement, Function* original) {
    void** slot = ImportSlot(GetModuleHandleW(nullptr), module, function);
    if (slot == nullptr) {
        throw std::runtime_error("function not imported");
    }
    Function previous = nullptr;
    std::memcpy(&previous, slot, sizeof(previous));
    void* target = nullptr;
    std::memcpy(&target, &replacement, sizeof(replacement));
    PutImport(slot, target);
    if (original != nullptr) {
        *original = previous;
    }
}

}  // namespace

ComCallLog::ComCallLog() {
    events.clear();
    initializeResults.clear();
    createInstanceFails = false;
    stringAllocationFails = false;
    Swap("ole32.dll", "CoInitialize", &LoggedCoInitialize, &realCoInitialize);
    Swap("ole32.dll", "CoUninitialize", &LoggedCoUninitialize, &realCoUninitialize);
    Swap("ole32.dll", "CoCreateInstance", &SteeredCoCreateInstance, &realCoCreateInstance);
    Swap("oleaut32.dll", "SysAllocString", &SteeredSysAllocString, &realSysAllocString);
}

ComCallLog::~ComCallLog() {
    AnswerCreateInstance(nullptr);
    Swap("ole32.dll", "CoInitialize", realCoInitialize, static_cast<CoInitializeFunction*>(nullptr));
    Swap("ole32.dll", "CoUninitialize", realCoUninitialize, static_cast<CoUninitializeFunction*>(nullptr));
    Swap("ole32.dll", "CoCreateInstance", realCoCreateInstance,
         static_cast<CoCreateInstanceFunction*>(nullptr));
    Swap("oleaut32.dll", "SysAllocString", realSysAllocString,
         static_cast<SysAllocStringFunction*>(nullptr));
}

std::string ComCallLog::Events() {
    return events;
}

void ComCallLog::Note(char event) {
    events += event;
}

std::vector<HRESULT> ComCallLog::InitializeResults() {
    return initializeResults;
}

void ComCallLog::FailCreateInstance(HRESULT result) {
    createInstanceFails = true;
    createInstanceResult = result;
}

void ComCallLog::AllowCreateInstance() {
    createInstanceFails = false;
}

void ComCallLog::AnswerCreateInstance(IUnknown* object) {
    if (object != nullptr) {
        object->AddRef();
    }
    if (createdObject != nullptr) {
        createdObject->Release();
    }
    createdObject = object;
}

void ComCallLog::FailStringAllocation() {
    stringAllocationFails = true;
}

int CurrentApartment() {
    APTTYPE type = APTTYPE_CURRENT;
    APTTYPEQUALIFIER qualifier = APTTYPEQUALIFIER_NONE;
    if (FAILED(CoGetApartmentType(&type, &qualifier))) {
        return -1;
    }
    return static_cast<int>(type);
}

}  // namespace lmwtest
