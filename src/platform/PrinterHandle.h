// A printer this library opened itself, closed with ClosePrinter on scope exit. A handle
// that a caller handed in is never put in one.
#pragma once

#include <windows.h>
#include <winspool.h>

namespace lmw {

class OpenedPrinter {
public:
    OpenedPrinter() = default;
    ~OpenedPrinter() { reset(); }
    OpenedPrinter(const OpenedPrinter&) = delete;
    OpenedPrinter& operator=(const OpenedPrinter&) = delete;

    // Opens by name; false, holding nothing, when the system gives no handle.
    bool Open(const wchar_t* name, DWORD access) {
        reset();
        PRINTER_DEFAULTSW defaults{nullptr, nullptr, access};
        HANDLE opened = nullptr;
        if (OpenPrinterW(const_cast<wchar_t*>(name), &opened, &defaults) && opened != nullptr) {
            handle_ = opened;
        }
        return handle_ != nullptr;
    }
    void reset() {
        if (handle_ != nullptr) {
            ClosePrinter(handle_);
            handle_ = nullptr;
        }
    }
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_ = nullptr;
};

}  // namespace lmw
