#include "support/HostLinks.h"

#include <windows.h>

#include <stdexcept>
#include <string>


namespace lmwtest {

namespace {

std::string UnixPath(const std::wstring& path) {
    using UnixFileName = char*(CDECL*)(const wchar_t*);
    const auto convert = reinterpret_cast<UnixFileName>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (convert == nullptr) {
        throw std::runtime_error("not running under Wine");
    }
    char* unix = convert(path.c_str());
    if (unix == nullptr) {
        throw std::runtime_error("no host path for a test path");
    }
    std::string result(unix);
    HeapFree(GetProcessHeap(), 0, unix);
    return result;
}

std::wstring Widen(const std::string& text) {
    return std::wstring(text.begin(), text.end());
}

// Wine starts host programs but cannot wait for them, so the caller polls for the effect.
// The handles it reports for such a program are not the program's: the process handle is
// null and the thread handle is whatever lay in Wine's memory, at times the number of a
// handle of this process (once the cached local-machine registry key). They are therefore
// never closed.
template <typename Done>
void RunHostProgram(const std::wstring& program, const std::wstring& arguments, Done done) {
    std::wstring commandLine = arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(program.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process)) {
        throw std::runtime_error("cannot start a host program");
    }
    for (int attempt = 0; attempt < 200; ++attempt) {
        if (done()) {
            return;
        }
        Sleep(50);
    }
    throw std::runtime_error("a host program did not finish");
}

}  // namespace

void MakeHostLink(const std::wstring& target, const std::wstring& link) {
    const size_t slash = link.find_last_of(L'\\');
    const std::string hostLink = UnixPath(link.substr(0, slash)) + "/" +
                                 std::string(link.begin() + static_cast<std::ptrdiff_t>(slash) + 1, link.end());
    RunHostProgram(L"Z:\\bin\\ln", L"ln -s " + Widen(UnixPath(target)) + L" " + Widen(hostLink),
                   [&] { return GetFileAttributesW(link.c_str()) != INVALID_FILE_ATTRIBUTES; });
}

void RemoveHostLink(const std::wstring& link) {
    if (GetFileAttributesW(link.c_str()) == INVALID_FILE_ATTRIBUTES) {
        return;
    }
    RunHostProgram(L"Z:\\bin\\rm", L"rm " + Widen(UnixPath(link)),
                   [&] { return GetFileAttributesW(link.c_str()) == INVALID_FILE_ATTRIBUTES; });
}

}  // namespace lmwtest
