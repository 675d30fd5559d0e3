#include <windows.h>

// Loading the library creates no state: everything lives in the instances.
BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) {
    return TRUE;
}
