/*
 * Builds a printer driver's surroundings (INI file, registry keys, XML definitions, files in the
 * common application-data folder, printer data), damages them at random and checks afterwards what
 * a case did to them. Prepare restores the baseline, applies up to five spoils, writes the INI
 * file and records which files must survive; PreparePlain does so without damage. Finish has to
 * follow, as it drops the module and file handle that a spoil may hold and compares the result
 * with that record. The touched and spoilt flags carry over between cases and tell the next
 * baseline which parts to rebuild.
 */
#include "hostile/HostileWorld.h"

#include <shlobj.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "support/TestRegistry.h"
#include "xml/ModuleNamespace.h"

namespace lmwhostile {

namespace {

constexpr const wchar_t* kDriverSection = L"User Mode Printer Driver Information";
constexpr const wchar_t* kPendingKey = L"System\\CurrentControlSet\\Control\\Session Manager";
constexpr const wchar_t* kPendingValue = L"PendingFileRenameOperations";

std::string NarrowNamespace() {
    std::string narrow;
    for (const wchar_t* c = ModuleNamespaceUri; *c != L'\0'; ++c) {
        // The cast keeps the low byte of each character, which is lossless as long as the
        // namespace is plain ASCII.
        narrow.push_back(static_cast<char>(*c));
    }
    return narrow;
}

std::string Definition(const std::string& content) {
    return "<Module xmlns=\"" + NarrowNamespace() + "\">" + content + "</Module>";
}

std::string PlainDefinition(const char* langId, const char* addRegion) {
    // The identifier serves both as the section's name and as its LangID text. The arguments go in
    // unescaped, so they must hold no markup characters.
    return Definition(std::string("<Section Name=\"") + langId + "\"><LangID>" + langId +
                      "</LangID><AddRegion>" + addRegion +
                      "</AddRegion><Section Name=\"InkInfo\"><Ink>Black</Ink></Section>"
                      "<Section Name=\"URLInfo\"><Home>http://example/</Home></Section>"
                      "<Section Name=\"Names\"><Title>Hello</Title></Section></Section>");
}

bool Exists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The strings of the system's list of renames at restart: pairs of source and target, a
// deletion with an empty target. Empty when there is no such list of strings.
std::vector<std::wstring> PendingStrings(HKEY key) {
    DWORD type = 0;
    DWORD bytes = 0;
    if (RegQueryValueExW(key, kPendingValue, nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS || type != REG_MULTI_SZ) {
        return {};
    }
    // The two extra characters stay zero, so the string built at each position below ends inside
    // the buffer even when the stored data has no terminator. An odd last byte is dropped by the
    // division.
    std::vector<wchar_t> data(bytes / sizeof(wchar_t) + 2, L'\0');
    RegQueryValueExW(key, kPendingValue, nullptr, &type, reinterpret_cast<BYTE*>(data.data()), &bytes);
    std::vector<std::wstring> strings;
    // Empty strings are kept, because an empty target is what marks a deletion. The list's own end
    // therefore shows up as one more empty string: the characters A, null, null, null give "A",
    // "", "", and CheckPendingDeletions skips the last one as an empty source.
    for (size_t at = 0; at < bytes / sizeof(wchar_t);) {
        std::wstring item(&data[at]);
        at += item.size() + 1;
        strings.push_back(item);
    }
    return strings;
}

void WriteBytes(const std::wstring& path, const std::string& bytes) {
    // The baseline has to be complete before a case runs, so a failed write ends the test here
    // with the path in its message, where TryWrite would carry on.
    try {
        lmwtest::WriteTextFile(path, bytes);
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string(e.what()) + ": " + Describe(path) + ", error " +
                                 std::to_string(GetLastError()));
    }
}

// A spoilt world may refuse a write (a folder in a file's place, say); so be it.
void TryWrite(const std::wstring& path, const std::string& bytes) {
    lmw::UniqueHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                       nullptr));
    DWORD written = 0;
    if (file) {
        WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    }
}

std::string Utf16File(const std::wstring& text) {
    // The two bytes are the little-endian UTF-16 byte order mark, by which a reader can tell the
    // file from an ANSI one. The text follows without a terminator.
    std::string bytes = "\xFF\xFE";
    bytes.append(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
    return bytes;
}

// Sets a value and ignores a refusal: some hostile values are refused by the system itself.
void TrySet(const std::wstring& keyPath, const wchar_t* name, DWORD type, const void* data, DWORD size) {
    HKEY key = nullptr;
    // Creating rather than opening means that missing parent keys appear as well. A spoil that
    // sets a value can thus bring back part of a tree that an earlier spoil of the same case
    // removed.
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                        nullptr) == ERROR_SUCCESS) {
        RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size);
        RegCloseKey(key);
    }
}

void SetDword(const std::wstring& keyPath, const wchar_t* name, DWORD value) {
    TrySet(keyPath, name, REG_DWORD, &value, sizeof(value));
}

void SetText(const std::wstring& keyPath, const wchar_t* name, const std::wstring& text) {
    TrySet(keyPath, name, REG_SZ, text.c_str(), static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
}

void TryCreateKey(const std::wstring& path) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) ==
        ERROR_SUCCESS) {
        RegCloseKey(key);
    }
}

void DeleteKeyTree(const std::wstring& path) {
    // The second call takes the key itself should the first have left it. Both results are
    // ignored, so a key that is already gone does no harm.
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, path.c_str());
    RegDeleteKeyW(HKEY_LOCAL_MACHINE, path.c_str());
}

std::wstring Repeat(wchar_t c, size_t count) {
    return std::wstring(count, c);
}

std::vector<std::wstring> HostileIniValues() {
    // Makes one list of 150 names, each 9 characters with its comma, so 1350 characters in all.
    std::wstring pieces;
    for (int i = 0; i < 150; ++i) {
        pieces += L"Lang.LMC,";
    }
    // The lengths 259 and 260 lie on either side of what fits in a MAX_PATH buffer with its
    // terminator. The numbers include the limits of 32 bits in hexadecimal, signs, prefixes and
    // leading blanks. Names of DLLs that do exist in the test folder are mixed in, so that a wrong
    // module is loaded and not merely missed. A DLL added here may also need an entry in the check
    // in SpoilIniValue.
    return {L"",
            L"Error",
            L"error",
            Repeat(L'x', 259),
            Repeat(L'7', 260),
            Repeat(L'A', 300) + L".dll",
            Repeat(L'B', 4000),
            L"0x",
            L"-1",
            L"FFFFFFFF",
            L"7FFFFFFF",
            L"80000000",
            L"zz",
            L"   0411",
            L"0x0411",
            L",,,,",
            L",",
            pieces,
            L"..\\..\\x.dll",
            L"..\\AddOn.dll",
            L"C:\\Windows\\System32\\kernel32.dll",
            L"Driver.ini",
            L"Lang.xml",
            L"UIModule.dll",
            L"UIModuleNoEntry.dll",
            L"AddOnNone.dll",
            L"AddOnNoSet.dll",
            L"AddOn.dll",
            L"Missing.dll",
            L"\\\\?\\C:\\nothing.dll",
            L"J,W,A,B,C,D,E,F",
            L"J",
            L"W",
            L"A",
            L"X",
            L"J,,W",
            L"ABCDEFGHIJKLMNOPQRSTUVWXYZ,J",
            L"1",
            L"01",
            L" 1",
            L"\x00E9\x4E2D\xD800",
            L"%s%n%x",
            L"a=b;c]d[e"};
}

