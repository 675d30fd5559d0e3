#include <climits>
#include <memory>
#include <optional>
#include <vector>

#include "core/CLMWrapper.h"
#include "core/LanguageSubKeys.h"
#include "platform/Results.h"
#include "platform/AddOnKey.h"
#include "platform/IniFile.h"
#include "platform/NumberText.h"

namespace {

constexpr wchar_t kLangID[] = L"LangID";
constexpr size_t kLangIDLength = sizeof(kLangID) / sizeof(kLangID[0]) - 1;
// Region-specific identifiers are named "LangID", a separator and the region code.
constexpr size_t kRegionCodeStart = kLangIDLength + 1;
constexpr size_t kUsualLanguageCount = 64;
// The switch is read into 16 characters, so only its first 15 count.
constexpr size_t kShortcutSwitchLength = 15;

DWORD HexValue(const std::wstring& text) {
    return static_cast<DWORD>(lmw::ParseHexNumber(text));
}

// Writes the string tree below the driver key. The current region is asked once per walk,
// when the first region-specific identifier needs it. A value that cannot be set fails the
// walk: the trees' readers have no fallback for what a definition holds.
class TreeWriter {
public:
    // `startKeyValues`, when given, receives the names of the values set into the key at
    // the walk's starting path itself, which lies outside the tree's own keys.
    TreeWriter(CLMWrapper& instance, const std::wstring& startPath,
               std::vector<std::wstring>* startKeyValues)
        : instance_(instance), startPath_(startPath), startKeyValues_(startKeyValues) {}

    int Write(const StringComponent* node, const std::wstring& path) {
        return lmw::CatchAllResult([&] {
            if (node == nullptr) {
                return LMW_E_INVALIDARG;
            }
            const StringComponent::ChildList* children = node->GetChildren();
            if (children == nullptr) {
                return WriteLeaf(path, node->GetValue());
            }
            const std::wstring childPath = path + L"\\" + node->GetValue();
            for (const StringComponent* child : *children) {
                const int written = Write(child, childPath);
                if (written != LMW_OK) {
                    return written;
                }
            }
            return LMW_OK;
        }, LMW_E_EXCEPTION);
    }

private:
    int WriteLeaf(const std::wstring& path, const std::wstring& text) {
        const size_t cut = path.rfind(L'\\');
        const std::wstring keyPath = cut == std::wstring::npos ? path : path.substr(0, cut);
        const std::wstring name = cut == std::wstring::npos ? path : path.substr(cut + 1);
        const lmw::AddOnKey* key = KeyForWriting(keyPath);
        if (key == nullptr) {
            return LMW_E_FAIL;
        }
        LONG set = ERROR_SUCCESS;
        const wchar_t* setName = name.c_str();
        if (name == L"AddRegion" || name == kLangID) {
            set = key->SetDword(setName, HexValue(text));
        } else if (name.compare(0, kLangIDLength, kLangID) == 0) {
            const std::wstring code =
                name.size() > kRegionCodeStart ? name.substr(kRegionCodeStart) : std::wstring();
            if (!IsCurrentRegion(code)) {
                return LMW_OK;
            }
            setName = kLangID;
            set = key->SetDword(setName, HexValue(text));
        } else {
            const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
            set = bytes <= MAXDWORD
                      ? instance_.AddOnModule->SetValue(key->get(), setName, REG_SZ,
                                                        reinterpret_cast<const BYTE*>(text.c_str()),
                                                        static_cast<DWORD>(bytes))
                      : ERROR_INVALID_PARAMETER;
        }
        if (set != ERROR_SUCCESS) {
            return LMW_E_FAIL;
        }
        if (startKeyValues_ != nullptr && keyPath == startPath_) {
            startKeyValues_->push_back(setName);
        }
        return LMW_OK;
    }

    // The leaves of one composite share a key, which stays open for them all.
    const lmw::AddOnKey* KeyForWriting(const std::wstring& keyPath) {
        if (!openKey_ || openKeyPath_ != keyPath) {
            openKey_.emplace(*instance_.AddOnModule);
            if (openKey_->OpenForWriting(keyPath.c_str()) != ERROR_SUCCESS) {
                openKey_.reset();
                return nullptr;
            }
            openKeyPath_ = keyPath;
        }
        return &*openKey_;
    }

