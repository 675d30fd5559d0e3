// Wine tells every process of one executable name the Windows version that
// HKCU\Software\Wine\AppDefaults\<exe name>\Version names, read when the process starts. That
// is how a test runs code as it runs on an older system: in a program started afterwards.
#pragma once

#include <windows.h>

#include <string>

namespace lmwtest {

// Names the version ("win2k", "winxp", "vista", ...) for the executable name while in scope.
class ScopedWineVersion {
public:
    ScopedWineVersion(const std::wstring& exeName, const wchar_t* version);
    ~ScopedWineVersion();
    ScopedWineVersion(const ScopedWineVersion&) = delete;
    ScopedWineVersion& operator=(const ScopedWineVersion&) = delete;

private:
    std::wstring keyPath_;
};

void SetWineVersion(const std::wstring& exeName, const wchar_t* version);

// Runs a program with the given command line (the program's own name included), sharing this
// process's standard handles, and returns its exit code.
DWORD RunProgram(const std::wstring& path, const std::wstring& commandLine);

// Whether the running process is told this major and minor version.
bool ReportsVersion(DWORD major, DWORD minor);

// For a program's main: when the process is not yet told major.minor, names `version` for the
// program's own executable name and runs the program again with the same command line. The
// result is that run's exit code, or -1 when the process already runs as wanted.
int RelaunchAsWineVersion(const wchar_t* version, DWORD major, DWORD minor);

}  // namespace lmwtest
