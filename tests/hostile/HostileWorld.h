// Everything the library reads for one test driver, put back to a plain state before each
// hostile case and then spoilt at random: the INI file, every registry key the library
// reads, the language modules' definition files, the uninstall list, the language folder,
// the printer's data and the user-interface module's answer. Sentinel files next to and
// above the language folder show whether anything outside it was deleted.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "hostile/CaseLog.h"
#include "hostile/Rng.h"
#include "platform/LoadedModule.h"
#include "platform/UniqueHandle.h"
#include "support/TestFiles.h"
#include "support/TestPrinter.h"

namespace lmwhostile {

class HostileWorld {
public:
    HostileWorld();
    ~HostileWorld();
    HostileWorld(const HostileWorld&) = delete;
    HostileWorld& operator=(const HostileWorld&) = delete;

    void Prepare(Rng& rng, CaseLog& log);
    void PreparePlain();
    // Failures: a file outside the language folder deleted or marked for deletion at
    // restart, or a module of the driver still loaded. Releases what Prepare held.
    void Finish(std::vector<std::string>& failures);
    // The case's export may have written: the next case rebuilds everything.
    void Touched() {
        registryTouched_ = true;
        filesTouched_ = true;
    }

    const std::wstring& DriverName() const { return driverName_; }
    const std::wstring& IniPath() const { return iniPath_; }
    const std::wstring& Folder() const { return folder_.Path(); }
    const std::wstring& LanguageFolder() const { return languageFolder_; }
    // Files next to and above the language folder, which no clean-up may take.
    const std::vector<std::wstring>& Sentinels() const { return sentinels_; }
    const std::wstring& PrinterName() const { return printer_.Name(); }
    HANDLE PrinterHandle() const { return printer_.Handle(); }

    // A text a caller might pass: mostly a name that the INI file or the registry holds,
    // else a hostile one, or null.
    static std::optional<std::wstring> CallerText(Rng& rng, const std::vector<std::wstring>& names);

private:
    using IniEntry = std::tuple<std::wstring, std::wstring, std::wstring>;

    void WriteBaseline();
    void WriteIni(Rng& rng, CaseLog& log);
    void Spoil(Rng& rng, CaseLog& log);
    void SpoilIniValue(Rng& rng, CaseLog& log);
    void SpoilRegistryValue(Rng& rng, CaseLog& log);
    void SpoilRegistryKeys(Rng& rng, CaseLog& log);
    void SpoilUninstallNames(Rng& rng, CaseLog& log);
    void SpoilDefinition(Rng& rng, CaseLog& log);
    void SpoilLanguageFolder(Rng& rng, CaseLog& log);
    void SpoilPrinterData(Rng& rng, CaseLog& log);
    void SpoilUIModule(Rng& rng, CaseLog& log);
    void NoteWhatMustSurvive();
    void CheckPendingDeletions(std::vector<std::string>& failures) const;
    std::vector<std::wstring> DriverModules() const;

    std::wstring driverName_;
    lmwtest::TestFolder folder_;
    std::wstring iniPath_;
    std::wstring userName_;
    std::wstring driverKey_;
    std::wstring quelmFolder_;     // C:\ProgramData\QUELM
    std::wstring driverFolder_;    // ...\QUELM\<driver>
    std::wstring languageFolder_;  // ...\QUELM\<driver>\Language
    lmwtest::TestPrinter printer_;

    std::vector<IniEntry> ini_;
    int iniFileForm_ = 0;
    bool definitionsSpoilt_ = true;
    bool filesTouched_ = true;
    bool registryTouched_ = true;
    bool iniSpoilt_ = false;
    bool iniOnDiskIsPlain_ = false;
    std::vector<std::wstring> sentinels_;
    std::vector<std::wstring> mustSurvive_;
    std::vector<std::wstring> pendingBefore_;  // the renames at restart as the case began
    lmw::LoadedModule uiModule_;
    lmw::UniqueHandle heldFile_;
};

}  // namespace lmwhostile