    bool IsCurrentRegion(const std::wstring& code) {
        if (!regionAsked_) {
            regionAsked_ = true;
            regionKnown_ = instance_.GetCurrentRegion(region_) == LMW_OK;
        }
        // Code units, not the linguistic comparison, which ignores some characters.
        return regionKnown_ && region_ == code;
    }

    CLMWrapper& instance_;
    const std::wstring& startPath_;
    std::vector<std::wstring>* startKeyValues_;
    std::optional<lmw::AddOnKey> openKey_;
    std::wstring openKeyPath_;
    bool regionAsked_ = false;
    bool regionKnown_ = false;
    std::wstring region_;
};

int ReadNotRegShortcut(const std::wstring& iniFilePath) {
    std::wstring text;
    if (!lmw::ReadIniValue(iniFilePath.c_str(), L"ShortcutInfo", L"NotRegShortcut", text)) {
        return 0;
    }
    return lmw::ParseDecimalNumber(text.substr(0, kShortcutSwitchLength)) == 1 ? 1 : 0;
}

}  // namespace

int CLMWrapper::WriteLanguageTree(const StringComponent* node, const std::wstring& path) {
    if (!AddOnModule) {
        return LMW_E_FAIL;
    }
    TreeWriter writer(*this, path, nullptr);
    return writer.Write(node, path);
}

int CLMWrapper::WriteInstalledLangIDs(const std::wstring& languageKeyPath) {
    if (!AddOnModule) {
        return LMW_E_FAIL;
    }
    return lmw::CatchAllResult([&] {
        // A buffer that fits a usual driver's languages spares the enumeration's sizing
        // pass; a larger list is asked for again at the size it reports.
        std::vector<WORD> list(kUsualLanguageCount);
        DWORD filled = static_cast<DWORD>(list.size() * sizeof(WORD));
        int read = EnumerateInstalledLangIDs(list.data(), &filled, 0);
        if (read == LMW_E_MOREDATA && filled / sizeof(WORD) > list.size()) {
            list.resize(filled / sizeof(WORD));
            filled = static_cast<DWORD>(list.size() * sizeof(WORD));
            read = EnumerateInstalledLangIDs(list.data(), &filled, 0);
        }
        if (read != LMW_OK) {
            return read;
        }
        lmw::AddOnKey key(*AddOnModule);
        if (key.OpenForWriting(languageKeyPath.c_str()) != ERROR_SUCCESS) {
            return LMW_E_FAIL;
        }
        AddOnModule->SetValue(key.get(), L"InstalledLangIDs", REG_BINARY,
                              reinterpret_cast<const BYTE*>(list.data()), filled);
        return LMW_OK;
    }, LMW_E_EXCEPTION);
}

int CLMWrapper::WriteCoreLang(const std::wstring& languageKeyPath) {
    if (!AddOnModule) {
        return LMW_E_FAIL;
    }
    return lmw::CatchAllResult([&] {
        std::wstring text;
        if (!lmw::ReadIniValue(IniFilePath.c_str(), lmw::kDriverSection, L"LMCLangIDI", text)) {
            return LMW_E_FAIL;
        }
        lmw::AddOnKey key(*AddOnModule);
        if (key.OpenForWriting(languageKeyPath.c_str()) != ERROR_SUCCESS) {
            return LMW_E_FAIL;
        }
        const long core = lmw::ParseHexNumber(text);
        if (core == 0 || core == LONG_MAX || core == LONG_MIN) {
            return LMW_E_FAIL;
        }
        // Readers fall back to the INI key, but a registration without it is not complete.
        return key.SetDword(L"CoreLang", static_cast<DWORD>(core)) == ERROR_SUCCESS ? LMW_OK
                                                                                   : LMW_E_FAIL;
    }, LMW_E_EXCEPTION);
}

