#include <windows.h>
#include <winspool.h>

#include <cwchar>
#include <string>

#include "core/CLMWrapper.h"
#include "core/RegionRecording.h"
#include "platform/Results.h"
#include "platform/AddOnKey.h"
#include "platform/BoundedText.h"
#include "platform/PrinterHandle.h"

namespace {

constexpr const wchar_t kInstalledRegion[] = L"InstalledRegion";
constexpr DWORD kRegionBytes = kRegionCapacity * sizeof(wchar_t);

const lmw::StoredRegionRead* KnownRead(const std::optional<lmw::StoredRegionRead>& read) {
    return read ? &*read : nullptr;
}

}  // namespace

int CLMWrapper::CreateRegionInformation(const wchar_t* region) {
    if (Initialized != 1) {
        return LMW_E_FAIL;
    }
    return lmw::CatchAllResult([&] {
        wchar_t buffer[kRegionCapacity] = {};
        lmw::StoredRegionReads decided;
        if (region != nullptr) {
            lmw::BoundedCopy(buffer, kRegionCapacity, region, wcsnlen(region, kRegionCapacity - 1));
        } else {
            std::wstring current;
            if (lmw::DecideRegion(*this, current, decided) != LMW_OK) {
                return LMW_E_FAIL;
            }
            lmw::BoundedCopy(buffer, current);
        }
        NormalizeRegion(buffer);
        // Both writes are tried, whatever becomes of the first.
        const int installed =
            lmw::RecordInstalledRegion(*this, buffer, KnownRead(decided.installed));
        const int printer = lmw::RecordPrinterRegion(*this, buffer, KnownRead(decided.printer));
        return installed == LMW_OK && printer == LMW_OK ? LMW_OK : LMW_E_FAIL;
    }, LMW_E_EXCEPTION);
}

void CLMWrapper::StoreInstalledRegion(const wchar_t* region) {
    lmw::RecordInstalledRegion(*this, region, nullptr);
}

void CLMWrapper::StorePrinterRegion(const wchar_t* region) {
    lmw::RecordPrinterRegion(*this, region, nullptr);
}

namespace lmw {

int RecordInstalledRegion(CLMWrapper& instance, const wchar_t* region,
                          const StoredRegionRead* known) {
    if (region == nullptr) {
        return LMW_OK;
    }
    if (!instance.AddOnModule) {
        return LMW_E_FAIL;
    }
    const CPXDMWrapper& addOn = *instance.AddOnModule;
    if (known != nullptr && known->Holds(region)) {
        return LMW_OK;
    }
    AddOnKey key(addOn);
    if (key.Create(instance.GetDriverKeyPath().c_str()) != ERROR_SUCCESS) {
        return LMW_E_FAIL;
    }
    if (known == nullptr && ReadInstalledRegion(addOn, key.get()).Holds(region)) {
        return LMW_OK;
    }
    return addOn.SetValue(key.get(), kInstalledRegion, REG_SZ,
                          reinterpret_cast<const BYTE*>(region), kRegionBytes) == ERROR_SUCCESS
               ? LMW_OK
               : LMW_E_FAIL;
}

int RecordPrinterRegion(CLMWrapper& instance, const wchar_t* region,
                        const StoredRegionRead* known) {
    if (!instance.AddOnModule || region == nullptr) {
        return LMW_OK;
    }
    if (instance.PrinterHandle != nullptr) {
        const bool held = known != nullptr
                              ? known->Holds(region)
                              : ReadPrinterRegion(instance.PrinterHandle).Holds(region);
        if (held) {
            return LMW_OK;
        }
    }
    if (instance.PrinterName.empty()) {
        return LMW_OK;
    }
    // The printer opened by name is preferred: the caller's handle may lack the right to
    // write printer data.
    OpenedPrinter opened;
    opened.Open(instance.PrinterName.c_str(), PRINTER_ALL_ACCESS);
    const HANDLE target = opened.get() != nullptr ? opened.get() : instance.PrinterHandle;
    if (target == nullptr) {
        return LMW_OK;
    }
    wchar_t valueName[] = L"InstalledRegion";
    return SetPrinterDataW(target, valueName, REG_SZ,
                           reinterpret_cast<BYTE*>(const_cast<wchar_t*>(region)),
                           kRegionBytes) == ERROR_SUCCESS
               ? LMW_OK
               : LMW_E_FAIL;
}

}  // namespace lmw
