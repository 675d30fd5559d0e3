#include "support/PrinterDataReads.h"

#include <winspool.h>

#include <stdexcept>

#include "support/ImportSlots.h"

namespace lmwtest {

namespace {

using GetPrinterDataEntry = DWORD(WINAPI*)(HANDLE, LPWSTR, LPDWORD, LPBYTE, DWORD, LPDWORD);

// One counter at a time: each test runs in a process of its own.
GetPrinterDataEntry passOn = nullptr;
volatile LONG calls = 0;

DWORD WINAPI CountedGetPrinterData(HANDLE printer, LPWSTR valueName, LPDWORD type, LPBYTE data,
                                   DWORD size, LPDWORD needed) {
    InterlockedIncrement(&calls);
    return passOn(printer, valueName, type, data, size, needed);
}

}  // namespace

PrinterDataReads::PrinterDataReads(HMODULE module)
    : slot_(ImportSlot(module, "winspool.drv", "GetPrinterDataW")) {
    if (slot_ == nullptr) {
        throw std::runtime_error("the module does not import GetPrinterDataW");
    }
    original_ = *slot_;
    passOn = reinterpret_cast<GetPrinterDataEntry>(original_);
    calls = 0;
    if (!PutImport(slot_, reinterpret_cast<void*>(&CountedGetPrinterData))) {
        throw std::runtime_error("the import address table cannot be written");
    }
}

PrinterDataReads::~PrinterDataReads() {
    PutImport(slot_, original_);
}

long PrinterDataReads::Count() const {
    return calls;
}

void PrinterDataReads::Reset() const {
    InterlockedExchange(&calls, 0);
}

}  // namespace lmwtest