int CLMWrapper::MarkAddOnLanguages(const std::wstring& languageKeyPath) {
    if (!AddOnModule) {
        return LMW_E_FAIL;
    }
    return lmw::CatchAllResult([&] {
        lmw::AddOnKey languageKey(*AddOnModule);
        if (languageKey.Open(languageKeyPath.c_str(), KEY_READ) != ERROR_SUCCESS) {
            return LMW_E_FAIL;
        }
        languageKey.ForEachSubKey([&](const std::wstring& name) {
            if (name == lmw::kNotALanguageSubKey) {
                return;
            }
            lmw::AddOnKey subKey(*AddOnModule);
            if (subKey.Open((languageKeyPath + L"\\" + name).c_str(), KEY_WRITE) == ERROR_SUCCESS) {
                subKey.SetDword(L"Add-On", 0);
            }
        });
        return LMW_OK;
    }, LMW_E_EXCEPTION);
}

int CLMWrapper::WriteInstallDefaultLang(WORD language, const std::wstring& languageKeyPath) {
    if (!AddOnModule) {
        return LMW_OK;
    }
    try {
        int found = 0;
        WORD resolved = 0;
        if (ResolveLanguage(language, &found, &resolved) == LMW_OK && found == 1) {
            lmw::AddOnKey key(*AddOnModule);
            if (key.OpenForWriting(languageKeyPath.c_str()) == ERROR_SUCCESS) {
                key.SetDword(L"InstallDefaultLang", resolved);
            }
        }
    } catch (...) {
        // The installation default is optional: without it the decision goes on to the
        // user's own language.
    }
    return LMW_OK;
}

int CLMWrapper::CreateLangInformation(DWORD language) {
    if (Initialized == 0 || !AddOnModule || !ModuleList) {
        return LMW_E_FAIL;
    }
    std::wstring languageKeyPath;
    std::wstring driverKeyPath;
    // Only a language key that was surely absent is this call's to remove again; one that
    // would not open for another reason may hold what an earlier registration wrote.
    bool createsLanguageKey = false;
    std::vector<std::wstring> driverKeyValues;
    const int result = lmw::CatchAllResult([&] {
        const int built = GetLanguageKeyPath(languageKeyPath);
        if (built != LMW_OK) {
            return built;
        }
        {
            lmw::AddOnKey existing(*AddOnModule);
            const LONG opened = existing.Open(languageKeyPath.c_str(), KEY_READ);
            if (opened == ERROR_SUCCESS) {
                return LMW_OK;
            }
            createsLanguageKey = opened == ERROR_FILE_NOT_FOUND;
        }
        const int notRegShortcut = ReadNotRegShortcut(IniFilePath);
        const auto root = std::make_unique<StringComposite>(L"Language");
        const HRESULT read = ModuleList->ReadInformation(root.get(), notRegShortcut);
        if (FAILED(read)) {
            return lmw::ToResultCode(read);
        }
        driverKeyPath = GetDriverKeyPath();
        TreeWriter writer(*this, driverKeyPath, &driverKeyValues);
        const int tree = writer.Write(root.get(), driverKeyPath);
        if (tree != LMW_OK) {
            return tree;
        }
        WriteInstalledLangIDs(languageKeyPath);
        const int core = WriteCoreLang(languageKeyPath);
        if (core != LMW_OK) {
            return core;
        }
        if (LOWORD(language) != LMW_LANGID_NONE) {
            WriteInstallDefaultLang(LOWORD(language), languageKeyPath);
        }
        return MarkAddOnLanguages(languageKeyPath);
    }, LMW_E_EXCEPTION);
    // The language key is what makes a driver count as registered, so a registration that
    // stopped part-way must not leave it behind.
    if (result != LMW_OK && createsLanguageKey) {
        try {
            AddOnModule->DeleteKeyTree(languageKeyPath.c_str());
            if (!driverKeyValues.empty()) {
                lmw::AddOnKey driverKey(*AddOnModule);
                if (driverKey.Open(driverKeyPath.c_str(), KEY_WRITE) == ERROR_SUCCESS) {
                    for (const std::wstring& name : driverKeyValues) {
                        driverKey.DeleteValue(name.c_str());
                    }
                }
            }
        } catch (...) {
            // The failure is reported either way.
        }
    }
    return result;
}
