#include "platform/CPXDMWrapper.h"

#include <memory>
#include <string>

#include "platform/AddOnKey.h"

namespace {
constexpr wchar_t kSelectLang[] = L"SelectLang";
}  // namespace

HRESULT CPXDMWrapper::Load(const wchar_t* iniFilePath) {
    if (iniFilePath == nullptr) {
        return E_INVALIDARG;
    }
    lmw::LoadedModule loaded;
    const HRESULT hr = lmw::LoadModuleNamedInIni(iniFilePath, L"QUPXDM0519", loaded);
    if (FAILED(hr)) {
        return hr;
    }
    createKey_ = loaded.Resolve<CreateKeyEntry>(2);
    openKey_ = loaded.Resolve<OpenKeyEntry>(4);
    deleteKey_ = loaded.Resolve<DeleteKeyEntry>(6);
    closeKey_ = loaded.Resolve<CloseKeyEntry>(7);
    enumKey_ = loaded.Resolve<EnumKeyEntry>(9);
    queryValue_ = loaded.Resolve<QueryValueEntry>(11);
    deleteValue_ = loaded.Resolve<DeleteValueEntry>(13);
    setValue_ = loaded.Resolve<SetValueEntry>(15);
    enumValue_ = loaded.Resolve<EnumValueEntry>(17);
    queryInfoKey_ = loaded.Resolve<QueryInfoKeyEntry>(19);
    entry20_ = loaded.Resolve<Entry20>(20);
    module_ = std::move(loaded);
    return S_OK;
}

LONG CPXDMWrapper::CreateKey(const wchar_t* keyPath, HKEY* key, DWORD* disposition) const {
    if (createKey_ == nullptr) {
        return kMissingEntry;
    }
    return createKey_(HKEY_LOCAL_MACHINE, keyPath, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, key,
                      disposition);
}

LONG CPXDMWrapper::OpenKey(const wchar_t* keyPath, REGSAM access, HKEY* key) const {
    if (openKey_ == nullptr) {
        return kMissingEntry;
    }
    return openKey_(HKEY_LOCAL_MACHINE, keyPath, 0, access, key);
}

LONG CPXDMWrapper::DeleteKey(const wchar_t* keyPath) const {
    if (deleteKey_ == nullptr) {
        return kMissingEntry;
    }
    return deleteKey_(HKEY_LOCAL_MACHINE, keyPath);
}

LONG CPXDMWrapper::OpenSubKey(HKEY parent, const wchar_t* name, REGSAM access, HKEY* key) const {
    if (openKey_ == nullptr) {
        return kMissingEntry;
    }
    return openKey_(parent, name, 0, access, key);
}

LONG CPXDMWrapper::DeleteSubKey(HKEY parent, const wchar_t* name) const {
    if (deleteKey_ == nullptr) {
        return kMissingEntry;
    }
    return deleteKey_(parent, name);
}

LONG CPXDMWrapper::EnumKey(HKEY key, DWORD index, wchar_t* name, DWORD* nameSize,
                           FILETIME* lastWrite) const {
    if (enumKey_ == nullptr) {
        return kMissingEntry;
    }
    return enumKey_(key, index, name, nameSize, nullptr, nullptr, nullptr, lastWrite);
}

LONG CPXDMWrapper::QueryValue(HKEY key, const wchar_t* valueName, BYTE* data, DWORD* dataSize) const {
    if (queryValue_ == nullptr) {
        return kMissingEntry;
    }
    return queryValue_(key, valueName, nullptr, nullptr, data, dataSize);
}

LONG CPXDMWrapper::DeleteValue(HKEY key, const wchar_t* valueName) const {
    if (deleteValue_ == nullptr) {
        return kMissingEntry;
    }
    return deleteValue_(key, valueName);
}

LONG CPXDMWrapper::SetValue(HKEY key, const wchar_t* valueName, DWORD type, const BYTE* data,
                            DWORD dataSize) const {
    if (setValue_ == nullptr) {
        return kMissingEntry;
    }
    return setValue_(key, valueName, 0, type, data, dataSize);
}

LONG CPXDMWrapper::EnumValue(HKEY key, DWORD index, wchar_t* name, DWORD* nameSize) const {
    if (enumValue_ == nullptr) {
        return kMissingEntry;
    }
    return enumValue_(key, index, name, nameSize, nullptr, nullptr, nullptr, nullptr);
}

