// Counts the calls that a loaded module makes to GetPrinterDataW: while an instance lives,
// the module's import of it leads to a counting stand-in, which passes every call on.
#pragma once

#include <windows.h>

namespace lmwtest {

class PrinterDataReads {
public:
    explicit PrinterDataReads(HMODULE module);  // throws when the module does not import it
    ~PrinterDataReads();
    PrinterDataReads(const PrinterDataReads&) = delete;
    PrinterDataReads& operator=(const PrinterDataReads&) = delete;

    long Count() const;
    void Reset() const;

private:
    void** slot_ = nullptr;
    void* original_ = nullptr;
};

}  // namespace lmwtest
