// The floors' steps: the fewest platform calls that give an export's answer.
#pragma once

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BenchDriver.h"
#include "BenchSupport.h"

namespace lmwbench {

// The console user's default language, asked as that user.
class ConsoleUser {
public:
    explicit ConsoleUser(HMODULE wtsapi32) {
        // The module handle of kernel32.dll is taken without a new reference, as that library
        // stays loaded in a Windows process.
        querySession_ = Resolve<SessionEntry>(GetModuleHandleW(L"kernel32.dll"),
                                              "WTSGetActiveConsoleSessionId");
        queryToken_ = Resolve<TokenEntry>(wtsapi32, "WTSQueryUserToken");
        if (!querySession_ || !queryToken_) {
            Fail("the console session entries are missing");
        }
    }

    // When a token step fails, the thread keeps its own identity and the answer is the language of
    // the account that runs the program.
    WORD LangID() const {
        HANDLE token = nullptr;
        HANDLE duplicate = nullptr;
        bool impersonating = false;
        // WTSQueryUserToken gives a primary token, but a thread can carry only an impersonation
        // token, hence the duplicate.
        if (queryToken_(querySession_(), &token) &&
            DuplicateToken(token, SecurityImpersonation, &duplicate)) {
            impersonating = SetThreadToken(nullptr, duplicate) != FALSE;
        }
        const WORD langID = GetUserDefaultLangID();
        // The thread drops the user's identity before anything else runs on it.
        if (impersonating) {
            RevertToSelf();
        }
        if (duplicate != nullptr) {
            CloseHandle(duplicate);
        }
        if (token != nullptr) {
            CloseHandle(token);
        }
        return langID;
    }

private:
    using SessionEntry = DWORD(WINAPI*)();
    using TokenEntry = BOOL(WINAPI*)(ULONG, PHANDLE);

    SessionEntry querySession_ = nullptr;
    TokenEntry queryToken_ = nullptr;
};

// The floors' shared steps.
class Floor {
public:
    // Keeps references, so the driver and the user must outlive the floor.
    Floor(const BenchDriver& driver, const ConsoleUser& user)
        : driver_(driver), addOn_(driver.Module()), user_(user) {}

    // The installed list, and the core language when it is needed or the list is enumerated
    // (the core language heads it), all read from one opening of the Language key.
    void InstalledLanguages(std::vector<WORD>& list, WORD& coreLangID, bool needCore) const {
        const std::wstring path = driver_.LanguageKeyPath();
        HKEY key = addOn_.Open(path);
        // Without the key, both outputs stay as the caller set them.
        if (key == nullptr) {
            return;
        }
        DWORD bytes = 0;
        DWORD core = 0;
        // The first query passes no buffer and learns the size; the second fetches the data. Four
        // languages plus the core give 10 bytes, so five WORDs.
        if (addOn_.queryValue(key, L"InstalledLangIDs", nullptr, nullptr, nullptr, &bytes) ==
            ERROR_SUCCESS) {
            list.resize(bytes / sizeof(WORD));
            addOn_.queryValue(key, L"InstalledLangIDs", nullptr, nullptr,
                              reinterpret_cast<BYTE*>(list.data()), &bytes);
            if (needCore) {
                addOn_.QueryDword(key, L"CoreLang", core);
            }
        } else {
            addOn_.QueryDword(key, L"CoreLang", core);
            list.assign(1, LOWORD(core));
            for (DWORD index = 0;; ++index) {
                wchar_t name[260] = {};
                // Set again on each pass, because the enumeration writes the name's length back
                // through the pointer.
                DWORD nameSize = 260;
                // Any failure ends the loop, the end of the list included.
                if (addOn_.enumKey(key, index, name, &nameSize, nullptr, nullptr, nullptr,
                                   nullptr) != ERROR_SUCCESS) {
                    break;
                }
                HKEY language = addOn_.Open(path + L"\\" + name);
                DWORD langID = 0;
                if (language != nullptr) {
                    // A subkey without a LangID adds nothing to the list.
                    if (addOn_.QueryDword(language, L"LangID", langID)) {
                        list.push_back(LOWORD(langID));
                    }
                    addOn_.closeKey(language);
                }
            }
        }
        addOn_.closeKey(key);
        // With a stored list and needCore false, CoreLang was not read and this stores 0; such a
        // caller must not use it.
        coreLangID = LOWORD(core);
    }

    // What the automatic instance speaks: the user's language, which is installed.
    WORD CurrentLanguage(WORD& coreLangID, bool needCore) const {
        std::vector<WORD> list;
        InstalledLanguages(list, coreLangID, needCore);
        const WORD user = user_.LangID();
        // The core language is the fallback, so a caller that passes needCore false relies on the
        // user's language being in the list. BenchDriver puts it there.
        return std::find(list.begin(), list.end(), user) != list.end() ? user : coreLangID;
    }

    std::wstring IniValue(const wchar_t* section, const wchar_t* key) const {
        wchar_t value[260] = {};
        // A missing entry reads as "Error", the same text that the library's interface treats as
        // missing.
        GetPrivateProfileStringW(section, key, L"Error", value, 260, driver_.IniPath().c_str());
        return value;
    }

    std::wstring StoredRegion() const {
        HKEY key = addOn_.Open(driver_.DriverKeyPath());
        // The zeroed buffer makes a missing key or value read as an empty string.
        wchar_t region[16] = {};
        DWORD size = sizeof(region);
        if (key != nullptr) {
            addOn_.queryValue(key, L"InstalledRegion", nullptr, nullptr,
                              reinterpret_cast<BYTE*>(region), &size);
            addOn_.closeKey(key);
        }
        // Registry strings need not be terminated, so the last character is forced to zero.
        region[15] = L'\0';
        return region;
    }

private:
    const BenchDriver& driver_;
    const AddOn& addOn_;
    const ConsoleUser& user_;
};

}  // namespace lmwbench
