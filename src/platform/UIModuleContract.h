// The entry of the driver's user-interface module and the records that cross into it.
// The module is built apart from this library, so the layouts are fixed here.
#pragma once

#include <windows.h>

#include <cstddef>

// int DRVUIExFunc1(command, reserved (always 0), input, output); 1 means success.
using DRVUIExFunc1Entry = int(WINAPI*)(DWORD command, DWORD reserved, void* input, void* output);

constexpr const char* kUIModuleEntryName = "DRVUIExFunc1";
constexpr int kUIModuleSuccess = 1;

// Command 10: input UIModulePrinterInfo, output a zeroed UIModuleStringResult that the
// module fills with its text for the printer.
constexpr DWORD kUICommandGetPrinterText = 10;
// Command 11: input the Text that command 10 returned, output null; the module frees it.
constexpr DWORD kUICommandFreePrinterText = 11;

struct UIModulePrinterInfo {
    HANDLE PrinterHandle;
    const wchar_t* DriverName;
    const wchar_t* PrinterName;
    DWORD Flags;  // bit 0 only
    DWORD Reserved;
};

struct UIModuleStringResult {
    const wchar_t* Text;  // owned by the module until command 11
    ULONGLONG Reserved;
};

#if defined(_WIN64)
static_assert(sizeof(UIModulePrinterInfo) == 32, "UIModulePrinterInfo layout");
static_assert(offsetof(UIModulePrinterInfo, PrinterHandle) == 0, "UIModulePrinterInfo layout");
static_assert(offsetof(UIModulePrinterInfo, DriverName) == 8, "UIModulePrinterInfo layout");
static_assert(offsetof(UIModulePrinterInfo, PrinterName) == 16, "UIModulePrinterInfo layout");
static_assert(offsetof(UIModulePrinterInfo, Flags) == 24, "UIModulePrinterInfo layout");
static_assert(offsetof(UIModulePrinterInfo, Reserved) == 28, "UIModulePrinterInfo layout");
static_assert(sizeof(UIModuleStringResult) == 16, "UIModuleStringResult layout");
static_assert(offsetof(UIModuleStringResult, Text) == 0, "UIModuleStringResult layout");
static_assert(offsetof(UIModuleStringResult, Reserved) == 8, "UIModuleStringResult layout");
#endif
