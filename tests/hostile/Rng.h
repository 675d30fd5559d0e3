// The hostile cases' source of choices: a small deterministic generator, so that a case
// is the same on every machine and can be run again from its seed and number alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lmwhostile {

class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}

    uint64_t Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    uint32_t Below(uint32_t count) { return count == 0 ? 0 : static_cast<uint32_t>(Next() % count); }
    bool Percent(uint32_t percent) { return Below(100) < percent; }

    template <typename T, size_t N>
    const T& Pick(const T (&items)[N]) {
        return items[Below(static_cast<uint32_t>(N))];
    }
    template <typename T>
    const T& Pick(const std::vector<T>& items) {
        return items[Below(static_cast<uint32_t>(items.size()))];
    }

private:
    uint64_t state_;
};

// The seed of one case, from the run's seed and the case's number.
inline uint64_t CaseSeed(uint64_t runSeed, uint64_t caseNumber) {
    Rng mix(runSeed ^ (caseNumber * 0xD1B54A32D192ED03ULL));
    return mix.Next();
}

}  // namespace lmwhostile
