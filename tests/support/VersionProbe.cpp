// Answers the library's version test as its exit code (1 true, 0 false), for a test that
// starts it under a chosen Windows version.
#include "platform/WindowsVersion.h"

int main() {
    return lmw::IsWindowsXPOrGreater() ? 1 : 0;
}