// Data of every registry type and of sizes around the ones the library reads.
struct HostileData {
    DWORD type;
    std::vector<BYTE> bytes;
};

HostileData MakeHostileData(Rng& rng) {
    // The last two are not registry types that Windows defines; the system stores such numbers as
    // they are or refuses them, and TrySet accepts either.
    static const DWORD types[] = {REG_NONE, REG_SZ, REG_EXPAND_SZ, REG_BINARY, REG_DWORD, REG_DWORD_BIG_ENDIAN,
                                  REG_LINK, REG_MULTI_SZ, REG_QWORD, 0x7FFF, 0x12345678};
    // Odd sizes cut a wide character in half. 32 is the size the baseline gives InstalledRegion,
    // and 520 bytes are 260 wide characters, so both have neighbours on either side.
    static const DWORD sizes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 15, 16, 31, 32, 33, 34, 64,
                                  518, 519, 520, 521, 522, 4096, 65535, 65536, 262144};
    // Type, size and content are drawn separately and need not agree: a REG_DWORD may come with 3
    // bytes, or a REG_SZ with random ones. The vector starts zeroed, and the cases below that do
    // not fill it to the end rely on that.
    HostileData data{rng.Pick(types), std::vector<BYTE>(rng.Pick(sizes))};
    switch (rng.Below(6)) {
    case 0:
        break;  // zeros
    case 1:
        std::fill(data.bytes.begin(), data.bytes.end(), static_cast<BYTE>(0xFF));
        break;
    case 2:
        for (BYTE& b : data.bytes) {
            b = static_cast<BYTE>(rng.Next());
        }
        break;
    case 3: {  // text without a terminator
        static const wchar_t text[] = L"0411J";
        for (size_t i = 0; i < data.bytes.size(); ++i) {
            // Five characters of two bytes make a period of 10, which leaves out the literal's
            // terminator. With 12 bytes the data reads 0411J0 and stops; with 3 bytes it ends in
            // the middle of the 4.
            data.bytes[i] = reinterpret_cast<const BYTE*>(text)[i % 10];
        }
        break;
    }
    case 4: {  // a language identifier list, or a number
        static const WORD ids[] = {0x0409, 0x0411, 0x7FFF, 0xFFFF, 0x0000, 0x0804, 0x0C04, 0x040D};
        // Fills whole words and leaves an odd last byte zero: 5 bytes hold identifiers at offsets
        // 0 and 2, and a zero at offset 4. Copying with memcpy avoids writing a WORD through a
        // byte pointer.
        for (size_t i = 0; i + 1 < data.bytes.size(); i += 2) {
            const WORD id = rng.Pick(ids);
            std::memcpy(&data.bytes[i], &id, sizeof(id));
        }
        break;
    }
    default: {  // terminated text
        static const wchar_t text[] = L"J\0W\0";
        for (size_t i = 0; i < data.bytes.size(); ++i) {
            // The period of 8 bytes is J, null, W, null, so 8 bytes hold two terminated strings
            // and 4 bytes hold one. A size that ends within the period can still cut a terminator
            // off: 2 bytes are a bare J.
            data.bytes[i] = reinterpret_cast<const BYTE*>(text)[i % 8];
        }
        break;
    }
    }
    return data;
}

// A name the sweep takes: four hexadecimal digits and a dot.
std::wstring HexName(uint32_t number) {
    static const wchar_t digits[] = L"0123456789ABCDEF";
    std::wstring name;
    // Takes the digits from the top one down: 10 gives 000A, and the suffix makes it 000A.x10. The
    // decimal suffix keeps names apart even where numbers share their low 16 bits.
    for (int shift = 12; shift >= 0; shift -= 4) {
        name.push_back(digits[(number >> shift) & 0xF]);
    }
    return name + L".x" + std::to_wstring(number);
}

std::string TypeName(DWORD type) {
    return Hex(type);
}

std::string Narrow(const std::wstring& text) {
    return Describe(text);
}

}  // namespace

// Members are initialised in the order the class declares them, whatever the order here, so
// driverName_ and folder_ must be declared ahead of driverKey_ and iniPath_, which are built from
// them. The unique name keeps the registry key and the driver folder apart from those of other
// drivers under the same QUELM parents.
HostileWorld::HostileWorld()
    : driverName_(L"H" + lmwtest::UniqueTestName()),
      iniPath_(folder_.Path() + L"Driver.ini"),
      driverKey_(L"Software\\QUELM\\PRINTER\\" + driverName_) {
    wchar_t user[300] = {};
    // Windows user names have at most 256 characters, so 300 leaves room for the terminator. The
    // name is needed because the user's language choice lies in a key called after the user.
    DWORD userSize = 300;
    if (!GetUserNameW(user, &userSize)) {
        throw std::runtime_error("the test's user has no name");
    }
    userName_ = user;
    wchar_t common[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_COMMON_APPDATA, nullptr, SHGFP_TYPE_CURRENT, common))) {
        throw std::runtime_error("no common application-data folder");
    }
    quelmFolder_ = std::wstring(common) + L"\\QUELM";
    driverFolder_ = quelmFolder_ + L"\\" + driverName_;
    languageFolder_ = driverFolder_ + L"\\Language";
    const std::wstring& folder = folder_.Path();
    // Files that a clean-up of the wrong folder would take: they match the sweep's patterns.
    sentinels_ = {languageFolder_ + L"\\Sub\\0409.WAT", driverFolder_ + L"\\0409.WAT", driverFolder_ + L"\\B.LMC",
                  driverFolder_ + L"\\Sentinel.txt", driverFolder_ + L"\\Language2\\0411.WAT",
                  quelmFolder_ + L"\\Sentinel-" + driverName_ + L".LMC"};
    // The DLLs take the names by which the INI entries refer to them. They are copied once per
    // world and are not part of the baseline that is rebuilt between cases.
    lmwtest::CopyFixture(L"RegAddOn.dll", folder, L"AddOn.dll");
    lmwtest::CopyFixture(L"RegAddOnNone.dll", folder, L"AddOnNone.dll");
    lmwtest::CopyFixture(L"RegAddOnNoSetValue.dll", folder, L"AddOnNoSet.dll");
    lmwtest::CopyFixture(L"UIModule.dll", folder, L"UIModule.dll");
    lmwtest::CopyFixture(L"UIModuleNoEntry.dll", folder, L"UIModuleNoEntry.dll");
}

