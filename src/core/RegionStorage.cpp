#include <windows.h>
#include <winspool.h>

#include <cwchar>
#include <string>

#include "core/CLMWrapper.h"
#include "platform/Results.h"
#include "platform/AddOnKey.h"
#include "platform/BoundedText.h"
#include "platform/PrinterHandle.h"

namespace {

constexpr const wchar_t kInstalledRegion[] = L"InstalledRegion";
constexpr DWORD kRegionBytes = kRegionCapacity * sizeof(wchar_t);

// A stored region read for comparison. It has room for one character more than a region
// takes, because a text of 16 characters without terminator would otherwise not read at all
// where the system insists on adding one, and would be rewritten although it is equal.
struct StoredRegionText {
    wchar_t text[kRegionCapacity + 1] = {};
    DWORD bytes = sizeof(text);
};

// Code units compared exactly: the linguistic comparison takes look-alike texts for equal
// and would leave a different stored region in place.
bool SameRegion(const StoredRegionText& stored, const wchar_t* region) {
    return lmw::TextOf(stored.text, kRegionCapacity) == lmw::TextOf(region, kRegionCapacity);
}

BYTE* Bytes(wchar_t* text) {
    return reinterpret_cast<BYTE*>(text);
}

}  // namespace

int CLMWrapper::CreateRegionInformation(const wchar_t* region) {
    if (Initialized != 1) {
        return LMW_E_FAIL;
    }
    return lmw::CatchAllResult([&] {
        wchar_t buffer[kRegionCapacity] = {};
        if (region != nullptr) {
            lmw::BoundedCopy(buffer, kRegionCapacity, region, wcsnlen(region, kRegionCapacity - 1));
        } else {
            std::wstring decided;
            if (GetCurrentRegion(decided) != LMW_OK) {
                return LMW_E_FAIL;
            }
            lmw::BoundedCopy(buffer, decided);
        }
        NormalizeRegion(buffer);
        StoreInstalledRegion(buffer);
        StorePrinterRegion(buffer);
        return LMW_OK;
    }, LMW_E_EXCEPTION);
}

void CLMWrapper::StoreInstalledRegion(const wchar_t* region) {
    if (!AddOnModule || region == nullptr) {
        return;
    }
    lmw::AddOnKey key(*AddOnModule);
    if (key.Create(GetDriverKeyPath().c_str()) != ERROR_SUCCESS) {
        return;
    }
    StoredRegionText stored;
    if (AddOnModule->QueryValue(key.get(), kInstalledRegion, Bytes(stored.text), &stored.bytes) ==
            ERROR_SUCCESS &&
        SameRegion(stored, region)) {
        return;
    }
    AddOnModule->SetValue(key.get(), kInstalledRegion, REG_SZ,
                          reinterpret_cast<const BYTE*>(region), kRegionBytes);
}

void CLMWrapper::StorePrinterRegion(const wchar_t* region) {
    if (!AddOnModule || region == nullptr) {
        return;
    }
    wchar_t valueName[] = L"InstalledRegion";
    if (PrinterHandle != nullptr) {
        StoredRegionText stored;
        DWORD needed = 0;
        if (GetPrinterDataW(PrinterHandle, valueName, nullptr, Bytes(stored.text), stored.bytes,
                            &needed) == ERROR_SUCCESS &&
            SameRegion(stored, region)) {
            return;
        }
    }
    if (PrinterName.empty()) {
        return;
    }
    // The printer opened by name is preferred: the caller's handle may lack the right to
    // write printer data.
    lmw::OpenedPrinter opened;
    opened.Open(PrinterName.c_str(), PRINTER_ALL_ACCESS);
    const HANDLE target = opened.get() != nullptr ? opened.get() : PrinterHandle;
    if (target == nullptr) {
        return;
    }
    SetPrinterDataW(target, valueName, REG_SZ,
                    reinterpret_cast<BYTE*>(const_cast<wchar_t*>(region)), kRegionBytes);
}
