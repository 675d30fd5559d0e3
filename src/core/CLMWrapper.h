// The instance object behind every handle the library hands out.
#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "lmw.h"
#include "modules/CLMCFWrapper.h"
#include "platform/CPXDMWrapper.h"
#include "platform/CUIDllWrapper.h"
#include "platform/TSAPIWrapper.h"

namespace lmw {
class FileOperations;
class PinnedFolders;
class QueryReads;
}  // namespace lmw

// A region code: at most 15 characters and the terminator.
constexpr size_t kRegionCapacity = 16;

class CLMWrapper {
public:
    using LanguageKeyMapType = std::map<WORD, std::wstring>;

    CLMWrapper() = default;
    virtual ~CLMWrapper();
    CLMWrapper(const CLMWrapper&) = delete;
    CLMWrapper& operator=(const CLMWrapper&) = delete;

    // The instance's data, in this order. The wrappers and the map are owned.
    int Initialized = 0;
    int Mode = -1;
    std::unique_ptr<CPXDMWrapper> AddOnModule;
    std::unique_ptr<TSAPIWrapper> TSAPI;
    std::unique_ptr<CLMCFWrapper> ModuleList;
    std::unique_ptr<CUIDllWrapper> UIModule;
    std::unique_ptr<LanguageKeyMapType> LanguageKeyMap;
    std::wstring DriverName;
    std::wstring IniFilePath;
    WORD InstanceLangID = LMW_LANGID_NONE;
    std::wstring PrinterName;
    HANDLE PrinterHandle = nullptr;  // the caller's; never closed here
    DWORD Flags = 0;
    std::wstring PrinterRegionId;

    void DestroyLanguageKeyMap();

    // Registry layout: key paths relative to HKEY_LOCAL_MACHINE. 1, or -2 on an exception.
    std::wstring GetDriverKeyPath() const;
    int GetLanguageKeyPath(std::wstring& path) const;
    int GetUninstallKeyPath(std::wstring& path) const;
    int GetUserProfileRootPath(std::wstring& path) const;
    // The key of the installed language `langID` (low 16 bits): 1, -4 when not installed,
    // -1 when the language key does not open, -3 out of memory, -2 other exceptions.
    int GetLanguageKey(DWORD langID, std::wstring& path);

    // Reads a value of any type as text into a zeroed buffer one character longer than
    // the data, so it is always terminated. `out` must be empty on entry (-4 otherwise)
    // and is empty again after every other failure.
    int ReadRegistryString(const wchar_t* keyPath, const wchar_t* valueName,
                           std::unique_ptr<wchar_t[]>* out) const;

    // The console user: name and default language, asked under that user's impersonation.
    int GetConsoleUserName(wchar_t* buffer);  // at least 257 characters
    int GetConsoleUserLangID(WORD* langID);
    int GetUserProfileKeyPath(std::wstring& path);
    int GetUserDefaultLangID(WORD* langID);

    // Installed languages and the stored language values.
    int EnumerateInstalledLangIDs(WORD* buffer, DWORD* size, int applyHebrewRule);
    int GetInstalledLangIDs(WORD* buffer, DWORD* size);
    int GetCoreLang(WORD* langID);
    int GetInstallDefaultLang(WORD* langID);
    int IsAutoLanguage();
    int GetAutoFallbackLang(WORD* langID);
    int GetLanguageRecords(LMWLangRecord* records, DWORD* size);
    int FillLanguageRecords(LMWLangRecord* records, DWORD* size, const WORD* langIDs, WORD count);

    // The language decision.
    int ResolveLanguage(WORD wanted, int* found, WORD* resolved);
    int GetSelectLang(WORD* langID);
    int GetCurrentLanguage(WORD* langID);

    // The region decision.
    int GetCurrentRegion(std::wstring& region);
    void NormalizeRegion(wchar_t* region);  // a buffer of kRegionCapacity characters
    void ReadRegionList(std::vector<std::wstring>& list);
    int GetRegionFromTimeZone(wchar_t* region);  // a buffer of kRegionCapacity characters

    // The printer region identifier from the user-interface module (mode 2).
    int GetPrinterRegionId(std::wstring& id);

    // Set-up, run by LMWInitialize.
    int Initialize(const LMWInitParam* param);
    int InitializeUIModule(const LMWInitParam* param);
    int InitializeMode1(const LMWInitParam* param);
    int InitializeMode2(const LMWInitParam* param);

    // Library paths.
    int GetLibraryPath(const wchar_t* section, const wchar_t* key, wchar_t* buffer, DWORD* size);
    int GetLibraryPath2(const wchar_t* section, const wchar_t* key, wchar_t* buffer, DWORD* size);
    int GetLibraryFilePath(const wchar_t* section, const wchar_t* key, std::wstring& path);
    int GetLanguageFilePath(const std::wstring& path, std::wstring& variant);

