// Automation strings and variants, freed on scope exit.
#pragma once

#include <windows.h>
#include <oleauto.h>

#include <cwchar>
#include <string>

namespace lmw {

class Bstr {
public:
    Bstr() = default;
    ~Bstr() { reset(); }
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;

    void reset(BSTR value = nullptr) {
        if (value_ != nullptr) {
            SysFreeString(value_);
        }
        value_ = value;
    }
    BSTR get() const { return value_; }
    BSTR* receive() {
        reset();
        return &value_;
    }
    // A null string is the empty string; the text ends at the first terminator.
    std::wstring text() const { return value_ != nullptr ? std::wstring(value_) : std::wstring(); }
    bool IsEmpty() const { return value_ == nullptr || value_[0] == L'\0'; }
    // Up to the first terminator, code unit for code unit; allocates nothing.
    bool Equals(const wchar_t* text) const {
        return value_ != nullptr && wcscmp(value_, text) == 0;
    }

private:
    BSTR value_ = nullptr;
};

class Variant {
public:
    Variant() { VariantInit(&value_); }
    ~Variant() { VariantClear(&value_); }
    Variant(const Variant&) = delete;
    Variant& operator=(const Variant&) = delete;

    VARIANT& get() { return value_; }
    void Clear() { VariantClear(&value_); }
    VARIANT* receive() {
        Clear();
        return &value_;
    }
    bool IsString() const { return value_.vt == VT_BSTR; }
    BSTR string() const { return value_.bstrVal; }
    // Takes a string over, which the variant then frees.
    void SetString(BSTR value) {
        VariantClear(&value_);
        value_.vt = VT_BSTR;
        value_.bstrVal = value;
    }

private:
    VARIANT value_;
};

}  // namespace lmw
