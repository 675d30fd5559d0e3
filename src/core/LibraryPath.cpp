#include "core/CLMWrapper.h"
#include "core/LanguageReads.h"
#include "core/OutputBuffer.h"
#include "platform/Results.h"
#include "platform/BoundedText.h"
#include "platform/IniFile.h"
#include "platform/PathSplit.h"

namespace {

// [section] key of the driver's INI file as a path in the INI file's folder. The value is
// appended as it stands: it is a name relative to that folder.
bool ReadIniFilePath(const std::wstring& iniPath, const wchar_t* section, const wchar_t* key,
                     std::wstring& path) {
    std::wstring value;
    if (!lmw::ReadIniValue(iniPath.c_str(), section, key, value)) {
        return false;
    }
    std::wstring drive;
    std::wstring folder;
    if (!lmw::SplitDriveAndFolder(iniPath, drive, folder)) {
        return false;
    }
    path = drive + folder + value;
    return true;
}

}  // namespace

int CLMWrapper::GetLibraryPath(const wchar_t* section, const wchar_t* key, wchar_t* buffer,
                               DWORD* size) {
    if (key == nullptr || size == nullptr) {
        return LMW_E_INVALIDARG;
    }
    std::wstring path;
    const int result = GetLibraryFilePath(section, key, path);
    if (result != LMW_OK) {
        return result;
    }
    return lmw::WriteStringOut(path, buffer, size, LMW_E_FAIL);
}

int CLMWrapper::GetLibraryPath2(const wchar_t* section, const wchar_t* key, wchar_t* buffer,
                                DWORD* size) {
    if (key == nullptr || size == nullptr) {
        return LMW_E_INVALIDARG;
    }
    return lmw::CatchAllResult([&] {
        std::wstring regionKey = key;
        std::wstring region;
        if (GetCurrentRegion(region) == LMW_OK) {
            regionKey += L":" + region;
        }
        std::wstring path;
        if (!ReadIniFilePath(IniFilePath, section, regionKey.c_str(), path) &&
            !ReadIniFilePath(IniFilePath, section, key, path)) {
            return LMW_E_FAIL;
        }
        return lmw::WriteStringOut(path, buffer, size, LMW_E_FAIL);
    }, LMW_E_EXCEPTION);
}

int CLMWrapper::GetLibraryFilePath(const wchar_t* section, const wchar_t* key, std::wstring& path) {
    return lmw::CatchAllResult([&] {
        if (!ReadIniFilePath(IniFilePath, section, key, path)) {
            return LMW_E_FAIL;
        }
        std::wstring variant;
        if (GetLanguageFilePath(path, variant) == LMW_OK) {
            path = variant;
        }
        return LMW_OK;
    }, LMW_E_EXCEPTION);
}

int CLMWrapper::GetLanguageFilePath(const std::wstring& path, std::wstring& variant) {
    lmw::LanguageReadScope scope(*this);
    WORD current = 0;
    int result = GetCurrentLanguage(&current);
    if (result != LMW_OK) {
        return result;
    }
    WORD core = 0;
    result = GetCoreLang(&core);
    if (result != LMW_OK) {
        return result;
    }
    if (current == core) {
        variant = path;
        return LMW_OK;
    }
    lmw::PathParts parts;
    if (!lmw::SplitPath(path, parts)) {
        return LMW_E_FAIL;
    }
    const std::wstring candidate = parts.drive + parts.folder + parts.name + L"." +
                                   lmw::HexDigits(current, 4) + parts.extension;
    // A folder of that name counts as well: only the attributes are asked.
    if (GetFileAttributesW(candidate.c_str()) == INVALID_FILE_ATTRIBUTES) {
        return LMW_E_FAIL;
    }
    variant = candidate;
    return LMW_OK;
}