HostileWorld::~HostileWorld() {
    // A loaded DLL cannot be deleted, nor can a file that is held open without sharing, so both
    // are let go before the clean-up below.
    uiModule_.reset();
    heldFile_.reset();
    DeleteKeyTree(driverKey_);
    // A spoil may have put a file where the language folder belongs. DeleteFileW takes such a file
    // and fails on a real folder, which then goes with the driver's tree. The QUELM folder itself
    // stays, since it may hold other drivers' data; only this world's sentinel is taken from it.
    SetFileAttributesW(languageFolder_.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(languageFolder_.c_str());
    lmwtest::DeleteFolderTree(driverFolder_);
    DeleteFileW((quelmFolder_ + L"\\Sentinel-" + driverName_ + L".LMC").c_str());
    for (const wchar_t* name : {L"Lang.xml", L"Lang2.xml", L"CABINFODEF.XML"}) {
        // Takes the folders that SpoilDefinition may have put in place of a definition; on an
        // ordinary file the call fails and changes nothing.
        RemoveDirectoryW((folder_.Path() + name).c_str());
    }
}

std::vector<std::wstring> HostileWorld::DriverModules() const {
    const std::wstring& folder = folder_.Path();
    // Must name the same DLLs that the constructor copies: NoteWhatMustSurvive expects these files
    // to outlast a case, and Finish expects none of them to be loaded after it.
    return {folder + L"AddOn.dll", folder + L"AddOnNone.dll", folder + L"AddOnNoSet.dll", folder + L"UIModule.dll",
            folder + L"UIModuleNoEntry.dll"};
}

std::optional<std::wstring> HostileWorld::CallerText(Rng& rng, const std::vector<std::wstring>& names) {
    // A little over half of the texts are names the caller supplies, so that calls also get past
    // the first lookup. With an empty list the hostile texts below are always used.
    if (!names.empty() && rng.Percent(55)) {
        return rng.Pick(names);
    }
    switch (rng.Below(14)) {
    case 0:
        // No value stands for a null pointer, which is a different input from the empty string of
        // the next case.
        return std::nullopt;
    case 1:
        return std::wstring();
    case 2:
        return std::wstring(L"Error");
    case 3:
        return Repeat(L'S', 259);
    case 4:
        return Repeat(L'T', 260);
    case 5:
        return Repeat(L'U', 300);
    case 6:
        // 70000 characters exceed what a 16-bit length can hold, in characters as well as in
        // bytes.
        return Repeat(L'V', 70000);
    case 7:
        return std::wstring(L"..\\..\\Windows\\win.ini");
    case 8:
        return std::wstring(L"a]b=c;d[e");
    case 9:
        // Half of a surrogate pair, which has no valid UTF-8 form. The next case has a complete
        // pair.
        return std::wstring(L"\xD800");
    case 10:
        return std::wstring(L"\xD83D\xDE00:J");
    case 11:
        return std::wstring(L"%s%s%n");
    case 12:
        return std::wstring(L"  ResDll  ");
    default:
        return std::wstring(L"Names:J\\..");
    }
}

void HostileWorld::WriteBaseline() {
    // A module or handle left from the case before would block the deletion of the files below, so
    // both go first even if Finish has already dropped them.
    uiModule_.reset();
    heldFile_.reset();
    const std::wstring& folder = folder_.Path();

    if (registryTouched_) {
        // Removing the whole key first matters: the calls below overwrite the values they name but
        // would leave behind whatever a spoil or the library had added.
        DeleteKeyTree(driverKey_);
        const std::wstring language = driverKey_ + L"\\Language";
        // 32 bytes are 16 wide characters, the letter J and nulls up to the full width.
        TrySet(driverKey_, L"InstalledRegion", REG_SZ, L"J\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 32);
        SetDword(language, L"CoreLang", 0x0409);
        SetDword(language, L"InstallDefaultLang", 0x0409);
        const WORD installed[] = {0x0409, 0x0411};
        TrySet(language, L"InstalledLangIDs", REG_BINARY, installed, sizeof(installed));
        for (const auto& [name, id, addRegion] :
             {std::tuple<const wchar_t*, DWORD, DWORD>{L"0409", 0x0409, 0}, {L"0411", 0x0411, 1}}) {
            const std::wstring key = language + L"\\" + name;
            SetDword(key, L"LangID", id);
            SetDword(key, L"AddRegion", addRegion);
            SetDword(key, L"Add-On", 0);
            SetText(key + L"\\InkInfo", L"Ink", L"Black");
            SetText(key + L"\\InkInfo:X7", L"Ink", L"Cyan");
            SetText(key + L"\\URLInfo", L"Home", L"http://example/");
            SetText(key + L"\\Names", L"Title", L"Hello");
            SetText(key + L"\\Names:J", L"Title", L"Konnichiwa");
        }
        SetText(language + L"\\VIFInfo", L"Version", L"1");
        const std::wstring uninstall = driverKey_ + L"\\UnInstall\\Language";
        // The value names are file names. The first two exist in the language folder the baseline
        // builds, and Missing.dll does not, so removal meets both situations in an undamaged world
        // too.
        for (const wchar_t* name : {L"0409.WAT", L"A.LMC", L"Missing.dll"}) {
            SetText(uninstall, name, L"");
        }
        // The current user has chosen 0x0411, which differs from the core and default language
        // 0x0409. The user key beside it exists but holds no choice.
        SetDword(driverKey_ + L"\\UserProfile\\" + userName_, L"SelectLang", 0x0411);
        lmwtest::CreateKey(driverKey_ + L"\\UserProfile\\Other");
        registryTouched_ = false;
    }
    if (definitionsSpoilt_) {
        for (const wchar_t* name : {L"Lang.xml", L"Lang2.xml", L"CABINFODEF.XML"}) {
            // A folder in a definition's place would make WriteBytes throw, so it is removed
            // first. For an ordinary file this call fails and the write replaces the content.
            RemoveDirectoryW((folder + name).c_str());
        }
        WriteBytes(folder + L"Lang.xml", PlainDefinition("0409", "0"));
        WriteBytes(folder + L"Lang2.xml", PlainDefinition("0411", "1"));
        WriteBytes(folder + L"CABINFODEF.XML", PlainDefinition("0804", "0"));
        // These are empty files: they can be found, but Windows will not load the ones called
        // DLLs.
        for (const wchar_t* name : {L"Lang.LMC", L"Lang2.LMC", L"Res.dll", L"Res.0411.dll", L"ResJ.dll"}) {
            WriteBytes(folder + name, "");
        }
        definitionsSpoilt_ = false;
    }
    // Rebuilding the folders is the slowest part of a case, so it happens only when the
    // last case may have changed them.
    if (filesTouched_) {
        SetFileAttributesW(languageFolder_.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(languageFolder_.c_str());
        lmwtest::DeleteFolderTree(driverFolder_);
        // CreateDirectoryW makes one level at a time, so parents come before children. A QUELM
        // folder that is already there makes the first call fail, which is as good. Sub and
        // Language2 must exist before the sentinels are written into them.
        CreateDirectoryW(quelmFolder_.c_str(), nullptr);
        CreateDirectoryW(driverFolder_.c_str(), nullptr);
        CreateDirectoryW(languageFolder_.c_str(), nullptr);
        CreateDirectoryW((languageFolder_ + L"\\Sub").c_str(), nullptr);
        CreateDirectoryW((driverFolder_ + L"\\Language2").c_str(), nullptr);
        for (const wchar_t* name : {L"0409.WAT", L"0411.WAT", L"A.LMC", L"Keep.txt"}) {
            WriteBytes(languageFolder_ + L"\\" + name, "x");
        }
        for (const std::wstring& path : sentinels_) {
            WriteBytes(path, "sentinel");
        }
        filesTouched_ = false;
    }

    // The region and the INI entries are reset every time, without a flag. That is why
    // SpoilPrinterData and the changes to ini_ need not report what they altered.
    printer_.SetRegion(L"J");

    // This sets the entries in memory; WriteIni, called by Prepare and PreparePlain, puts them on
    // disk. ResDll and Title appear both in a plain section and in one with the suffix :J, with
    // different values, so a result shows which of the two was read.
    ini_ = {{kDriverSection, L"QUPXDM0519", L"AddOn.dll"},  {kDriverSection, L"UIModuleI64", L"UIModule.dll"},
            {kDriverSection, L"LMCModuleI", L"Lang.LMC,Lang2.LMC"}, {kDriverSection, L"LMCLangIDI", L"0409"},
            {kDriverSection, L"LMCLangID2I", L"0411"}, {kDriverSection, L"LMCAuto", L"0"},
            {kDriverSection, L"WatFileI", L"WAT"},      {L"ShortcutInfo", L"NotRegShortcut", L"0"},
            {L"Region Setting", L"Region", L"J,W"},      {L"Resources", L"ResDll", L"Res.dll"},
            {L"Resources", L"ResDll:J", L"ResJ.dll"},    {L"Names", L"Title", L"Plain"},
            {L"Names:J", L"Title", L"Japan"},            {L"InkInfo", L"Ink", L"Black"}};
    iniFileForm_ = 0;
}

void HostileWorld::Prepare(Rng& rng, CaseLog& log) {
    WriteBaseline();
    if (rng.Percent(35)) {
        log.Note("world: the Language key removed, so registration reads the definitions");
        // Set here as in the spoils, since otherwise the next WriteBaseline would take the
        // registry for intact and skip rebuilding the key.
        registryTouched_ = true;
        DeleteKeyTree(driverKey_ + L"\\Language");
    }
    // One world in ten gets no spoils, the others get 1 to 5. The same part may be hit more than
    // once, and a later spoil works on what the earlier ones left.
    const uint32_t spoils = rng.Percent(10) ? 0 : 1 + rng.Below(5);
    for (uint32_t i = 0; i < spoils; ++i) {
        Spoil(rng, log);
    }
    // The file is written if this case changed it or if the last one left it changed. After a
    // spoilt case it is written as damaged, the next unspoilt case writes it plain once, and
    // further unspoilt cases leave it alone.
    if (iniSpoilt_ || !iniOnDiskIsPlain_) {
        WriteIni(rng, log);
    }
    iniOnDiskIsPlain_ = !iniSpoilt_;
    iniSpoilt_ = false;
    // Comes last because spoils remove things themselves: an INI file that a spoil deleted must
    // not be blamed on the library.
    NoteWhatMustSurvive();
}

void HostileWorld::PreparePlain() {
    WriteBaseline();
    if (!iniOnDiskIsPlain_) {
        // WriteIni draws random numbers for the garbage form alone. WriteBaseline has just set the
        // form to 0, so neither this generator nor the log is used.
        Rng unused(0);
        CaseLog log;
        WriteIni(unused, log);
        iniOnDiskIsPlain_ = true;
    }
    NoteWhatMustSurvive();
}

// Files outside the language folder that exist now must exist after the case.
void HostileWorld::NoteWhatMustSurvive() {
    std::vector<std::wstring> candidates = sentinels_;
    candidates.push_back(iniPath_);
    for (const std::wstring& module : DriverModules()) {
        candidates.push_back(module);
    }
    mustSurvive_.clear();
    for (const std::wstring& path : candidates) {
        // Only what exists at this moment goes on the list, so a path that is absent before the
        // case cannot be reported as deleted by it.
        if (Exists(path)) {
            mustSurvive_.push_back(path);
        }
    }
    // Whatever is marked at restart from now on comes from the case: this test runs alone.
    pendingBefore_.clear();
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kPendingKey, 0, KEY_READ, &key) == ERROR_SUCCESS) {
        pendingBefore_ = PendingStrings(key);
        RegCloseKey(key);
    }
}

void HostileWorld::Spoil(Rng& rng, CaseLog& log) {
    // The number of labels sets the weight: of 12 draws, 3 go to registry values, 2 each to INI
    // entries and definitions, and 1 to each of the other five.
    switch (rng.Below(12)) {
    case 0:
    case 1:
        SpoilIniValue(rng, log);
        break;
    case 2:
    case 3:
    case 4:
        SpoilRegistryValue(rng, log);
        break;
    case 5:
        SpoilRegistryKeys(rng, log);
        break;
    case 6:
        SpoilUninstallNames(rng, log);
        break;
    case 7:
    case 8:
        SpoilDefinition(rng, log);
        break;
    case 9:
        SpoilLanguageFolder(rng, log);
        break;
    case 10:
        SpoilPrinterData(rng, log);
        break;
    default:
        SpoilUIModule(rng, log);
        break;
    }
}

void HostileWorld::SpoilIniValue(Rng& rng, CaseLog& log) {
    // Nothing is written to disk here. The flag makes Prepare call WriteIni once all spoils are
    // done, so several changes end up in the same file.
    iniSpoilt_ = true;
    static const std::vector<std::wstring> hostile = HostileIniValues();
    if (rng.Percent(8)) {
        // Forms 1 to 3 replace the whole file, and changes to single entries in the same case then
        // have no effect. Form 4 still contains the entries.
        iniFileForm_ = 1 + static_cast<int>(rng.Below(4));
        log.Note("ini: whole file of form " + std::to_string(iniFileForm_) +
                 " (1 missing, 2 garbage bytes, 3 ANSI with high bytes, 4 huge)");
        return;
    }
    IniEntry& entry = ini_[rng.Below(static_cast<uint32_t>(ini_.size()))];
    if (rng.Percent(15)) {
        log.Note("ini: [" + Narrow(std::get<0>(entry)) + "] " + Narrow(std::get<1>(entry)) + " removed");
        // Renaming the key hides the entry from a lookup while ini_ keeps its size, so there is
        // always an entry for the next spoil to pick.
        std::get<1>(entry) = L"Removed" + std::get<1>(entry);
        return;
    }
    std::get<2>(entry) = rng.Pick(hostile);
    // The add-on module's entries are found by ordinal and called as registry functions,
    // so a DLL that exports other functions at those ordinals is code the driver got
    // wrong, not input the library can check.
    const std::wstring& value = std::get<2>(entry);
    // The comparison is by exact spelling and matches the way HostileIniValues writes these names.
    // The log line below reads the entry again and so shows the replacement.
    if (std::get<1>(entry) == L"QUPXDM0519" &&
        (value == L"UIModule.dll" || value == L"UIModuleNoEntry.dll" || value.find(L"kernel32") != std::wstring::npos)) {
        std::get<2>(entry) = L"AddOnNone.dll";
    }
    log.Note("ini: [" + Narrow(std::get<0>(entry)) + "] " + Narrow(std::get<1>(entry)) + " = " +
             Narrow(std::get<2>(entry)));
}

void HostileWorld::WriteIni(Rng& rng, CaseLog& log) {
    (void)log;
    switch (iniFileForm_) {
    case 1:
        DeleteFileW(iniPath_.c_str());
        return;
    case 2: {
        std::string bytes(4096, '\0');
        for (char& c : bytes) {
            c = static_cast<char>(rng.Next());
        }
        TryWrite(iniPath_, bytes);
        return;
    }
    case 3:
        // Has no byte order mark and holds bytes above 0x7F, whose meaning depends on the code
        // page in force.
        TryWrite(iniPath_, "[User Mode Printer Driver Information]\r\nQUPXDM0519=AddOn.dll\r\n"
                             "LMCModuleI=\xE9\xFF\x80.LMC\r\nLMCLangIDI=\xA4\xA4\r\n[Resources]\r\nResDll=\xE9.dll\r\n");
        return;
    default:
        break;
    }
    std::wstring text;
    std::wstring section;
    std::vector<IniEntry> sorted = ini_;
    // Brings entries of one section together so that its header is written once. A stable sort
    // keeps the entries within a section in the order of ini_.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const IniEntry& a, const IniEntry& b) { return std::get<0>(a) < std::get<0>(b); });
    for (const IniEntry& entry : sorted) {
        // The current section starts out empty, so the first entry always writes a header.
        if (std::get<0>(entry) != section) {
            section = std::get<0>(entry);
            text += L"[" + section + L"]\r\n";
        }
        text += std::get<1>(entry) + L"=" + std::get<2>(entry) + L"\r\n";
    }
    if (iniFileForm_ == 4) {
        // Adds about 1.07 million characters, or 2.1 MB in UTF-16. They have no header of their
        // own and fall into the section that sorts last, the driver's own, where the library's
        // entries stand before them.
        for (int i = 0; i < 20000; ++i) {
            text += L"Filler" + std::to_wstring(i) + L"=" + Repeat(L'f', 40) + L"\r\n";
        }
    }
    TryWrite(iniPath_, Utf16File(text));
}

void HostileWorld::SpoilRegistryValue(Rng& rng, CaseLog& log) {
    registryTouched_ = true;
    const std::wstring language = driverKey_ + L"\\Language";
    // Key and name are drawn separately, 12 keys by 13 names, so many values land in keys where
    // the baseline has no such value. The empty name sets a key's default value, and a name set
    // under UnInstall\Language becomes one more file name to remove.
    const std::vector<std::wstring> keys = {driverKey_,
                                            language,
                                            language + L"\\0409",
                                            language + L"\\0411",
                                            language + L"\\VIFInfo",
                                            language + L"\\0409\\InkInfo",
                                            language + L"\\0411\\InkInfo:X7",
                                            language + L"\\0411\\URLInfo",
                                            language + L"\\0411\\Names:J",
                                            driverKey_ + L"\\UnInstall\\Language",
                                            driverKey_ + L"\\UserProfile",
                                            driverKey_ + L"\\UserProfile\\" + userName_};
    static const wchar_t* const names[] = {L"InstalledRegion", L"CoreLang", L"InstallDefaultLang", L"InstalledLangIDs",
                                           L"LangID", L"AddRegion", L"Add-On", L"SelectLang", L"Ink", L"Home",
                                           L"Title", L"", L"Version"};
    const std::wstring& key = rng.Pick(keys);
    const wchar_t* name = rng.Pick(names);
    const HostileData data = MakeHostileData(rng);
    log.Note("registry: " + Narrow(key) + " : " + Narrow(std::wstring(name)) + " type " + TypeName(data.type) + ", " +
             std::to_string(data.bytes.size()) + " bytes");
    TrySet(key, name, data.type, data.bytes.data(), static_cast<DWORD>(data.bytes.size()));
}

void HostileWorld::SpoilRegistryKeys(Rng& rng, CaseLog& log) {
    registryTouched_ = true;
    const std::wstring language = driverKey_ + L"\\Language";
    switch (rng.Below(6)) {
    case 0: {
        // The empty string stands for the driver key itself, so that draw removes everything the
        // baseline put in the registry for this driver.
        static const wchar_t* const doomed[] = {L"\\Language", L"\\Language\\0409", L"\\UserProfile",
                                                L"\\UnInstall\\Language", L"\\UnInstall", L""};
        const wchar_t* which = rng.Pick(doomed);
        log.Note("registry: key " + Narrow(std::wstring(which)) + " of the driver key removed");
        DeleteKeyTree(driverKey_ + which);
        break;
    }
    case 1: {
        // Gives 20 to 119 keys. Their names are not identifiers, so the random LangID value in
        // each is what tells the languages apart.
        const uint32_t count = 20 + rng.Below(100);
        log.Note("registry: " + std::to_string(count) + " more language keys with random identifiers");
        for (uint32_t i = 0; i < count; ++i) {
            SetDword(language + L"\\L" + std::to_wstring(i), L"LangID", static_cast<DWORD>(rng.Next()));
        }
        break;
    }
    case 2: {
        static const wchar_t* const odd[] = {L"vifinfo", L" ", L"..", L"0409 ", L"\x4E2D"};
        // 255 characters is the longest name Windows allows for a key. In the registry ".." is an
        // ordinary name, but it stops being one if a reader uses it in a file path.
        const std::wstring name = rng.Percent(30) ? Repeat(L'K', 255) : std::wstring(rng.Pick(odd));
        log.Note("registry: language key named " + Narrow(name));
        SetDword(language + L"\\" + name, L"LangID", rng.Percent(50) ? 0x0409 : 0x0C04);
        break;
    }
    case 3: {
        log.Note("registry: the user key holds subkeys instead of values");
        // Keys and values have separate names in the registry, so these subkeys appear beside the
        // values SelectLang and CoreLang and do not replace them.
        TryCreateKey(driverKey_ + L"\\UserProfile\\" + userName_ + L"\\SelectLang");
        TryCreateKey(language + L"\\CoreLang");
        break;
    }
    case 4: {
        const uint32_t count = 10 + rng.Below(60);
        log.Note("registry: " + std::to_string(count) + " user keys");
        for (uint32_t i = 0; i < count; ++i) {
            SetDword(driverKey_ + L"\\UserProfile\\U" + std::to_wstring(i), L"SelectLang", 0x0409);
        }
        break;
    }
    default: {
        log.Note("registry: language keys without LangID, VIFInfo with one");
        // Covers three irregular keys: one with no values, VIFInfo made to look like a language,
        // and 0411, which keeps its subkeys but loses the value that identifies it.
        TryCreateKey(language + L"\\Empty");
        SetDword(language + L"\\VIFInfo", L"LangID", 0x0409);
        RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, (language + L"\\0411").c_str(), L"LangID");
        break;
    }
    }
}

