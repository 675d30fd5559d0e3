// The exception a COM step raises when it cannot go on, carrying its HRESULT.
#pragma once

#include <windows.h>

#include <exception>

namespace lmw {

class ComError : public std::exception {
public:
    explicit ComError(HRESULT result) : result_(result) {}
    HRESULT Result() const { return result_; }
    const char* what() const noexcept override { return "COM error"; }

private:
    HRESULT result_;
};

}  // namespace lmw
