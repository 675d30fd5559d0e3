/*
 * A driver linked against the installed lmw package: it calls the exports through the
 * import library, as a driver built with find_package(lmw) does. Its INI file and its
 * add-on module lie beside the program. Exit code 0 when every answer is the expected one.
 */
#include <stdio.h>
#include <stdlib.h>
#include <wchar.h>
#include <windows.h>

#include "lmw.h"

static int failures = 0;

static void Expect(int condition, const char* what) {
    printf("%s: %s\n", condition ? "ok" : "FAILED", what);
    if (!condition) {
        ++failures;
    }
}

static int AddOnLoaded(const wchar_t* folder) {
    wchar_t path[MAX_PATH];
    swprintf(path, MAX_PATH, L"%lsAddOn.dll", folder);
    return GetModuleHandleW(path) != NULL;
}

int main(void) {
    wchar_t folder[MAX_PATH] = {0};
    wchar_t iniPath[MAX_PATH];
    wchar_t expected[MAX_PATH];
    wchar_t* lastSeparator;
    LMWInitParam param;
    LMWHANDLE handle = NULL;
    DWORD size = 0;
    wchar_t* path;
    int result;

    if (GetModuleFileNameW(NULL, folder, MAX_PATH) == 0 ||
        (lastSeparator = wcsrchr(folder, L'\\')) == NULL) {
        printf("FAILED: the program's folder is unknown\n");
        return 2;
    }
    lastSeparator[1] = L'\0';
    swprintf(iniPath, MAX_PATH, L"%lsDriver.ini", folder);
    swprintf(expected, MAX_PATH, L"%lsConsumerRes.dll", folder);

    Expect(LMWInitialize(LMW_MODE_DRIVER, NULL, &handle) == LMW_E_INVALIDARG,
           "LMWInitialize without its record gives -4");

    ZeroMemory(&param, sizeof(param));
    param.DriverName = L"LmwPackageConsumer";
    param.IniFilePath = iniPath;
    param.WantedLangID = LMW_LANGID_NONE;
    result = LMWInitialize(LMW_MODE_DRIVER, &param, &handle);
    Expect(result == LMW_OK && handle != NULL, "LMWInitialize in mode 1 gives 1 and a handle");
    if (result != LMW_OK) {
        printf("LMWInitialize gave %d\n", result);
        return 1;
    }
    Expect(AddOnLoaded(folder), "the library loaded the driver's add-on module");

    result = LMWGetLibraryPath(handle, L"Resources", L"UIResource", NULL, &size);
    Expect(result == LMW_E_MOREDATA && size == wcslen(expected) + 1,
           "LMWGetLibraryPath without a buffer gives -6 and the size");
    path = (wchar_t*)calloc(size + 1, sizeof(wchar_t));
    if (path == NULL) {
        return 2;
    }
    result = LMWGetLibraryPath(handle, L"Resources", L"UIResource", path, &size);
    Expect(result == LMW_OK && wcscmp(path, expected) == 0,
           "LMWGetLibraryPath gives the resource library beside the INI file");
    free(path);

    Expect(LMWUnInitialize(handle) == LMW_OK, "LMWUnInitialize gives 1");
    Expect(!AddOnLoaded(folder), "the add-on module is unloaded again");
    return failures == 0 ? 0 : 1;
}