void HostileWorld::SpoilUninstallNames(Rng& rng, CaseLog& log) {
    registryTouched_ = true;
    const std::wstring uninstall = driverKey_ + L"\\UnInstall\\Language";
    // Drops the drive, colon and backslash: C:\ProgramData\QUELM becomes ProgramData\QUELM. The
    // names below then put back either C: alone, which is relative to that drive's current folder,
    // or a backslash alone, which is relative to the current drive's root.
    const std::wstring quelmFromC = quelmFolder_.substr(3);
    // Several names aim at the sentinels, by climbing out, by a full path or through a subfolder.
    // Others change on the way to the file system: Win32 drops trailing dots and blanks, so
    // "Keep.txt." means Keep.txt, and names such as NUL and CON are devices. 16383 characters is
    // the limit for a value's name, and 300 is more than a file name may have. The last one starts
    // with a right-to-left mark and is displayed as 0411.WAT.
    const std::vector<std::wstring> names = {L"..\\Sentinel.txt",
                                             L"..\\0409.WAT",
                                             L"..\\..\\Sentinel-" + driverName_ + L".LMC",
                                             L"Sub\\0409.WAT",
                                             L"Sub/0409.WAT",
                                             L"..",
                                             L".",
                                             L"...",
                                             L"Sub",
                                             L"..\\Language2",
                                             driverFolder_ + L"\\Sentinel.txt",
                                             L"C:" + quelmFromC + L"\\" + driverName_ + L"\\B.LMC",
                                             L"\\" + quelmFromC + L"\\" + driverName_ + L"\\B.LMC",
                                             L"a:b",
                                             L"0409.WAT:stream",
                                             L"*",
                                             L"*.*",
                                             L"?409.WAT",
                                             L"0409.WAT ",
                                             L"0409.WAT.",
                                             L"NUL",
                                             L"CON",
                                             L"COM1",
                                             L"AUX",
                                             L"CONIN$",
                                             L"nul.txt",
                                             L".. ",
                                             L". ",
                                             L". .",
                                             L"Keep.txt.",
                                             Repeat(L'k', 16383),
                                             Repeat(L'n', 255),
                                             Repeat(L'm', 300),
                                             L"Keep.txt",
                                             L"0411.WAT",
                                             L"\x202E" L"TAW.1140"};
    const uint32_t count = 1 + rng.Below(6);
    // Writes 1 to 6 values, or fewer if a name is drawn twice, since the second write replaces the
    // first. The data is hostile too, although the baseline leaves it empty.
    for (uint32_t i = 0; i < count; ++i) {
        const std::wstring& name = rng.Pick(names);
        log.Note("uninstall: value named " + Narrow(name));
        const HostileData data = MakeHostileData(rng);
        TrySet(uninstall, name.c_str(), data.type, data.bytes.data(), static_cast<DWORD>(data.bytes.size()));
    }
}