    // Registration of the language modules' definitions, and their removal and the console
    // user's language choice. `language`: the low 16 bits count.
    int CreateLangInformation(DWORD language);
    int WriteLanguageTree(const StringComponent* node, const std::wstring& path);
    int WriteInstalledLangIDs(const std::wstring& languageKeyPath);
    int WriteCoreLang(const std::wstring& languageKeyPath);
    int MarkAddOnLanguages(const std::wstring& languageKeyPath);
    int WriteInstallDefaultLang(WORD language, const std::wstring& languageKeyPath);
    int DestroyLangInformation();
    int ChangeLanguage(DWORD language);
    // Region storage: the region the caller names, or the decided one, fitted to the INI
    // list and recorded in the driver key and the printer's data; -1 when a write that was
    // to be made failed. The Store operations take a buffer of kRegionCapacity characters
    // and write all of it; they report nothing.
    int CreateRegionInformation(const wchar_t* region);
    void StoreInstalledRegion(const wchar_t* region);
    void StorePrinterRegion(const wchar_t* region);

    // Information values of the current language, answered by the two-call protocol. The
    // forms that take a QueryReads share what one query has read already; the others
    // read afresh. A Read operation replaces `text` only when it answers 1.
    int GetInkInfo(const wchar_t* subKey, const wchar_t* valueName, wchar_t* buffer, DWORD* size);
    int GetInkInfo(lmw::QueryReads& reads, const wchar_t* subKey, const wchar_t* valueName,
                   wchar_t* buffer, DWORD* size);
    int ReadInkInfoValue(const wchar_t* subKey, const wchar_t* valueName, std::wstring& text);
    int ReadInkInfoValue(lmw::QueryReads& reads, const wchar_t* subKey, const wchar_t* valueName,
                         std::wstring& text);
    int GetInkInfoForPrinter(const wchar_t* valueName, wchar_t* buffer, DWORD* size);
    int GetInkInfoForPrinter(lmw::QueryReads& reads, const wchar_t* valueName, wchar_t* buffer,
                             DWORD* size);
    int GetURLInfo(const LMWInfoRequest* request, wchar_t* buffer, DWORD* size);
    int GetURLInfo(lmw::QueryReads& reads, const LMWInfoRequest* request, wchar_t* buffer,
                   DWORD* size);
    int ReadURLInfoValue(const wchar_t* valueName, std::wstring& text);
    int ReadURLInfoValue(lmw::QueryReads& reads, const wchar_t* valueName, std::wstring& text);
    int GetWatFilePath(const wchar_t* folder, wchar_t* buffer, DWORD* size);
    int GetWatFilePath(lmw::QueryReads& reads, const wchar_t* folder, wchar_t* buffer, DWORD* size);
    int GetLanguageString(const wchar_t* section, const wchar_t* key, wchar_t* buffer, DWORD* size);
    int GetLanguageString(lmw::QueryReads& reads, const wchar_t* section, const wchar_t* key,
                          wchar_t* buffer, DWORD* size);
    int ReadLanguageString(const wchar_t* section, const wchar_t* key, std::wstring& text);
    int ReadLanguageString(lmw::QueryReads& reads, const wchar_t* section, const wchar_t* key,
                           std::wstring& text);
    int GetStringForRegion(const LMWInfoRequest* request, wchar_t* buffer, DWORD* size);
    int GetStringForRegion(lmw::QueryReads& reads, const LMWInfoRequest* request, wchar_t* buffer,
                           DWORD* size);
    int GetStringForPrinterRegion(const LMWInfoRequest* request, wchar_t* buffer, DWORD* size);
    int GetStringForPrinterRegion(lmw::QueryReads& reads, const LMWInfoRequest* request,
                                  wchar_t* buffer, DWORD* size);
    int GetPrinterRegionIdString(wchar_t* buffer, DWORD* size);
    int GetCurrentRegionString(wchar_t* buffer, DWORD* size);

    // The information query dispatch of LMWGetInformation, for a checked instance.
    int GetInformation(DWORD kind, void* in, DWORD inSize, void* out, DWORD* outSize);
    int GetLanguageValue(void* in, DWORD inSize, void* out, DWORD* outSize);
    // Language folder clean-up: the registered files, else the sweep, then the folder.
    // Nothing is deleted unless the two folders above it are real folders and the language
    // folder (or a plain file in its place) lies where it should. The overloads with
    // `files` let a test stand in for the file system.
    int CleanUp();
    int CleanUp(const lmw::FileOperations& files);
    int GetLanguageFolder(std::wstring& path);
    int DeleteLanguageFiles(const std::wstring& folder);
    int DeleteLanguageFiles(const std::wstring& folder, const lmw::FileOperations& files);
    // Registered files of the open uninstall key; their values go once the files are gone
    // or marked for deletion at restart. `folderFinalPath`: where the folder really lies.
    void DeleteRegisteredFiles(HKEY uninstallKey, const std::wstring& folder,
                               const std::wstring& folderFinalPath,
                               const lmw::FileOperations& files);
    // The sweep; `pins`, when given, are released before the folder is removed.
    int SweepLanguageFolder(const std::wstring& folder, const std::wstring& folderFinalPath,
                            const lmw::FileOperations& files, lmw::PinnedFolders* pins);
};
