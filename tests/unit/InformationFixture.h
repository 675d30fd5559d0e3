// An instance whose current language is 0x0411, with that language's key registered,
// for the tests of the information queries.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/CLMWrapper.h"
#include "core/GeoId.h"
#include "platform/BoundedText.h"
#include "support/LanguageSetup.h"
#include "support/TestDriver.h"
#include "support/TestRegistry.h"

namespace lmwtest {

// A text answer as the caller sees it.
struct Answer {
    int result;
    std::wstring text;
    DWORD size;
};

class InformationTest : public testing::Test {
protected:
    void SetUp() override {
        LanguageSetup setup(driver);
        setup.SetCoreLang(0x0409);
        languageKey = setup.AddLanguageKey(L"Japanese", 0x0411);
        instance->Initialized = 1;
        instance->Mode = LMW_MODE_DRIVER;
        instance->InstanceLangID = 0x0411;
        int geoId = -1;
        if (GetUserNationGeoId(&geoId) == 1) {
            geoSuffix = L"." + lmw::HexDigits(static_cast<unsigned>(geoId), 8);
        }
    }

    // Mode 2 with a printer region identifier already obtained from the module.
    void AsPrinter(const std::wstring& printerRegionId) const {
        instance->Mode = LMW_MODE_PRINTER;
        instance->PrinterRegionId = printerRegionId;
    }
    void SetRecordedRegion(const std::wstring& region) const {
        wchar_t buffer[kRegionCapacity] = {};
        region.copy(buffer, kRegionCapacity - 1);
        SetValue(driver.DriverKeyPath(), L"InstalledRegion", REG_SZ, buffer, sizeof(buffer));
    }
    // A string value with its terminator in a subkey of the language's key.
    void SetText(const std::wstring& subKey, const wchar_t* name, const std::wstring& text) const {
        SetString(languageKey + L"\\" + subKey, name, text);
    }
    void SetRaw(const std::wstring& subKey, const wchar_t* name, const void* data, DWORD bytes) const {
        SetValue(languageKey + L"\\" + subKey, name, REG_BINARY, data, bytes);
    }

    // One query with a buffer of `capacity` characters (none for 0).
    Answer Ask(DWORD kind, const void* in, DWORD capacity = 512, DWORD inSize = 0) const {
        std::wstring buffer(capacity, L'#');
        Answer answer{0, L"", capacity};
        answer.result = instance->GetInformation(kind, const_cast<void*>(in), inSize,
                                                 capacity != 0 ? &buffer[0] : nullptr, &answer.size);
        if (capacity != 0) {
            answer.text = lmw::TextOf(buffer.c_str(), capacity);
        }
        return answer;
    }
    Answer AskInk(const wchar_t* valueName, DWORD capacity = 512) const {
        return Ask(LMW_INFO_INK, valueName, capacity);
    }
    Answer AskString(const wchar_t* section, const wchar_t* valueName, DWORD capacity = 512) const {
        const LMWInfoRequest request{section, valueName};
        return Ask(LMW_INFO_STRING, &request, capacity);
    }

    TestDriver driver;
    std::unique_ptr<CLMWrapper> instance = driver.MakeInstance();
    std::wstring languageKey;
    std::wstring geoSuffix;  // ".%08x" of the user's geographic identifier; empty without one
};

}  // namespace lmwtest