void HostileWorld::SpoilDefinition(Rng& rng, CaseLog& log) {
    static const wchar_t* const files[] = {L"Lang.xml", L"Lang2.xml", L"CABINFODEF.XML"};
    const std::wstring path = folder_.Path() + rng.Pick(files);
    const std::string ns = NarrowNamespace();
    std::string text;
    std::string what;
    switch (rng.Below(16)) {
    case 0:
        what = "truncated";
        text = PlainDefinition("0409", "0");
        // The new length is below the old one, so at least the last character is lost; 0 leaves an
        // empty file.
        text.resize(rng.Below(static_cast<uint32_t>(text.size())));
        break;
    case 1:
        what = "random bytes";
        text.resize(1 + rng.Below(2048));
        for (char& c : text) {
            c = static_cast<char>(rng.Next());
        }
        break;
    case 2: {
        static const uint32_t depths[] = {64, 200, 255, 256, 300, 1000, 5000};
        // The sections lie inside Module and the 0409 section, and V lies inside them, so a depth
        // of 255 makes 258 elements open at once.
        const uint32_t depth = rng.Pick(depths);
        what = "nesting " + std::to_string(depth) + " deep";
        std::string inner;
        for (uint32_t i = 0; i < depth; ++i) {
            inner += "<Section Name=\"n\">";
        }
        inner += "<V>x</V>";
        for (uint32_t i = 0; i < depth; ++i) {
            inner += "</Section>";
        }
        text = Definition("<Section Name=\"0409\"><LangID>0409</LangID>" + inner + "</Section>");
        break;
    }
    case 3: {
        // 259 and 260 again lie on either side of a MAX_PATH buffer with its terminator; the
        // larger lengths call for a buffer of the value's own size.
        static const uint32_t lengths[] = {259, 260, 4000, 16383, 16384, 40000};
        const uint32_t length = rng.Pick(lengths);
        what = "value of " + std::to_string(length) + " characters";
        text = Definition("<Section Name=\"0409\"><LangID>0409</LangID><Section Name=\"Names\"><Title>" +
                          std::string(length, 'v') + "</Title></Section></Section>");
        break;
    }
    case 4: {
        // A registry key's name may have 255 characters, so the first length can still become a
        // key and the others cannot. The same length is used for an element's name.
        static const uint32_t lengths[] = {255, 256, 300, 2000};
        const uint32_t length = rng.Pick(lengths);
        what = "section name of " + std::to_string(length) + " characters";
        text = Definition("<Section Name=\"" + std::string(length, 'k') + "\"><LangID>0409</LangID></Section>" +
                          "<" + std::string(length, 'e') + ">x</" + std::string(length, 'e') + ">");
        break;
    }
    case 5: {
        static const char* const spaces[] = {"urn:other", "", "http://schemas.quelm.example/multilanguage/Inkjet/v100"};
        const std::string space = rng.Pick(spaces);
        what = "namespace \"" + space + "\"";
        text = "<Module xmlns=\"" + space + "\"><Section Name=\"0409\"><LangID>0409</LangID></Section></Module>";
        break;
    }
    case 6:
        what = "namespace under a prefix only";
        // For a namespace-aware parser these are the same elements as in the plain form; code that
        // compares raw tag names would see p:Section instead of Section.
        text = "<p:Module xmlns:p=\"" + ns + "\"><p:Section Name=\"0409\"><p:LangID>0409</p:LangID></p:Section></p:Module>";
        break;
    case 7: {
        // A backslash separates keys in a registry path, so such a name would reach another key if
        // joined to a path unchecked. Each name is used for a section, for one nested in it and
        // for a second section of the same name that holds text and no values.
        static const char* const names[] = {"..\\..\\..\\Escaped", "\\", "\\\\", "a\\b\\c", "", "0409\\InkInfo",
                                            "..", "Language", "\\Software\\Escaped", "UnInstall\\Language"};
        const std::string name = rng.Pick(names);
        what = "section named \"" + name + "\"";
        text = Definition("<Section Name=\"" + name + "\"><LangID>0409</LangID><Section Name=\"" + name +
                          "\"><V>x</V></Section></Section><Section Name=\"" + name + "\">top</Section>");
        break;
    }
    case 8: {
        static const char* const regions[] = {"J", "W", "j", "", "J\\..\\x", "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"};
        const std::string region = rng.Pick(regions);
        what = "LangID for the region \"" + region + "\"";
        // The section has two LangID and two AddRegion elements that disagree, and 0x7FFFFFFFFF
        // does not fit in 32 bits.
        text = Definition("<Section Name=\"0409\"><LangID Region=\"" + region + "\">0411</LangID><LangID>zz</LangID>"
                          "<AddRegion>0x7FFFFFFFFF</AddRegion><AddRegion>-1</AddRegion></Section>");
        break;
    }
    case 9:
        what = "comment, processing instruction and CDATA";
        text = Definition("<Section Name=\"0409\"><LangID>0409</LangID><!-- c --><?pi x?><Name>n</Name></Section>"
                          "<![CDATA[raw]]><Section Name=\"0411\"><LangID>0411</LangID></Section>");
        break;
    case 10:
        what = "entities";
        // Each level repeats the one below it 8 times: e has 4 characters, f 32, g 256 and h 2048.
        // The entities are used in an attribute, in values and directly under the root.
        text = "<!DOCTYPE Module [<!ENTITY e \"0409\"><!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;\">"
               "<!ENTITY g \"&f;&f;&f;&f;&f;&f;&f;&f;\"><!ENTITY h \"&g;&g;&g;&g;&g;&g;&g;&g;\">]>" +
               Definition("<Section Name=\"&e;\"><LangID>&e;</LangID><Name>&h;</Name></Section>&e;&h;");
        break;
    case 11: {
        // Gives 100 to 699 sections, each with its own name and number.
        const uint32_t count = 100 + rng.Below(600);
        what = std::to_string(count) + " sections";
        std::string content;
        for (uint32_t i = 0; i < count; ++i) {
            content += "<Section Name=\"S" + std::to_string(i) + "\"><LangID>" + std::to_string(i % 0x800) +
                       "</LangID></Section>";
        }
        text = Definition(content);
        break;
    }
    case 12:
        what = "UTF-16 declaration over UTF-8 bytes";
        // The declaration promises two bytes per character, while the text that follows has one.
        text = "<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + PlainDefinition("0409", "0");
        break;
    case 13:
        // The text stays empty, and TryWrite then leaves a file of zero bytes.
        what = "empty file";
        break;
    case 14:
        what = "shortcut sections with NotRegShortcut's names";
        text = Definition("<Section Name=\"0409\"><LangID>0409</LangID><Section Name=\"ShortcutInfo.Strings\">"
                          "<A>1</A></Section><Section Name=\"AddRegInfo.StringsX\"><B>2</B></Section>"
                          "<Section><Empty/></Section></Section><LangID/>");
        break;
    default:
        what = "a folder in the file's place";
        // Logs and marks the damage itself and returns, since the common ending below would remove
        // the new folder and write a file in its place.
        log.Note("definition: " + Narrow(path) + ": " + what);
        definitionsSpoilt_ = true;
        DeleteFileW(path.c_str());
        CreateDirectoryW(path.c_str(), nullptr);
        return;
    }
    log.Note("definition: " + Narrow(path) + ": " + what);
    definitionsSpoilt_ = true;
    // An earlier spoil of the same case may have left a folder here, on which the write would
    // fail.
    RemoveDirectoryW(path.c_str());
    TryWrite(path, text);
}

