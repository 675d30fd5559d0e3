// Watches and steers the COM calls that this test program makes through its import table:
// CoInitialize and CoUninitialize are logged, CoCreateInstance and SysAllocString can be
// made to fail. Only calls from this program's own image are seen, which includes the
// library code linked into it.
#pragma once

#include <windows.h>
#include <unknwn.h>

#include <string>
#include <vector>

namespace lmwtest {

class ComCallLog {
public:
    ComCallLog();
    ~ComCallLog();
    ComCallLog(const ComCallLog&) = delete;
    ComCallLog& operator=(const ComCallLog&) = delete;

    // One letter per event in order: I for CoInitialize, U for CoUninitialize, and
    // whatever a test adds through Note.
    static std::string Events();
    static void Note(char event);
    // The results that CoInitialize gave, in order.
    static std::vector<HRESULT> InitializeResults();

    // From now on CoCreateInstance answers `result` without creating anything.
    static void FailCreateInstance(HRESULT result);
    static void AllowCreateInstance();
    // From now on CoCreateInstance hands out `object` (with a reference of its own) for any
    // interface it implements; null goes back to the system's service.
    static void AnswerCreateInstance(IUnknown* object);
    // From now on SysAllocString answers null.
    static void FailStringAllocation();
};

// The apartment the calling thread is in, as CoGetApartmentType reports it; -1 when COM
// is not initialised on it.
int CurrentApartment();

}  // namespace lmwtest
