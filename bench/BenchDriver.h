// The benchmark's driver: its folder, INI file, add-on module copy and registry keys.
#pragma once

#include <windows.h>

#include <string>

#include "BenchSupport.h"

namespace lmwbench {

// One driver: its folder, INI file, add-on module copy and registry keys, removed at the end.
class BenchDriver {
public:
    BenchDriver(size_t languageCount, bool storedList, WORD userLangID);
    ~BenchDriver();
    BenchDriver(const BenchDriver&) = delete;
    BenchDriver& operator=(const BenchDriver&) = delete;

    const std::wstring& Name() const { return name_; }
    const std::wstring& Folder() const { return folder_; }
    const std::wstring& IniPath() const { return iniPath_; }
    const AddOn& Module() const { return addOn_; }
    WORD CoreLangID() const { return coreLangID_; }
    std::wstring DriverKeyPath() const { return L"Software\\QUELM\\PRINTER\\" + name_; }
    std::wstring LanguageKeyPath() const { return DriverKeyPath() + L"\\Language"; }

private:
    void WriteIni(const wchar_t* section, const wchar_t* key, const wchar_t* value) const;
    static void SetValue(const std::wstring& path, const wchar_t* name, DWORD type,
                         const void* data, DWORD size);
    static void SetDword(const std::wstring& path, const wchar_t* name, DWORD value);

    std::wstring name_;
    std::wstring folder_;
    std::wstring iniPath_;
    WORD coreLangID_ = 0;
    AddOn addOn_;
};

}  // namespace lmwbench