LONG CPXDMWrapper::QueryInfoKey(HKEY key, DWORD* subKeyCount, DWORD* longestSubKeyName) const {
    if (queryInfoKey_ == nullptr) {
        return kMissingEntry;
    }
    return queryInfoKey_(key, nullptr, nullptr, nullptr, subKeyCount, longestSubKeyName, nullptr,
                         nullptr, nullptr, nullptr, nullptr, nullptr);
}

LONG CPXDMWrapper::CloseKey(HKEY key) const {
    if (closeKey_ == nullptr) {
        return kMissingEntry;
    }
    return closeKey_(key);
}

LONG CPXDMWrapper::CallEntry20(DWORD value, void* first, void* second) const {
    if (entry20_ == nullptr) {
        return 0;
    }
    return entry20_(value, first, second);
}

LONG CPXDMWrapper::DeleteKeyTree(const wchar_t* keyPath) const {
    if (keyPath == nullptr) {
        return ERROR_INVALID_PARAMETER;
    }
    {
        lmw::AddOnKey key(*this);
        if (key.Open(keyPath, KEY_ALL_ACCESS) == ERROR_SUCCESS) {
            DeleteSubKeys(key.get());
        }
    }
    return DeleteKey(keyPath);
}

void CPXDMWrapper::DeleteSubKeys(HKEY key) const {
    DWORD subKeyCount = 0;
    DWORD longestName = 0;
    if (QueryInfoKey(key, &subKeyCount, &longestName) != ERROR_SUCCESS) {
        return;
    }
    // Deleting subkey i leaves the lower indices where they are, so the count taken once
    // stays valid while walking down.
    const DWORD nameCapacity = 2 * (longestName + 1);
    std::unique_ptr<wchar_t[]> name;
    for (DWORD index = subKeyCount; index-- > 0;) {
        if (!name) {
            name.reset(new (std::nothrow) wchar_t[nameCapacity + 1]);
            if (!name) {
                continue;
            }
        }
        DWORD nameSize = nameCapacity;
        if (EnumKey(key, index, name.get(), &nameSize, nullptr) != ERROR_SUCCESS) {
            continue;
        }
        name[nameCapacity] = L'\0';
        {
            lmw::AddOnKey subKey(*this);
            if (subKey.OpenSubKey(key, name.get(), KEY_ALL_ACCESS) == ERROR_SUCCESS) {
                DeleteSubKeys(subKey.get());
            }
        }
        // A subkey that did not open is still deleted when it has nothing below it.
        DeleteSubKey(key, name.get());
    }
}

LONG CPXDMWrapper::RemoveSelectLangValues(const wchar_t* keyPath) const {
    if (keyPath == nullptr) {
        return kMissingEntry;
    }
    lmw::AddOnKey key(*this);
    const LONG opened = key.Open(keyPath, KEY_ALL_ACCESS);
    if (opened != ERROR_SUCCESS) {
        return opened;
    }
    LONG firstLeft = ERROR_SUCCESS;
    key.ForEachSubKey([&](const std::wstring& name) {
        const std::wstring userKeyPath = std::wstring(keyPath) + L"\\" + name;
        LONG removed = ERROR_FILE_NOT_FOUND;
        {
            lmw::AddOnKey userKey(*this);
            removed = userKey.Open(userKeyPath.c_str(), KEY_WRITE);
            if (removed == ERROR_SUCCESS) {
                removed = userKey.DeleteValue(kSelectLang);
            }
        }
        if (removed == ERROR_SUCCESS || removed == ERROR_FILE_NOT_FOUND || firstLeft != ERROR_SUCCESS) {
            return;
        }
        // The removal failed for another reason; the choice stays only if it is still there
        // for the readers, who open the user key for reading.
        lmw::AddOnKey userKey(*this);
        DWORD size = 0;
        if (userKey.Open(userKeyPath.c_str(), KEY_READ) == ERROR_SUCCESS &&
            QueryValue(userKey.get(), kSelectLang, nullptr, &size) == ERROR_SUCCESS) {
            firstLeft = removed;
        }
    });
    return firstLeft;
}
