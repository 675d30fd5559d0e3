/*
 * Gives one test a print queue of its own and takes it away again. The constructor installs the
 * driver, clears a queue of the same name, adds the new one and ends with a handle opened for full
 * printer access. The setters write through that handle and the destructor deletes the queue with
 * it. A failed install, add or open throws, so a finished object holds an open handle.
 */
#include "support/TestPrinter.h"

#include <stdexcept>

#include "support/TestFiles.h"

namespace lmwtest {

namespace {

void InstallDriver() {
    wchar_t driverName[] = L"Wine PostScript Driver";
    wchar_t driverFile[] = L"wineps.drv";
    wchar_t dataFile[] = L"generic.ppd";
    DRIVER_INFO_3W driver{};
    driver.cVersion = 3;
    driver.pName = driverName;
    driver.pDriverPath = driverFile;
    driver.pConfigFile = driverFile;
    driver.pDataFile = dataFile;
    // The destructor removes the printer but not the driver, so a later printer can find the
    // driver already installed, which counts as success.
    if (!AddPrinterDriverExW(nullptr, 3, reinterpret_cast<BYTE*>(&driver), APD_COPY_NEW_FILES) &&
        GetLastError() != ERROR_PRINTER_DRIVER_ALREADY_INSTALLED) {
        throw std::runtime_error("the test printer driver does not install");
    }
}

}  // namespace

TestPrinter::TestPrinter() : name_(L"lmw " + UniqueTestName()) {
    InstallDriver();
    // Wine reuses process ids, so a test program that crashed can leave this very printer.
    PRINTER_DEFAULTSW leftoverAccess{nullptr, nullptr, PRINTER_ALL_ACCESS};
    HANDLE leftover = nullptr;
    if (OpenPrinterW(&name_[0], &leftover, &leftoverAccess)) {
        DeletePrinter(leftover);
        ClosePrinter(leftover);
    }
    wchar_t driverName[] = L"Wine PostScript Driver";
    wchar_t port[] = L"FILE:";
    wchar_t processor[] = L"WinPrint";
    wchar_t dataType[] = L"RAW";
    PRINTER_INFO_2W info{};
    info.pPrinterName = &name_[0];
    info.pPortName = port;
    info.pDriverName = driverName;
    info.pPrintProcessor = processor;
    info.pDatatype = dataType;
    HANDLE added = AddPrinterW(nullptr, 2, reinterpret_cast<BYTE*>(&info));
    if (added == nullptr) {
        throw std::runtime_error("the test printer cannot be added");
    }
    PRINTER_DEFAULTSW defaults{nullptr, nullptr, PRINTER_ALL_ACCESS};
    if (!OpenPrinterW(&name_[0], &handle_, &defaults)) {
        // The destructor does not run for an object whose constructor throws, so the new printer
        // is deleted here.
        DeletePrinter(added);
        ClosePrinter(added);
        throw std::runtime_error("the test printer does not open");
    }
    ClosePrinter(added);
}

TestPrinter::~TestPrinter() {
    // Deleting needs the open handle, so closing comes second.
    DeletePrinter(handle_);
    ClosePrinter(handle_);
}

void TestPrinter::SetData(const wchar_t* valueName, DWORD type, const void* data,
                          DWORD bytes) const {
    std::wstring name(valueName);
    if (SetPrinterDataW(handle_, &name[0], type,
                        static_cast<BYTE*>(const_cast<void*>(data)), bytes) != ERROR_SUCCESS) {
        throw std::runtime_error("the test printer's data cannot be set");
    }
}

void TestPrinter::SetRegion(const std::wstring& region) const {
    wchar_t buffer[16] = {};
    // At most 15 characters are copied, so the last one stays zero. All 32 bytes are stored
    // whatever the length: "EU" is followed by 14 zeros.
    region.copy(buffer, 15);
    SetData(L"InstalledRegion", REG_SZ, buffer, sizeof(buffer));
}

}  // namespace lmwtest
