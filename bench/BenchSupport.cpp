/*
 * Ends the benchmark with exit code 2 on a fatal error, formats 16-bit identifiers and finds the
 * running program's folder.
 */
#include "BenchSupport.h"

#include <cstdio>
#include <cstdlib>
#include <cwchar>

namespace lmwbench {

void Fail(const char* what) {
    std::fprintf(stderr, "lmw_bench: %s (error %lu)\n", what, GetLastError());
    std::exit(2);
}

std::wstring Hex4(unsigned value) {
    wchar_t text[8] = {};
    std::swprintf(text, 8, L"%04x", value & 0xFFFFu);
    return text;
}

std::wstring ProgramFolder() {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    // A length equal to the buffer's size means that the path was cut.
    if (length == 0 || length == MAX_PATH) {
        Fail("the program's path is not known");
    }
    std::wstring folder(path, length);
    // The trailing separator stays, so callers append file names directly.
    return folder.substr(0, folder.find_last_of(L"\\/") + 1);
}

}  // namespace lmwbench
