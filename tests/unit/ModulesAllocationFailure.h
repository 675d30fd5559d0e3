// Makes every allocation through operator new fail while an object of this class lives,
// so that the out-of-memory paths can be shown. The test program replaces operator new.
#pragma once

namespace lmwtest {

class FailingAllocations {
public:
    FailingAllocations();
    ~FailingAllocations();
    FailingAllocations(const FailingAllocations&) = delete;
    FailingAllocations& operator=(const FailingAllocations&) = delete;
};

}  // namespace lmwtest
