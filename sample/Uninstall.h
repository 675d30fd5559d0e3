// The sample driver's uninstall: its registration and its language folder removed.
#pragma once

#include <windows.h>

#include <string>

// Returns the number of failures.
int RunUninstall(HMODULE lmw, const wchar_t* driverName, const std::wstring& iniPath,
                 void (*print)(const std::wstring&));
