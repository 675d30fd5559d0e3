// A printer of one test, on Wine's PostScript driver, deleted when the test ends. Its
// handle reads and writes printer data as a driver's printer handle does.
#pragma once

#include <windows.h>
#include <winspool.h>

#include <string>

namespace lmwtest {

class TestPrinter {
public:
    TestPrinter();
    ~TestPrinter();
    TestPrinter(const TestPrinter&) = delete;
    TestPrinter& operator=(const TestPrinter&) = delete;

    const std::wstring& Name() const { return name_; }
    HANDLE Handle() const { return handle_; }

    void SetData(const wchar_t* valueName, DWORD type, const void* data, DWORD bytes) const;
    // The region buffer as it is recorded: 16 characters, the text and zeros after it.
    void SetRegion(const std::wstring& region) const;

private:
    std::wstring name_;
    HANDLE handle_ = nullptr;
};

}  // namespace lmwtest
