#include <cwchar>
#include <string>
#include <vector>

#include "core/CLMWrapper.h"
#include "platform/BoundedText.h"
#include "platform/IniFile.h"

namespace {

// Same length and the same code units: no case folding, no trimming, and none of the
// linguistic comparison's ignorable characters.
bool SameCode(const std::wstring& entry, const wchar_t* code, size_t codeLength) {
    return entry.size() == codeLength && wmemcmp(entry.data(), code, codeLength) == 0;
}

size_t CodeLength(const wchar_t* region) {
    size_t length = 0;
    while (length < kRegionCapacity && region[length] != L'\0') {
        ++length;
    }
    return length;
}

}  // namespace

void CLMWrapper::ReadRegionList(std::vector<std::wstring>& list) {
    try {
        std::wstring value;
        if (!lmw::ReadIniValue(IniFilePath.c_str(), L"Region Setting", L"Region", value)) {
            return;
        }
        lmw::ForEachListPiece(value, [&](const std::wstring& entry) { list.push_back(entry); });
    } catch (...) {
        // The entries made so far stand.
    }
}

void CLMWrapper::NormalizeRegion(wchar_t* region) {
    if (region == nullptr) {
        return;
    }
    std::vector<std::wstring> list;
    ReadRegionList(list);

    const size_t length = CodeLength(region);
    if (list.empty()) {
        lmw::BoundedCopy(region, kRegionCapacity, L"W", 1);
        return;
    }
    for (const std::wstring& entry : list) {
        if (SameCode(entry, region, length)) {
            return;
        }
    }
    if (list.size() > 1 && lstrcmpW(std::wstring(region, length).c_str(), L"J") == 0) {
        for (const std::wstring& entry : list) {
            if (SameCode(entry, L"W", 1)) {
                lmw::BoundedCopy(region, kRegionCapacity, L"W", 1);
                return;
            }
        }
    }
    // A single entry, or no better match: the first entry is the driver's default.
    lmw::BoundedCopy(region, kRegionCapacity, list.front());
}
