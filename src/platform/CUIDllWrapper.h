// The driver's user-interface module, loaded at its first use.
#pragma once

class CUIDllWrapper {
public:
    CUIDllWrapper() = default;
    virtual ~CUIDllWrapper() = default;
    CUIDllWrapper(const CUIDllWrapper&) = delete;
    CUIDllWrapper& operator=(const CUIDllWrapper&) = delete;
};
