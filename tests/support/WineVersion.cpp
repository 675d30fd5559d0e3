/*
 * Chooses the Windows version that Wine reports to a program, and starts programs to run under it.
 * RelaunchAsWineVersion joins the steps: it checks the reported version, writes the wanted one,
 * starts its own executable again and passes on the exit code. An environment variable inherited
 * by the second run keeps it from starting a third.
 */
#include "support/WineVersion.h"

#include <cstdio>
#include <stdexcept>

#include "platform/UniqueHandle.h"

namespace lmwtest {

namespace {

constexpr wchar_t kAppDefaults[] = L"Software\\Wine\\AppDefaults\\";
constexpr wchar_t kRelaunchedMark[] = L"LMW_TEST_RELAUNCHED";

std::wstring OwnPath() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
}

}  // namespace

void SetWineVersion(const std::wstring& exeName, const wchar_t* version) {
    const std::wstring keyPath = kAppDefaults + exeName;
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, keyPath.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                        &key, nullptr) != ERROR_SUCCESS) {
        throw std::runtime_error("cannot create the Wine application key");
    }
    const LONG set = RegSetValueExW(key, L"Version", 0, REG_SZ, reinterpret_cast<const BYTE*>(version),
                                    static_cast<DWORD>((wcslen(version) + 1) * sizeof(wchar_t)));
    // Closed before the result is checked, so the throw leaves no key open.
    RegCloseKey(key);
    if (set != ERROR_SUCCESS) {
        throw std::runtime_error("cannot set the Wine application version");
    }
}

ScopedWineVersion::ScopedWineVersion(const std::wstring& exeName, const wchar_t* version)
    : keyPath_(kAppDefaults + exeName) {
    SetWineVersion(exeName, version);
}

ScopedWineVersion::~ScopedWineVersion() {
    // The executable's whole key goes, with any other value stored under it.
    RegDeleteTreeW(HKEY_CURRENT_USER, keyPath_.c_str());
    RegDeleteKeyW(HKEY_CURRENT_USER, keyPath_.c_str());
}

DWORD RunProgram(const std::wstring& path, const std::wstring& commandLine) {
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process = {};
    // CreateProcessW may write into the command line, so it gets a copy.
    std::wstring mutableLine = commandLine;
    // The child writes to the same output; text still buffered here would otherwise appear after
    // the child's.
    fflush(stdout);
    fflush(stderr);
    if (!CreateProcessW(path.c_str(), &mutableLine[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &process)) {
        throw std::runtime_error("cannot start a test program");
    }
    lmw::UniqueHandle processHandle(process.hProcess);
    lmw::UniqueHandle threadHandle(process.hThread);
    WaitForSingleObject(processHandle.get(), INFINITE);
    DWORD exitCode = 0;
    GetExitCodeProcess(processHandle.get(), &exitCode);
    return exitCode;
}

bool ReportsVersion(DWORD major, DWORD minor) {
    using GetVersionEntry = LONG(WINAPI*)(OSVERSIONINFOW*);
    auto getVersion = reinterpret_cast<GetVersionEntry>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlGetVersion")));
    // RtlGetVersion requires the structure size to be set first, and returns 0 on success.
    OSVERSIONINFOW info = {};
    info.dwOSVersionInfoSize = sizeof(info);
    return getVersion != nullptr && getVersion(&info) == 0 && info.dwMajorVersion == major &&
           info.dwMinorVersion == minor;
}

int RelaunchAsWineVersion(const wchar_t* version, DWORD major, DWORD minor) {
    if (ReportsVersion(major, minor)) {
        return -1;
    }
    // The mark is set and the version is still wrong, so another start would not help.
    if (GetEnvironmentVariableW(kRelaunchedMark, nullptr, 0) != 0) {
        fprintf(stderr, "Wine does not report version %lu.%lu for this program\n", major, minor);
        return 2;
    }
    const std::wstring path = OwnPath();
    // Takes the text after the last separator, "a.exe" from "C:\t\a.exe". Without a separator,
    // npos + 1 wraps to 0 and the whole path is kept.
    SetWineVersion(path.substr(path.find_last_of(L"\\/") + 1), version);
    // Set before the start, because the child copies the environment at that moment.
    SetEnvironmentVariableW(kRelaunchedMark, L"1");
    return static_cast<int>(RunProgram(path, GetCommandLineW()));
}

}  // namespace lmwtest
