#include <string>

#include "core/CLMWrapper.h"

namespace {

constexpr wchar_t kRegionIdStart[] = L"RID:";
constexpr size_t kRegionIdStartLength = sizeof(kRegionIdStart) / sizeof(wchar_t) - 1;

// The text between the first "RID:" and the next ";" (code units, case counts).
bool ExtractRegionId(const std::wstring& text, std::wstring& id) {
    const size_t start = text.find(kRegionIdStart);
    if (start == std::wstring::npos) {
        return false;
    }
    const size_t end = text.find(L';', start);
    if (end == std::wstring::npos) {
        return false;
    }
    const size_t idStart = start + kRegionIdStartLength;
    id = text.substr(idStart, end - idStart);
    return true;
}

}  // namespace

int CLMWrapper::GetPrinterRegionId(std::wstring& id) {
    if (!PrinterRegionId.empty()) {
        if (&id != &PrinterRegionId) {
            id = PrinterRegionId;
        }
        return LMW_OK;
    }
    if (!UIModule) {
        return LMW_E_FAIL;
    }

    UIModulePrinterInfo info{};
    info.PrinterHandle = PrinterHandle;
    info.DriverName = DriverName.c_str();
    info.PrinterName = PrinterName.c_str();
    info.Flags = Flags & 1u;
    UIModuleStringResult result{};
    if (UIModule->CallFunction(kUICommandGetPrinterText, &info, &result) != kUIModuleSuccess) {
        return LMW_E_FAIL;
    }
    // A module that reports success without a text has nothing to describe or to free.
    if (result.Text == nullptr) {
        return LMW_E_FAIL;
    }

    void* moduleText = const_cast<wchar_t*>(result.Text);
    std::wstring text;
    try {
        text = result.Text;
    } catch (...) {
        // The module's text is released even when the copy cannot be made.
        UIModule->CallFunction(kUICommandFreePrinterText, moduleText, nullptr);
        throw;
    }
    const int freed = UIModule->CallFunction(kUICommandFreePrinterText, moduleText, nullptr);
    if (freed != kUIModuleSuccess) {
        return LMW_E_FAIL;
    }

    std::wstring extracted;
    if (!ExtractRegionId(text, extracted)) {
        return LMW_E_FAIL;
    }
    PrinterRegionId = std::move(extracted);
    id = PrinterRegionId;
    return LMW_OK;
}
