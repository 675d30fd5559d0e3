#include <vector>

#include "core/CLMWrapper.h"
#include "core/LanguageReads.h"
#include "platform/Results.h"

namespace {

constexpr WORD kPrimaryLanguageMask = 0x03FF;
constexpr WORD kSublanguageMask = 0xFC00;

struct FallbackPair {
    WORD wanted;
    WORD fallback;
};

// Chinese variants that are served by another variant before any other rule applies.
constexpr FallbackPair kFallbackPairs[] = {
    {0x0C04, 0x0404},  // Hong Kong SAR: Taiwan
    {0x1404, 0x0404},  // Macao SAR: Taiwan
    {0x1004, 0x0804},  // Singapore: People's Republic of China
};

bool IsListed(const std::vector<WORD>& list, WORD langID) {
    for (WORD listed : list) {
        if (listed == langID) {
            return true;
        }
    }
    return false;
}

}  // namespace

int CLMWrapper::ResolveLanguage(WORD wanted, int* found, WORD* resolved) {
    *found = 0;
    if (wanted == LMW_LANGID_AUTO) {
        *found = 1;
        *resolved = LMW_LANGID_AUTO;
        return LMW_OK;
    }
    // The size call and the fill call below, and the core language, share one reading.
    lmw::LanguageReadScope scope(*this);
    bool isFound = false;
    WORD match = 0;
    const int result = lmw::CatchAllResult([&] {
        DWORD byteCount = 0;
        const int sized = GetInstalledLangIDs(nullptr, &byteCount);
        if (sized != LMW_E_MOREDATA || byteCount == 0) {
            WORD core = 0;
            if (GetCoreLang(&core) == LMW_OK && core == wanted) {
                isFound = true;
                match = core;
                return LMW_OK;
            }
            return sized;
        }
        std::vector<WORD> list((byteCount + 1) / sizeof(WORD));
        DWORD filled = static_cast<DWORD>(list.size() * sizeof(WORD));
        const int read = GetInstalledLangIDs(list.data(), &filled);
        if (read != LMW_OK) {
            return read;
        }
        list.resize(filled / sizeof(WORD) < list.size() ? filled / sizeof(WORD) : list.size());

        if (IsListed(list, wanted)) {
            isFound = true;
            match = wanted;
            return LMW_OK;
        }
        for (const FallbackPair& pair : kFallbackPairs) {
            if (pair.wanted != wanted) {
                continue;
            }
            if (IsListed(list, pair.fallback)) {
                isFound = true;
                match = pair.fallback;
                return LMW_OK;
            }
            // Without its fallback, such a variant is served by the core language, listed or
            // not, before any other variant of its primary language.
            WORD core = 0;
            if (GetCoreLang(&core) == LMW_OK) {
                isFound = true;
                match = core;
                return LMW_OK;
            }
            break;
        }
        // Another variant of the same primary language: the smallest sublanguage, of equal
        // ones the first listed.
        WORD best = 0xFFFF;
        for (WORD listed : list) {
            if ((listed & kPrimaryLanguageMask) == (wanted & kPrimaryLanguageMask) &&
                (listed & kSublanguageMask) < (best & kSublanguageMask)) {
                best = listed;
                isFound = true;
            }
        }
        match = best;
        return LMW_OK;
    }, LMW_E_EXCEPTION);
    if (result == LMW_OK && isFound) {
        *found = 1;
        *resolved = match;
    }
    return result;
}