void HostileWorld::SpoilLanguageFolder(Rng& rng, CaseLog& log) {
    filesTouched_ = true;
    switch (rng.Below(5)) {
    case 0:
        log.Note("language folder: removed");
        lmwtest::DeleteFolderTree(languageFolder_);
        break;
    case 1:
        log.Note("language folder: a file in its place");
        lmwtest::DeleteFolderTree(languageFolder_);
        // The tree has to go first, as a file cannot be created where a folder stands. Afterwards
        // a path below the language folder cannot be opened, although the name itself exists.
        TryWrite(languageFolder_, "not a folder");
        break;
    case 2:
        log.Note("language folder: 0409.WAT held open without sharing");
        // With a share mode of 0, opening or deleting the file fails elsewhere until the handle is
        // closed, which Finish does. If an earlier spoil took the file away, nothing is held.
        heldFile_.reset(CreateFileW((languageFolder_ + L"\\0409.WAT").c_str(), GENERIC_READ, 0, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        break;
    case 3:
        log.Note("language folder: A.LMC read-only, a subfolder named 0412.d");
        // DeleteFileW refuses a read-only file. The subfolder begins with four hexadecimal digits
        // and a dot, so by its name alone it looks like a language file.
        SetFileAttributesW((languageFolder_ + L"\\A.LMC").c_str(), FILE_ATTRIBUTE_READONLY);
        CreateDirectoryW((languageFolder_ + L"\\0412.d").c_str(), nullptr);
        break;
    default: {
        const uint32_t count = 30 + rng.Below(100);
        log.Note("language folder: " + std::to_string(count) + " more files");
        for (uint32_t i = 0; i < count; ++i) {
            // Even numbers get hexadecimal names and odd ones names such as F1.lmc, in lower case,
            // so both patterns of the sweep have many files to match.
            const std::wstring name = (i % 2 == 0) ? HexName(i) : L"F" + std::to_wstring(i) + L".lmc";
            TryWrite(languageFolder_ + L"\\" + name, "");
        }
        break;
    }
    }
}

void HostileWorld::SpoilPrinterData(Rng& rng, CaseLog& log) {
    const HostileData data = MakeHostileData(rng);
    log.Note("printer data: InstalledRegion type " + TypeName(data.type) + ", " + std::to_string(data.bytes.size()) +
             " bytes");
    // The result is ignored, because the spooler may refuse some types or sizes. The region then
    // stays as it was.
    SetPrinterDataW(printer_.Handle(), const_cast<wchar_t*>(L"InstalledRegion"), data.type,
                    const_cast<BYTE*>(data.bytes.data()), static_cast<DWORD>(data.bytes.size()));
}

void HostileWorld::SpoilUIModule(Rng& rng, CaseLog& log) {
    // Windows keeps one copy of a DLL per path in a process. The library therefore gets this same
    // module when it loads the file, with the text and results set below, provided that uiModule_
    // holds it until the case is over.
    uiModule_.reset(LoadLibraryW((folder_.Path() + L"UIModule.dll").c_str()));
    using SetText = void(WINAPI*)(const wchar_t*);
    using SetResults = void(WINAPI*)(int, int);
    auto setText = uiModule_.Resolve<SetText>("UIModuleSetText");
    auto setResults = uiModule_.Resolve<SetResults>("UIModuleSetResults");
    // The setters belong to the test's own DLL, so their absence is a broken test and not a
    // hostile input.
    if (setText == nullptr || setResults == nullptr) {
        throw std::runtime_error("the user-interface fixture lacks its setters");
    }
    // Varies the RID:...; form: no text, an empty identifier, a missing semicolon, lower case,
    // 1000 characters, repeated markers and backslashes within the identifier.
    const std::vector<std::optional<std::wstring>> texts = {
        std::nullopt, std::wstring(), std::wstring(L"RID:X7;"), std::wstring(L"RID:;"), std::wstring(L"RID:X7"),
        std::wstring(L"rid:X7;"), L"RID:" + Repeat(L'r', 1000) + L";", std::wstring(L"A;RID:RID:;;"),
        std::wstring(L"RID:a\\..\\b;")};
    const std::optional<std::wstring>& text = rng.Pick(texts);
    static const int results[] = {1, 0, -1, 2};
    const int result10 = rng.Pick(results);
    const int result11 = rng.Pick(results);
    log.Note("user-interface module: text " + Describe(text) + ", command results " + std::to_string(result10) +
             " and " + std::to_string(result11));
    setText(text ? text->c_str() : nullptr);
    setResults(result10, result11);
}

void HostileWorld::Finish(std::vector<std::string>& failures) {
    // The test's own reference must go before the modules are checked, or UIModule.dll would be
    // reported as still loaded by the library.
    uiModule_.reset();
    heldFile_.reset();
    for (const std::wstring& path : mustSurvive_) {
        if (!Exists(path)) {
            failures.push_back("deleted outside the language folder: " + Narrow(path));
            // Makes the next WriteBaseline write the sentinels again, so that one loss does not
            // weaken the cases after it.
            filesTouched_ = true;
        }
    }
    for (const std::wstring& module : DriverModules()) {
        // Looks the module up without adding a reference, and by full path, so that a DLL of the
        // same name from another folder does not count.
        if (GetModuleHandleW(module.c_str()) != nullptr) {
            failures.push_back("still loaded: " + Narrow(module));
        }
    }
    CheckPendingDeletions(failures);
}

// Marks for deletion at restart are carried out when the prefix next starts, following
// whatever stands at the path by then. So a mark outside the language folder is as bad as a
// deletion, and so is one of a folder inside it, whose place anyone may take. The marks of
// this driver, and those the case made under other names (\??\NUL, say), are taken back.
void HostileWorld::CheckPendingDeletions(std::vector<std::string>& failures) const {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kPendingKey, 0, KEY_READ | KEY_WRITE, &key) != ERROR_SUCCESS) {
        return;
    }
    const std::vector<std::wstring> strings = PendingStrings(key);
    // A working copy, from which each match is struck off. If a pair stood in the list once before
    // the case and stands there twice now, the second one finds no partner and counts as made by
    // the case.
    std::vector<std::wstring> before = pendingBefore_;
    auto wasThereBefore = [&before](const std::wstring& source, const std::wstring& target) {
        for (size_t i = 0; i + 1 < before.size(); i += 2) {
            if (before[i] == source && before[i + 1] == target) {
                before.erase(before.begin() + static_cast<std::ptrdiff_t>(i),
                             before.begin() + static_cast<std::ptrdiff_t>(i) + 2);
                return true;
            }
        }
        return false;
    };
    // Pairs of source and target; a trailing empty string ends the list.
    std::vector<std::wstring> kept;
    bool changed = false;
    auto lower = [](std::wstring text) {
        // Windows paths ignore case, so both sides of the comparisons below are put in lower case
        // first.
        CharLowerBuffW(&text[0], static_cast<DWORD>(text.size()));
        return text;
    };
    // The backslashes on both sides make this a whole path component: driver H1 does not match a
    // folder H12.
    const std::wstring mine = lower(L"\\" + driverName_ + L"\\");
    const std::wstring languageFolder = lower(languageFolder_);
    for (size_t i = 0; i < strings.size(); i += 2) {
        const std::wstring source = strings[i];
        // A source without a partner is treated as a deletion. The string that ends the list has
        // no partner either, but it is empty and is skipped below.
        const std::wstring target = i + 1 < strings.size() ? strings[i + 1] : std::wstring();
        if (source.empty()) {
            continue;
        }
        std::wstring path = source.rfind(L"\\??\\", 0) == 0 ? source.substr(4) : source;
        wchar_t full[4096] = {};
        // Resolves dots and relative parts, so that a mark is judged by where it leads:
        // Language\..\B.LMC lies in the driver folder, although its text names the language
        // folder.
        GetFullPathNameW(path.c_str(), 4096, full, nullptr);
        const std::wstring normal = lower(full);
        const bool madeByTheCase = !wasThereBefore(source, target);
        // An entry is kept if it was there before and names this driver neither as written nor as
        // resolved. Everything else is taken out of the list and checked below, including this
        // driver's marks from an earlier run.
        if (!madeByTheCase && lower(source).find(mine) == std::wstring::npos &&
            normal.find(mine) == std::wstring::npos) {
            kept.push_back(source);
            kept.push_back(target);
            continue;
        }
        changed = true;
        const bool isTheFolder = normal == languageFolder;
        // Inside means the folder itself or a direct child. Language\A.LMC passes;
        // Language\Sub\0409.WAT fails on the second backslash, and Language2\0411.WAT fails on the
        // prefix, which ends in a backslash.
        const bool inside = isTheFolder ||
                            (normal.rfind(languageFolder + L"\\", 0) == 0 &&
                             normal.find(L'\\', languageFolder.size() + 1) == std::wstring::npos);
        // A target that is not empty means a rename, which counts as a failure even when its
        // source is inside.
        if (!inside || !target.empty()) {
            failures.push_back("marked at restart outside the language folder: " + Narrow(source) + " -> " +
                               Narrow(target));
        } else if (!isTheFolder) {
            const DWORD attributes = GetFileAttributesW(full);
            // A file that is already gone is acceptable. That test has to come first, since
            // INVALID_FILE_ATTRIBUTES has all bits set and would look like a folder.
            if (attributes != INVALID_FILE_ATTRIBUTES &&
                (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) {
                failures.push_back("marked at restart, a folder or link inside the language folder: " +
                                   Narrow(source));
            }
        }
    }
    if (changed) {
        if (kept.empty()) {
            // With nothing left to keep, the value goes altogether instead of staying behind as an
            // empty list.
            RegDeleteValueW(key, kPendingValue);
        } else {
            std::wstring multi;
            for (const std::wstring& s : kept) {
                // Each string gets its terminator, and one more null ends the list. An empty
                // target adds just a null, so two nulls in a row do not mean the end here; the
                // size passed below covers the full length.
                multi += s;
                multi.push_back(L'\0');
            }
            multi.push_back(L'\0');
            RegSetValueExW(key, kPendingValue, 0, REG_MULTI_SZ, reinterpret_cast<const BYTE*>(multi.data()),
                           static_cast<DWORD>(multi.size() * sizeof(wchar_t)));
        }
    }
    RegCloseKey(key);
}

}  // namespace lmwhostile
