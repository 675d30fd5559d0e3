// What the benchmark's parts share: failing, text, resolving entries, the add-on module.
#pragma once

#include <windows.h>

#include <string>

namespace lmwbench {

constexpr wchar_t kDriverSection[] = L"User Mode Printer Driver Information";
constexpr wchar_t kResources[] = L"Resources";
constexpr wchar_t kRegion[] = L"J";
// The add-on entries whose calls TotalCalls adds up; the floor of LMWInitialize also resolves each
// of them. A call through an ordinal that is not listed would be missing from the printed counts.
constexpr int kOrdinals[] = {2, 4, 6, 7, 9, 11, 13, 15, 17, 19, 20};

[[noreturn]] void Fail(const char* what);
std::wstring Hex4(unsigned value);
std::wstring ProgramFolder();

template <typename Function>
Function Resolve(HMODULE module, const char* name) {
    // GetProcAddress gives null for a missing entry, and the cast keeps it null, so callers test
    // the result. The step through void* avoids compiler warnings about unrelated function types.
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

template <typename Function>
Function ResolveOrdinal(HMODULE module, int ordinal) {
    // MAKEINTRESOURCEA puts the ordinal where a name pointer is expected; GetProcAddress takes a
    // value whose high part is zero as an ordinal.
    return Resolve<Function>(module, MAKEINTRESOURCEA(ordinal));
}

// The add-on module's entries that the floors call, with the arguments the library passes.
struct AddOn {
    using OpenKey = LONG(WINAPI*)(HKEY, LPCWSTR, DWORD, REGSAM, PHKEY);
    using CloseKey = LONG(WINAPI*)(HKEY);
    using EnumKey = LONG(WINAPI*)(HKEY, DWORD, LPWSTR, LPDWORD, LPDWORD, LPWSTR, LPDWORD,
                                  PFILETIME);
    using QueryValue = LONG(WINAPI*)(HKEY, LPCWSTR, LPDWORD, LPDWORD, LPBYTE, LPDWORD);
    using CallCount = LONG(WINAPI*)(int);

    HMODULE module = nullptr;
    OpenKey openKey = nullptr;
    CloseKey closeKey = nullptr;
    EnumKey enumKey = nullptr;
    QueryValue queryValue = nullptr;
    CallCount callCount = nullptr;

    void Bind(HMODULE loaded) {
        module = loaded;
        openKey = ResolveOrdinal<OpenKey>(module, 4);
        closeKey = ResolveOrdinal<CloseKey>(module, 7);
        enumKey = ResolveOrdinal<EnumKey>(module, 9);
        queryValue = ResolveOrdinal<QueryValue>(module, 11);
        callCount = Resolve<CallCount>(module, "AddOnCallCount");
        // Checking all five here lets the methods below call them without a null test, so Bind
        // must come first.
        if (!openKey || !closeKey || !enumKey || !queryValue || !callCount) {
            Fail("the add-on module lacks an entry");
        }
    }

    // A running total: Compare takes the difference of two readings to get the calls of one
    // operation.
    long TotalCalls() const {
        long total = 0;
        for (int ordinal : kOrdinals) {
            total += callCount(ordinal);
        }
        return total;
    }

    // Any failure gives null. The caller closes a key it receives with closeKey.
    HKEY Open(const std::wstring& path) const {
        HKEY key = nullptr;
        const LONG opened = openKey(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key);
        return opened == ERROR_SUCCESS ? key : nullptr;
    }

    // The value is zeroed first, and the result tells whether the read succeeded. The value's
    // registry type is not asked for.
    bool QueryDword(HKEY key, const wchar_t* name, DWORD& value) const {
        value = 0;
        DWORD size = sizeof(value);
        return queryValue(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size) ==
               ERROR_SUCCESS;
    }
};

}  // namespace lmwbench
