#include <string>

#include "core/CLMWrapper.h"
#include "core/OutputBuffer.h"
#include "core/QueryReads.h"
#include "core/RegistryText.h"
#include "platform/Results.h"

int CLMWrapper::ReadURLInfoValue(lmw::QueryReads& reads, const wchar_t* valueName,
                                 std::wstring& text) {
    if (valueName == nullptr) {
        return LMW_E_INVALIDARG;
    }
    return lmw::GuardedResult([&] { return reads.LanguageText(L"URLInfo", valueName, text); });
}

int CLMWrapper::GetURLInfo(lmw::QueryReads& reads, const LMWInfoRequest* request, wchar_t* buffer,
                           DWORD* size) {
    if (request == nullptr || request->KeyName == nullptr || request->ValueName == nullptr ||
        size == nullptr) {
        return LMW_E_INVALIDARG;
    }
    return lmw::GuardedResult([&] {
        std::wstring text;
        const int own = ReadURLInfoValue(reads, request->ValueName, text);
        // The caller's key is not the driver's: it is read with the system's functions.
        if (own != LMW_OK &&
            lmw::ReadSystemText(request->KeyName, request->ValueName, text) != LMW_OK) {
            return own;
        }
        return lmw::WriteStringOut(text, buffer, size);
    });
}

int CLMWrapper::ReadURLInfoValue(const wchar_t* valueName, std::wstring& text) {
    return lmw::GuardedResult([&] {
        lmw::QueryReads reads(*this);
        return ReadURLInfoValue(reads, valueName, text);
    });
}

int CLMWrapper::GetURLInfo(const LMWInfoRequest* request, wchar_t* buffer, DWORD* size) {
    return lmw::GuardedResult([&] {
        lmw::QueryReads reads(*this);
        return GetURLInfo(reads, request, buffer, size);
    });
}
