#include "core/GeoId.h"

#include <windows.h>

#include "platform/NumberText.h"

namespace lmw {

// {geographic identifier, country code}
const CountryGeoId CountryGeoIdTable[] = {
    {244, 1}, {39, 2}, {203, 7}, {67, 20}, {209, 27}, {98, 30},
    {176, 31}, {21, 32}, {84, 33}, {217, 34}, {109, 36}, {118, 39},
    {200, 40}, {223, 41}, {14, 43}, {242, 44}, {61, 45}, {221, 46},
    {177, 47}, {191, 48}, {94, 49}, {187, 51}, {166, 52}, {11, 54},
    {32, 55}, {46, 56}, {51, 57}, {249, 58}, {167, 60}, {12, 61},
    {111, 62}, {201, 63}, {183, 64}, {215, 65}, {122, 81}, {134, 82},
    {251, 84}, {45, 86}, {235, 90}, {113, 91}, {190, 92}, {159, 212},
    {4, 213}, {234, 216}, {148, 218}, {129, 254}, {264, 263}, {81, 298},
    {193, 351}, {147, 352}, {68, 353}, {110, 354}, {6, 355}, {77, 358},
    {35, 359}, {141, 370}, {140, 371}, {70, 372}, {7, 374}, {29, 375},
    {241, 380}, {269, 381}, {108, 385}, {212, 386}, {19618, 389}, {75, 420},
    {143, 421}, {24, 501}, {99, 502}, {72, 503}, {106, 504}, {182, 505},
    {54, 506}, {192, 507}, {26, 591}, {66, 593}, {185, 595}, {246, 598},
    {37, 673}, {104, 852}, {151, 853}, {227, 874}, {237, 886}, {165, 960},
    {139, 961}, {126, 962}, {222, 963}, {121, 964}, {136, 965}, {205, 966},
    {261, 967}, {164, 968}, {224, 971}, {117, 972}, {17, 973}, {197, 974},
    {154, 976}, {116, 981}, {5, 994}, {88, 995}, {130, 996},
    {0, 0},
};
const size_t CountryGeoIdTableSize = sizeof(CountryGeoIdTable) / sizeof(CountryGeoIdTable[0]) - 1;

}  // namespace lmw

using lmw::kNoGeoId;

int GetGeoIdFromCountryCode() {
    wchar_t code[8] = {};
    if (GetLocaleInfoW(GetUserDefaultLCID(), LOCALE_ICOUNTRY, code, 8) == 0 || code[0] == L'\0') {
        return kNoGeoId;
    }
    code[7] = L'\0';
    const long number = lmw::ParseDecimalNumber(code);
    for (const lmw::CountryGeoId* entry = lmw::CountryGeoIdTable; entry->countryCode != 0; ++entry) {
        if (entry->countryCode == number) {
            return entry->geoId;
        }
    }
    return kNoGeoId;
}

int GetUserNationGeoId(int* geoId) {
    using GetUserGeoIDEntry = GEOID(WINAPI*)(GEOCLASS);
    int found = kNoGeoId;
    // Looked up at run time: older systems lack the entry.
    if (HMODULE kernel = GetModuleHandleW(L"kernel32.dll")) {
        const auto entry = reinterpret_cast<GetUserGeoIDEntry>(
            reinterpret_cast<void*>(GetProcAddress(kernel, "GetUserGeoID")));
        if (entry != nullptr) {
            found = static_cast<int>(entry(GEOCLASS_NATION));
        }
    }
    if (found == kNoGeoId) {
        found = GetGeoIdFromCountryCode();
    }
    *geoId = found;
    return found != kNoGeoId ? 1 : -1;
}
