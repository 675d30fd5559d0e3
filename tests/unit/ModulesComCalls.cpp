#include "ModulesComCalls.h"

#include <objbase.h>
#include <oleauto.h>

#include <cstring>
#include <stdexcept>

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

// The slot of this program's import table that holds the address of `function`.
void** FindImportSlot(const char* module, const char* function) {
    auto* base = reinterpret_cast<BYTE*>(GetModuleHandleW(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports =
        headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    for (auto* entry = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
         entry->Name != 0; ++entry) {
        if (_stricmp(reinterpret_cast<const char*>(base + entry->Name), module) != 0) {
            continue;
        }
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->OriginalFirstThunk);
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->FirstThunk);
        for (; names->u1.AddressOfData != 0; ++names, ++slots) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) {
                continue;
            }
            const auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (std::strcmp(reinterpret_cast<const char*>(byName->Name), function) == 0) {
                return reinterpret_cast<void**>(&slots->u1.Function);
            }
        }
    }
    throw std::runtime_error("function not imported");
}

template <typename Function>
void Swap(const char* module, const char* function, Function replacement, Function* original) {
    void** slot = FindImportSlot(module, function);
    DWORD protection = 0;
    VirtualProtect(slot, sizeof(void*), PAGE_READWRITE, &protection);
    Function previous = nullptr;
    std::memcpy(&previous, slot, sizeof(previous));
    std::memcpy(slot, &replacement, sizeof(replacement));
    VirtualProtect(slot, sizeof(void*), protection, &protection);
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
