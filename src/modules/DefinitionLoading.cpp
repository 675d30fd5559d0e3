#include <memory>

#include "platform/Results.h"
#include "modules/CLMCFWrapper.h"
#include "platform/BoundedText.h"
#include "platform/PathSplit.h"
#include "xml/CLMCXmlHandler.h"

namespace {

constexpr const wchar_t kDefinitionExtension[] = L".xml";
constexpr const wchar_t kFallbackDefinition[] = L"CABINFODEF.XML";

struct DefinitionPaths {
    std::wstring primary;   // the module's folder and base name with ".xml"
    std::wstring fallback;  // the folder's shared definition
};

// E_FAIL when a part of the module path does not fit its buffer, kInsufficientBuffer when
// the base name leaves no room for ".xml".
HRESULT MakeDefinitionPaths(const std::wstring& modulePath, DefinitionPaths& paths) {
    std::wstring drive;
    std::wstring folder;
    if (!lmw::SplitDriveAndFolder(modulePath, drive, folder)) {
        return E_FAIL;
    }
    const std::wstring fileName = modulePath.substr(drive.size() + folder.size());
    const std::wstring baseName = fileName.substr(0, fileName.rfind(L'.'));
    if (baseName.size() >= lmw::kFileNameCapacity) {
        return E_FAIL;
    }
    const std::wstring definitionName = baseName + kDefinitionExtension;
    if (definitionName.size() >= lmw::kFileNameCapacity) {
        return lmw::kInsufficientBuffer;
    }
    paths.primary = drive + folder + definitionName;
    paths.fallback = drive + folder + kFallbackDefinition;
    return S_OK;
}

HRESULT LoadAndParse(CLMCXmlHandler& handler, const std::wstring& path, StringComponent* root,
                     int notRegShortcut) {
    const HRESULT hr = handler.Load(path.c_str());
    return FAILED(hr) ? hr : handler.Parse(root, notRegShortcut);
}

// One handler serves both attempts; its destruction gives the thread's COM back.
HRESULT ReadModuleDefinition(const DefinitionPaths& paths, StringComponent* root,
                             int notRegShortcut) {
    std::unique_ptr<CLMCXmlHandler> handler(new CLMCXmlHandler);
    HRESULT hr = LoadAndParse(*handler, paths.primary, root, notRegShortcut);
    if (FAILED(hr)) {
        hr = LoadAndParse(*handler, paths.fallback, root, notRegShortcut);
    }
    return hr;
}

}  // namespace

HRESULT CLMCFWrapper::ReadInformation(StringComponent* root, int notRegShortcut) {
    if (root == nullptr) {
        return E_INVALIDARG;
    }
    return lmw::GuardedHResult([&]() -> HRESULT {
        HRESULT result = S_OK;
        for (const std::wstring& modulePath : ModulePaths) {
            DefinitionPaths paths;
            result = MakeDefinitionPaths(modulePath, paths);
            if (result == lmw::kInsufficientBuffer) {
                return result;
            }
            if (SUCCEEDED(result)) {
                result = ReadModuleDefinition(paths, root, notRegShortcut);
            }
        }
        return FAILED(result) ? result : S_OK;
    });
}
