// Times an export interleaved with its floor and prints the ratio and the add-on calls.
#pragma once

#include <functional>
#include <string>

#include "BenchSupport.h"

namespace lmwbench {

// A measured operation answers a text, so that the export and its floor can be compared.
// `untimed` runs after each timed call, outside the clock (releasing what it made).
struct Measured {
    std::function<std::wstring()> timed;
    std::function<void()> untimed;
};

void Compare(const char* name, const AddOn& addOn, int rounds, const Measured& exported,
             const Measured& floor);
void Skip(const char* name, const char* why);

}  // namespace lmwbench
