// An instance that the exports accept: listed as LMWInitialize lists what it hands out, for
// as long as the test holds it.
#pragma once

#include "api/Boundary.h"

namespace lmwtest {

class ListedInstance {
public:
    explicit ListedInstance(CLMWrapper* instance) : instance_(instance) {
        lmw::RegisterInstance(instance_);
    }
    ~ListedInstance() { lmw::UnregisterInstance(instance_); }
    ListedInstance(const ListedInstance&) = delete;
    ListedInstance& operator=(const ListedInstance&) = delete;

private:
    CLMWrapper* instance_;
};

}  // namespace lmwtest
