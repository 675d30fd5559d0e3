// The driver's installed language modules, as listed in its INI file.
#pragma once

class CLMCFWrapper {
public:
    CLMCFWrapper() = default;
    virtual ~CLMCFWrapper() = default;
    CLMCFWrapper(const CLMCFWrapper&) = delete;
    CLMCFWrapper& operator=(const CLMCFWrapper&) = delete;
};
