// The user's geographic identifier, which selects the country variant of ink information.
#pragma once

#include <cstddef>

namespace lmw {

// What GetUserNationGeoId gives when no geographic identifier is known.
constexpr int kNoGeoId = -1;

struct CountryGeoId {
    int geoId;
    int countryCode;
};

// Ascending by country code, every code once, ended by {0, 0}.
extern const CountryGeoId CountryGeoIdTable[];
extern const size_t CountryGeoIdTableSize;  // the entries before the terminating one

}  // namespace lmw

// Geographic identifier of the calling thread's user: 1 with it in `geoId`, else -1 with
// -1 there. Falls back on the locale's country code when the system gives none.
int GetUserNationGeoId(int* geoId);

// The identifier that CountryGeoIdTable gives for the user locale's country code, or -1.
int GetGeoIdFromCountryCode();
