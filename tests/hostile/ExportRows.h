// The hostile cases' table of exports: one row per export of lmw.dll, each with its
// documented result codes and its own mutators of the caller's arguments. A row runs only
// when lmw.dll exports it.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "hostile/CaseLog.h"
#include "hostile/HostileMemory.h"
#include "hostile/HostileWorld.h"
#include "hostile/Rng.h"
#include "lmw.h"

namespace lmwhostile {

enum class HandleKind { Live, Null, Foreign };

struct CaseContext {
    Rng& rng;
    CaseLog& log;
    const HostileWorld& world;
    std::vector<std::string>& failures;
    PFN_LMWInitialize initialize = nullptr;
    PFN_LMWUnInitialize unInitialize = nullptr;
    LMWHANDLE handle = nullptr;
    HandleKind handleKind = HandleKind::Null;
    bool handleReleased = false;   // the row released the live handle itself
    bool requiredMissing = false;  // an argument that the boundary requires besides the handle is null

    void Expect(bool holds, const std::string& what) {
        if (!holds) {
            failures.push_back(what);
        }
    }
};

struct ExportRow {
    const char* name;
    bool takesHandle;
    bool writes;  // may change the registry, printer data or files
    std::vector<int> documented;
    // Builds the arguments, calls the export and checks what it wrote; returns its result.
    int (*call)(FARPROC entry, CaseContext& context);
};

const std::vector<ExportRow>& ExportRows();

// The record LMWInitialize receives for the world's driver, in read-only memory.
class WorldParam {
public:
    WorldParam(const HostileWorld& world, Rng& rng, CaseLog& log);
    LMWInitParam* get() { return static_cast<LMWInitParam*>(const_cast<void*>(block_.get())); }

private:
    EdgeString driverName_;
    EdgeString iniPath_;
    EdgeString printerName_;
    EdgeBlock block_;
};

}  // namespace lmwhostile
