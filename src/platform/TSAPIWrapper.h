// The terminal-services entries, loaded at run time from the system folder.
#pragma once

class TSAPIWrapper {
public:
    TSAPIWrapper() = default;
    virtual ~TSAPIWrapper() = default;
    TSAPIWrapper(const TSAPIWrapper&) = delete;
    TSAPIWrapper& operator=(const TSAPIWrapper&) = delete;
};
