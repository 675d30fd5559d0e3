#include "modules/CLMCFWrapper.h"

#include "platform/Results.h"
#include "platform/IniFile.h"
#include "platform/PathSplit.h"

namespace {
constexpr const wchar_t kModuleListKey[] = L"LMCModuleI";
}

HRESULT CLMCFWrapper::Init(const wchar_t* iniFilePath) {
    if (iniFilePath == nullptr) {
        return E_INVALIDARG;
    }
    return lmw::GuardedHResult(
        [&]() -> HRESULT {
            std::wstring value;
            if (!lmw::ReadIniValue(iniFilePath, lmw::kDriverSection, kModuleListKey, value)) {
                return E_FAIL;
            }
            std::wstring drive;
            std::wstring folder;
            if (!lmw::SplitDriveAndFolder(iniFilePath, drive, folder)) {
                return E_FAIL;
            }
            const std::wstring location = drive + folder;
            lmw::ForEachListPiece(value, [&](const std::wstring& piece) {
                ModulePaths.push_back(location + piece);
            });
            return S_OK;
        },
        E_UNEXPECTED);
}
