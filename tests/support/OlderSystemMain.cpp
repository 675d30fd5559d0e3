// The main of a test program whose tests all run as on a system older than 5.1.
#include <gtest/gtest.h>

#include "support/WineVersion.h"

int main(int argc, char** argv) {
    const int relaunched = lmwtest::RelaunchAsWineVersion(L"win2k", 5, 0);
    if (relaunched >= 0) {
        return relaunched;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
