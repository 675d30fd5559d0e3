#include <string>

#include "core/CLMWrapper.h"
#include "core/OutputBuffer.h"
#include "core/QueryReads.h"
#include "platform/Results.h"
#include "platform/BoundedText.h"
#include "platform/IniFile.h"

namespace {
constexpr unsigned kWatIniCapacity = 64;
}

int CLMWrapper::GetWatFilePath(lmw::QueryReads& reads, const wchar_t* folder, wchar_t* buffer,
                               DWORD* size) {
    if (size == nullptr) {
        return LMW_E_INVALIDARG;
    }
    return lmw::GuardedResult([&] {
        std::wstring extension;
        if (!reads.IniText(lmw::kDriverSection, L"WatFileI", kWatIniCapacity, extension)) {
            return LMW_E_FAIL;
        }
        WORD language = 0;
        const int decided = reads.CurrentLanguage(language);
        if (decided != LMW_OK) {
            return decided;
        }
        // An empty folder names no folder, as a null one does, rather than the root.
        std::wstring path;
        if (folder != nullptr && folder[0] != L'\0') {
            path = folder;
            if (path.back() != L'\\') {
                path += L'\\';
            }
        }
        path += lmw::HexDigits(language, 4) + L"." + extension;
        return lmw::WriteStringOut(path, buffer, size);
    });
}

int CLMWrapper::GetWatFilePath(const wchar_t* folder, wchar_t* buffer, DWORD* size) {
    return lmw::GuardedResult([&] {
        lmw::QueryReads reads(*this);
        return GetWatFilePath(reads, folder, buffer, size);
    });
}
