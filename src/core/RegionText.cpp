#include <string>

#include "core/CLMWrapper.h"
#include "core/OutputBuffer.h"

namespace {

template <typename LookUp>
int AnswerRegionText(LookUp&& lookUp, wchar_t* buffer, DWORD* size) {
    if (size == nullptr) {
        return LMW_E_INVALIDARG;
    }
    std::wstring text;
    const int found = lookUp(text);
    if (found != LMW_OK) {
        return found;
    }
    return lmw::WriteStringOut(text, buffer, size);
}

}  // namespace

int CLMWrapper::GetPrinterRegionIdString(wchar_t* buffer, DWORD* size) {
    return AnswerRegionText([&](std::wstring& id) { return GetPrinterRegionId(id); }, buffer, size);
}

int CLMWrapper::GetCurrentRegionString(wchar_t* buffer, DWORD* size) {
    return AnswerRegionText([&](std::wstring& region) { return GetCurrentRegion(region); }, buffer,
                            size);
}
