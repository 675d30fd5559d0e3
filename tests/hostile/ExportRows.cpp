/*
 * Makes one randomised call to an export and checks what came back. The table at the end pairs
 * each export's name and permitted results with a function that draws arguments from the case's
 * generator, logs them, calls the entry point and returns the result. Logging comes before the
 * call, since a crash leaves only the log. The handle and the marks about it live in the context
 * passed in. The draws depend on their order, so adding or moving one changes the later arguments
 * of a repeated case.
 */
#include "hostile/ExportRows.h"

#include <climits>
#include <cstring>
#include <memory>

namespace lmwhostile {

namespace {

// Up to this size MakeOut backs every declared unit with memory; a larger claim gets a short
// buffer instead.
constexpr DWORD kMaxCapacity = 2147483647;
// Start value of the size variable when no size pointer is passed. It is none of the sizes that
// PickDeclared lists, so it cannot be mistaken for one.
constexpr DWORD kUntouched = 0xA5A5A5A5;

std::vector<std::wstring> SectionNames() {
    return {L"Resources", L"Names", L"Names:J", L"InkInfo", L"User Mode Printer Driver Information"};
}

std::vector<std::wstring> KeyNames() {
    return {L"ResDll", L"ResDll:J", L"Title", L"Ink", L"QUPXDM0519", L"LMCModuleI", L"Missing"};
}

// The capacity the caller declares. Real memory backs every declared unit up to a bound;
// above the largest capacity a copy accepts, a short buffer stands behind the claim.
DWORD PickDeclared(Rng& rng) {
    // Mostly edges: nothing at all, a few characters, the values around MAX_PATH (259, 260, 261)
    // and two that exceed kMaxCapacity. The extra weight on 1024 lets enough calls through with
    // ample room.
    static const DWORD sizes[] = {0, 1, 2, 3, 4, 7, 8, 15, 16, 31, 32, 64, 100, 259, 260, 261, 520, 1024, 4096,
                                  0x80000000, 0xFFFFFFFF};
    return rng.Percent(30) ? 1024 : rng.Pick(sizes);
}

// An output buffer of `declared` units of `unitBytes` each, at least `minimumBytes` long.
std::unique_ptr<GuardedBuffer> MakeOut(DWORD declared, size_t unitBytes, size_t hugeBackingBytes,
                                       size_t minimumBytes = 0) {
    // A claim of 16 units of 2 bytes gives 32 bytes, while 0x80000000 gives only the huge-claim
    // backing. The minimum is applied afterwards, so 0 units with a minimum of 4 still gives 4
    // bytes.
    size_t bytes = declared > kMaxCapacity ? hugeBackingBytes : static_cast<size_t>(declared) * unitBytes;
    if (bytes < minimumBytes) {
        bytes = minimumBytes;
    }
    return std::make_unique<GuardedBuffer>(bytes);
}

std::string DescribeOut(const GuardedBuffer* out, DWORD declared, bool sizePresent) {
    return std::string(out ? "buffer" : "no buffer") + ", size " +
           (sizePresent ? Hex(declared) : std::string("pointer null"));
}

// What every string output must show after the call: guards intact; on success a text
// terminated within the capacity whose length the size reports.
void CheckStringOut(CaseContext& c, const char* who, int result, GuardedBuffer* out, DWORD declared,
                    bool sizePresent, DWORD sizeAfter) {
    if (out == nullptr) {
        // Without a buffer the call can at best report a size, so success would claim a copy that
        // never took place.
        c.Expect(result != LMW_OK, std::string(who) + ": success without a buffer");
        return;
    }
    c.Expect(out->GuardsIntact(), std::string(who) + ": guard bytes after the buffer overwritten");
    if (!sizePresent) {
        return;
    }
    const auto* text = static_cast<const wchar_t*>(out->data());
    const size_t units = out->Bytes() / sizeof(wchar_t);
    // The scan stops at the smaller of the claimed and the real capacity. A claim of 0x80000000
    // may have only 64 characters behind it, and scanning up to the claim would leave the buffer.
    const size_t limit = declared < units ? declared : units;
    size_t length = 0;
    while (length < limit && text[length] != L'\0') {
        ++length;
    }
    if (result == LMW_OK) {
        // The size must count the terminator: a text of 5 characters needs a limit of at least 6
        // and a reported size of 6.
        c.Expect(length < limit, std::string(who) + ": success with an unterminated text");
        c.Expect(sizeAfter == length + 1, std::string(who) + ": success, but the size is " + Hex(sizeAfter) +
                                              " for a text of " + std::to_string(length) + " characters");
    } else if (sizeAfter != declared && declared > 0 && declared <= kMaxCapacity) {
        // A size that changed on failure is the size needed, so it must exceed the claim, such as
        // 40 for a buffer of 16, and the cut text must still be terminated. A claim of 0 is left
        // out because it has no room even for a terminator.
        c.Expect(length < limit, std::string(who) + ": a failed copy left an unterminated text");
        c.Expect(sizeAfter > declared, std::string(who) + ": a copy failed although the needed size " +
                                           Hex(sizeAfter) + " fits " + Hex(declared));
    }
}

// ---- LMWInitialize ----

int CallInitialize(FARPROC entry, CaseContext& c) {
    auto initialize = reinterpret_cast<PFN_LMWInitialize>(reinterpret_cast<void*>(entry));
    // Modes 1 and 2 are repeated so that most calls get past the mode check and reach the names.
    static const int modes[] = {1, 2, 1, 2, 1, 2, 0, -1, 3, INT_MIN, INT_MAX};
    const int mode = c.rng.Pick(modes);
    const std::wstring& ini = c.world.IniPath();
    std::wstring slashed = ini;
    for (wchar_t& ch : slashed) {
        if (ch == L'\\') {
            ch = L'/';
        }
    }
    // Refused: a separator, a drive, dots only. Accepted: names that Windows shortens (the
    // world's own with a dot reaches its folder) or reserves, and characters no file may hold.
    const std::vector<std::wstring> driverNames = {c.world.DriverName(), c.world.DriverName(), c.world.DriverName(),
                                                   L"..",  L".", L"a\\..\\..\\b", L"x/y", L"C:", L"Language",
                                                   c.world.DriverName() + L".", L"CON", L"a|b"};
    const std::vector<std::wstring> iniPaths = {ini, ini, ini, slashed, L"\\\\?\\" + ini, L"Driver.ini",
                                                c.world.Folder(), c.world.Folder() + L"Missing.ini",
                                                c.world.Folder() + std::wstring(300, L'd') + L".ini"};
    const std::vector<std::wstring> printers = {c.world.PrinterName(), c.world.PrinterName(), L"NoSuchPrinter"};
    const std::optional<std::wstring> driverName = HostileWorld::CallerText(c.rng, driverNames);
    std::optional<std::wstring> iniPath = HostileWorld::CallerText(c.rng, iniPaths);
    // Wine's profile functions overflow a stack buffer with a long bare file name, which
    // they join to the Windows folder unchecked; such a name tests Wine, not the library.
    if (iniPath && iniPath->size() > 200 && iniPath->find_first_of(L"\\/") == std::wstring::npos) {
        iniPath = c.world.Folder() + *iniPath;
    }
    const std::optional<std::wstring> printerName = HostileWorld::CallerText(c.rng, printers);
    // The record below holds bare pointers into these objects, so they have to live until the call
    // has returned.
    EdgeString driverText(driverName);
    EdgeString iniText(iniPath);
    EdgeString printerText(printerName);
    LMWInitParam param{};
    param.DriverName = driverText.get();
    param.IniFilePath = iniText.get();
    static const WORD languages[] = {0xFFFF, 0x7FFF, 0x0409, 0x0411, 0x0804, 0x0000, 0x1234};
    param.WantedLangID = c.rng.Pick(languages);
    param.Flags = static_cast<DWORD>(c.rng.Next());
    param.PrinterName = printerText.get();
    param.PrinterHandle = c.rng.Percent(50) ? c.world.PrinterHandle() : nullptr;
    // The block ends where the record ends, so that a read beyond its last field faults instead of
    // passing unnoticed.
    EdgeBlock paramBlock(&param, sizeof(param));
    const bool paramNull = c.rng.Percent(5);
    const bool handleOutNull = c.rng.Percent(5);
    c.log.Note("LMWInitialize: mode " + std::to_string(mode) + (paramNull ? ", no record" : "") +
               (handleOutNull ? ", no handle pointer" : "") + ", driver " + Describe(driverName) + ", INI " +
               Describe(iniPath) + ", printer " + Describe(printerName) + ", wanted " + Hex(param.WantedLangID) +
               ", flags " + Hex(param.Flags) + (param.PrinterHandle ? ", printer handle" : ", no printer handle"));
    // A marker that is neither null nor a real handle, which tells an untouched output from one
    // set to null. It must survive a call without a record; in a call with both pointers it must
    // be replaced by a handle on success and by null on failure.
    const auto kUnset = reinterpret_cast<LMWHANDLE>(static_cast<uintptr_t>(0x5A5A));
    LMWHANDLE handle = kUnset;
    const int result =
        initialize(mode, paramNull ? nullptr : static_cast<LMWInitParam*>(const_cast<void*>(paramBlock.get())),
                   handleOutNull ? nullptr : &handle);
    if (paramNull || handleOutNull) {
        c.Expect(result == LMW_E_INVALIDARG, "LMWInitialize: a missing pointer did not give -4");
        c.Expect(!paramNull || handleOutNull || handle == kUnset, "LMWInitialize: wrote a handle without a record");
        return result;
    }
    c.Expect(result == LMW_OK ? handle != nullptr : handle == nullptr,
             "LMWInitialize: the handle does not match the result");
    // The chain follows the order in which the library refuses: first the mode, then missing
    // names, then the form of the driver name, then the printer. An unknown mode together with a
    // missing driver name must therefore give -10, not -4. Reordering the branches would expect
    // the wrong code.
    if (mode != LMW_MODE_DRIVER && mode != LMW_MODE_PRINTER) {
        c.Expect(result == LMW_E_INVALIDMODE, "LMWInitialize: an unknown mode did not give -10");
    } else if (!driverName || !iniPath) {
        c.Expect(result == LMW_E_INVALIDARG, "LMWInitialize: a missing name did not give -4");
    } else if (driverName->find_first_not_of(L'.') == std::wstring::npos ||
               driverName->find_first_of(L"\\/:") != std::wstring::npos) {
        // Covers "..", "x/y" and "C:". An empty name lands here as well, since it holds no
        // character other than a dot.
        c.Expect(result == LMW_E_INVALIDARG, "LMWInitialize: a driver name that leads elsewhere did not give -4");
    } else if (mode == LMW_MODE_PRINTER && !printerName) {
        // Several failures are possible here, so only success is ruled out.
        c.Expect(result != LMW_OK, "LMWInitialize: mode 2 without a printer name succeeded");
    }
    if (result == LMW_OK && handle != nullptr && c.unInitialize != nullptr) {
        // The new instance is released at once, so that it does not outlast the case, and the
        // release is checked too.
        c.Expect(c.unInitialize(handle) == LMW_OK, "LMWUnInitialize of a new handle did not give 1");
    }
    return result;
}

// ---- LMWUnInitialize ----

int CallUnInitialize(FARPROC entry, CaseContext& c) {
    auto unInitialize = reinterpret_cast<PFN_LMWUnInitialize>(reinterpret_cast<void*>(entry));
    c.log.Note("LMWUnInitialize");
    const int result = unInitialize(c.handle);
    if (c.handleKind == HandleKind::Live) {
        c.Expect(result == LMW_OK, "LMWUnInitialize of a live handle did not give 1");
        // Marks the handle as spent, so that whoever holds the context does not release it a
        // second time.
        c.handleReleased = true;
    }
    return result;
}

// ---- LMWGetLibraryPath, LMWGetLibraryPath2 ----

int CallLibraryPath(FARPROC entry, CaseContext& c, const char* who) {
    // Both path exports are called through this one type, so their signatures must stay the same;
    // the name in who only tells them apart in messages.
    auto getPath = reinterpret_cast<PFN_LMWGetLibraryPath>(reinterpret_cast<void*>(entry));
    std::optional<std::wstring> section = HostileWorld::CallerText(c.rng, SectionNames());
    std::optional<std::wstring> key = HostileWorld::CallerText(c.rng, KeyNames());
    // Section and key drawn separately seldom belong together. In two cases of five they are
    // therefore replaced by Resources with ResDll or, less often, ResDll:J.
    if (c.rng.Percent(40)) {
        section = L"Resources";
        key = c.rng.Percent(70) ? L"ResDll" : L"ResDll:J";
    }
    EdgeString sectionText(section);
    EdgeString keyText(key);
    const bool sizePresent = !c.rng.Percent(8);
    const DWORD declared = PickDeclared(c.rng);
    std::unique_ptr<GuardedBuffer> out;
    // A quarter of the calls pass no buffer and so only ask for the needed size.
    if (!c.rng.Percent(25)) {
        out = MakeOut(declared, sizeof(wchar_t), 64 * sizeof(wchar_t));
    }
    DWORD size = sizePresent ? declared : kUntouched;
    // A missing buffer does not count here, because asking for the size alone is a proper call.
    c.requiredMissing = !section || !key || !sizePresent;
    c.log.Note(std::string(who) + ": section " + Describe(section) + ", key " + Describe(key) + ", " +
               DescribeOut(out.get(), declared, sizePresent));
    const int result = getPath(c.handle, sectionText.get(), keyText.get(),
                               out ? static_cast<wchar_t*>(out->data()) : nullptr, sizePresent ? &size : nullptr);
    CheckStringOut(c, who, result, out.get(), declared, sizePresent, size);
    // The code -6 answers only a call without a buffer; a buffer that is too small must fail with
    // another code.
    c.Expect(result != LMW_E_MOREDATA || out == nullptr, std::string(who) + ": -6 with a buffer");
    if (result == LMW_E_INVALIDARG || result == LMW_E_INVALIDHANDLE || result == LMW_E_EXCEPTION) {
        // These results mean that no path was worked out, so there is no needed size to report and
        // the caller's value must stay.
        c.Expect(!sizePresent || size == declared, std::string(who) + ": the size changed without a path");
    }
    if (result == LMW_E_MOREDATA) {
        // Even an empty path needs 1 for its terminator, so 0 is not a possible answer.
        c.Expect(size >= 1 && size != kUntouched, std::string(who) + ": -6 without a size");
    }
    return result;
}

int CallGetLibraryPath(FARPROC entry, CaseContext& c) {
    return CallLibraryPath(entry, c, "LMWGetLibraryPath");
}

int CallGetLibraryPath2(FARPROC entry, CaseContext& c) {
    return CallLibraryPath(entry, c, "LMWGetLibraryPath2");
}

// ---- LMWGetInformation ----

int CallGetInformation(FARPROC entry, CaseContext& c) {
    auto getInformation = reinterpret_cast<PFN_LMWGetInformation>(reinterpret_cast<void*>(entry));
    static const DWORD kinds[] = {1, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 5, 6, 6, 7, 7, 0, 8, 9, 0xFFFFFFFF, 0x80000001};
    const DWORD kind = c.rng.Pick(kinds);
    // Declared ahead of the switch because the input pointer refers to them after a case's block
    // has ended. The optional strings made inside the cases are gone by then.
    EdgeBlock inBlock;
    EdgeString inText;
    EdgeString keyText;
    EdgeString valueText;
    const void* in = nullptr;
    DWORD inSize = 0;
    DWORD subKind = 0;
    std::string inWhat;
    switch (kind) {
    case LMW_INFO_LANGUAGE_VALUE: {
        static const DWORD subKinds[] = {1, 2, 3, 4, 5, 6, 7, 8, 1, 5, 8, 0, 9, 0xFFFFFFFF};
        static const DWORD inSizes[] = {4, 4, 4, 4, 4, 4, 0, 2, 3, 5, 8, 0xFFFFFFFF};
        subKind = c.rng.Pick(subKinds);
        inSize = c.rng.Pick(inSizes);
        // The block is as long as inSize says, up to 4 bytes: a read of 4 bytes from a
        // shorter one faults.
        const size_t blockBytes = inSize < 4 ? (inSize == 0 ? 1 : inSize) : 4;
        // An inSize of 2 gives a block of 2 bytes and one of 8 gives 4, while 0 still gets 1 byte.
        inBlock = EdgeBlock(&subKind, blockBytes);
        in = c.rng.Percent(8) ? nullptr : inBlock.get();
        inWhat = "sub-kind " + Hex(subKind) + " in " + std::to_string(blockBytes) + " bytes, inSize " + Hex(inSize);
        break;
    }
    case LMW_INFO_INK:
    case LMW_INFO_WAT_FILE: {
        const std::vector<std::wstring> names = kind == LMW_INFO_INK
                                                    ? std::vector<std::wstring>{L"Ink", L"Missing"}
                                                    : std::vector<std::wstring>{L"C:\\Data", L"C:\\Data\\", L""};
        const std::optional<std::wstring> text = HostileWorld::CallerText(c.rng, names);
        inText = EdgeString(text);
        in = inText.get();
        // The checks further down do not look at inSize for this kind, so any number may be
        // passed.
        inSize = static_cast<DWORD>(c.rng.Next());
        inWhat = "text " + Describe(text) + ", inSize " + Hex(inSize);
        break;
    }
    case LMW_INFO_URL:
    case LMW_INFO_STRING: {
        const std::optional<std::wstring> keyName =
            HostileWorld::CallerText(c.rng, kind == LMW_INFO_URL
                                                ? std::vector<std::wstring>{L"Software\\QUELM\\PRINTER"}
                                                : std::vector<std::wstring>{L"Names", L"InkInfo"});
        const std::optional<std::wstring> valueName =
            HostileWorld::CallerText(c.rng, std::vector<std::wstring>{L"Title", L"Home", L"Ink"});
        keyText = EdgeString(keyName);
        valueText = EdgeString(valueName);
        LMWInfoRequest request{keyText.get(), valueText.get()};
        // The request holds pointers to both names, so keyText and valueText have to be filled
        // before it is built and kept until after the call.
        inBlock = EdgeBlock(&request, sizeof(request));
        in = c.rng.Percent(8) ? nullptr : inBlock.get();
        inSize = static_cast<DWORD>(c.rng.Next());
        inWhat = std::string(in ? "request " : "no request, would be ") + Describe(keyName) + " / " +
                 Describe(valueName);
        break;
    }
    default:
        // Kinds that take no input get a pointer that faults when read.
        in = c.rng.Percent(50) ? NoAccessAddress() : nullptr;
        inSize = static_cast<DWORD>(c.rng.Next());
        inWhat = in ? "an unreadable input" : "no input";
        break;
    }
    // Sub-kinds 1 and 8 fill an array, and the other language values are single numbers.
    const bool arrayOut = kind == LMW_INFO_LANGUAGE_VALUE && (subKind == 1 || subKind == 8);
    const bool fixedOut = kind == LMW_INFO_LANGUAGE_VALUE && !arrayOut;
    // Relies on the text kinds forming one unbroken range of values; a new kind placed inside it
    // would be checked as text.
    const bool stringOut = kind >= LMW_INFO_INK && kind <= LMW_INFO_CURRENT_REGION;
    const bool sizePresent = !c.rng.Percent(8);
    const DWORD declared = PickDeclared(c.rng);
    std::unique_ptr<GuardedBuffer> out;
    if (!c.rng.Percent(25)) {
        if (stringOut) {
            out = MakeOut(declared, sizeof(wchar_t), 64 * sizeof(wchar_t));
        } else if (arrayOut) {
            // Array sizes are declared in bytes, so the unit is 1. A claim above kMaxCapacity gets
            // 524288 bytes, as the array may be far longer than a text.
            out = MakeOut(declared, 1, 1 << 19);
        } else {
            // A value of 2 or 4 bytes is written whatever the size says.
            out = MakeOut(declared, 1, 64, 4);
        }
    }
    DWORD size = sizePresent ? declared : kUntouched;
    // Absent arguments are not marked for this export; for language values the last check of this
    // function deals with them.
    c.requiredMissing = false;
    c.log.Note("LMWGetInformation: kind " + Hex(kind) + ", " + inWhat + ", " +
               DescribeOut(out.get(), declared, sizePresent));
    const int result = getInformation(c.handle, kind, const_cast<void*>(in), inSize, out ? out->data() : nullptr,
                                      sizePresent ? &size : nullptr);
    if (out) {
        c.Expect(out->GuardsIntact(), "LMWGetInformation: guard bytes after the buffer overwritten");
    }
    // The rules below describe what a live instance answers. With any other handle only the guard
    // bytes are checked here.
    if (c.handleKind != HandleKind::Live) {
        return result;
    }
    const bool knownKind = kind >= 1 && kind <= 7;
    c.Expect(knownKind || result == LMW_E_INVALIDKIND, "LMWGetInformation: an unknown kind did not give -11");
    if (result == LMW_E_INVALIDARG || result == LMW_E_INVALIDKIND || result == LMW_E_INVALIDHANDLE) {
        // A refused request has no output, so the caller's size must come back as it went in.
        c.Expect(!sizePresent || size == declared, "LMWGetInformation: the size changed on " + std::to_string(result));
    }
    if (stringOut) {
        CheckStringOut(c, "LMWGetInformation", result, out.get(), declared, sizePresent, size);
    } else if (fixedOut && result == LMW_OK) {
        // Sub-kind 7 is an int of 4 bytes; the other single values are WORDs of 2 bytes.
        const DWORD expected = subKind == 7 ? 4 : 2;
        c.Expect(size == expected, "LMWGetInformation: a language value with the size " + Hex(size));
        if (subKind == 7 && out) {
            int value = 0;
            // The buffer has at least 4 bytes whatever size was declared, so this copy stays
            // inside it.
            std::memcpy(&value, out->data(), sizeof(value));
            c.Expect(value == 0 || value == 1, "LMWGetInformation: the automatic switch reads " + std::to_string(value));
        }
    } else if (arrayOut && result == LMW_OK) {
        // The identifiers report the bytes copied (a stored list may have an odd size); the
        // records leave the caller's size as it was.
        c.Expect(subKind == 1 ? size <= declared : size == declared,
                 "LMWGetInformation: an array of " + Hex(size) + " bytes in a buffer of " + Hex(declared));
    }
    if (kind == LMW_INFO_LANGUAGE_VALUE && (in == nullptr || !sizePresent || inSize != 4 || subKind < 1 || subKind > 8)) {
        // The input size must be exactly 4: 5 or 8 is refused as well, although enough bytes are
        // there.
        c.Expect(result == LMW_E_INVALIDARG, "LMWGetInformation: a malformed language-value request did not give -4");
    }
    return result;
}

// ---- LMWCreateLangInformation, LMWChangeLanguage ----

DWORD PickLanguage(Rng& rng) {
    // Some values do not fit in 16 bits. 0x00010409 has 0x0409 in its low half, so code that cut
    // it to a WORD would take it for an ordinary language.
    static const DWORD languages[] = {0xFFFF, 0x7FFF, 0x0409, 0x0411, 0x0804, 0x0C04, 0x040D, 0x0000,
                                      0x0012, 0xFFFFFFFF, 0x00010409, 0x80000411};
    return rng.Percent(85) ? rng.Pick(languages) : static_cast<DWORD>(rng.Next());
}

// The export has no output to check, so only its result goes back to the caller.
// CallChangeLanguage works the same way.
int CallCreateLangInformation(FARPROC entry, CaseContext& c) {
    auto create = reinterpret_cast<PFN_LMWCreateLangInformation>(reinterpret_cast<void*>(entry));
    const DWORD language = PickLanguage(c.rng);
    c.log.Note("LMWCreateLangInformation: default language " + Hex(language));
    return create(c.handle, language);
}

int CallChangeLanguage(FARPROC entry, CaseContext& c) {
    auto change = reinterpret_cast<PFN_LMWChangeLanguage>(reinterpret_cast<void*>(entry));
    const DWORD language = PickLanguage(c.rng);
    c.log.Note("LMWChangeLanguage: language " + Hex(language));
    return change(c.handle, language);
}

// ---- LMWCreateRegionInformation ----

int CallCreateRegionInformation(FARPROC entry, CaseContext& c) {
    auto create = reinterpret_cast<PFN_LMWCreateRegionInformation>(reinterpret_cast<void*>(entry));
    // Besides single letters there are a name of 19 characters, one with a path step and an empty
    // text. The result is optional, so the export may also get a null region.
    const std::optional<std::wstring> region = HostileWorld::CallerText(
        c.rng, {L"J", L"W", L"A", L"X", L"0123456789ABCDEFGHI", L"J\\..", std::wstring()});
    EdgeString regionText(region);
    c.log.Note("LMWCreateRegionInformation: region " + Describe(region));
    return create(c.handle, regionText.get());
}

// ---- LMWDestroyLangInfomation, LMWCleanUp ----

int CallDestroyLangInformation(FARPROC entry, CaseContext& c) {
    auto destroy = reinterpret_cast<PFN_LMWDestroyLangInfomation>(reinterpret_cast<void*>(entry));
    c.log.Note("LMWDestroyLangInfomation");
    return destroy(c.handle);
}

int CallCleanUp(FARPROC entry, CaseContext& c) {
    auto cleanUp = reinterpret_cast<PFN_LMWCleanUp>(reinterpret_cast<void*>(entry));
    c.log.Note("LMWCleanUp");
    return cleanUp(c.handle);
}

}  // namespace

// The table is built on the first call and lives until the program ends, so callers may keep
// references to its rows. The first flag is false for LMWInitialize alone, the one row whose
// function does not pass the context's handle.
const std::vector<ExportRow>& ExportRows() {
    // The results each export may give: its operation's and the boundary's (-4 null handle
    // or argument, -5 not an instance, -1 an exception that escaped the operation).
    static const std::vector<ExportRow> rows = {
        {"LMWInitialize", false, false, {1, -1, -2, -3, -4, -10}, CallInitialize},
        {"LMWUnInitialize", true, false, {1, -1, -4, -5}, CallUnInitialize},
        {"LMWGetLibraryPath", true, false, {1, -1, -2, -4, -5, -6}, CallGetLibraryPath},
        {"LMWGetLibraryPath2", true, false, {1, -1, -2, -4, -5, -6}, CallGetLibraryPath2},
        {"LMWGetInformation", true, false, {1, -1, -2, -3, -4, -5, -6, -11}, CallGetInformation},
        {"LMWCreateLangInformation", true, true, {1, -1, -2, -3, -4, -5}, CallCreateLangInformation},
        {"LMWCreateRegionInformation", true, true, {1, -1, -2, -5, -4}, CallCreateRegionInformation},
        {"LMWDestroyLangInfomation", true, true, {1, -1, -2, -4, -5}, CallDestroyLangInformation},
        {"LMWChangeLanguage", true, true, {1, -1, -2, -3, -4, -5, -12}, CallChangeLanguage},
        {"LMWCleanUp", true, true, {1, -1, -2, -4, -5}, CallCleanUp},
    };
    return rows;
}

// Builds an initialisation record from the world's own names, where CallInitialize also mixes in
// bad ones. The three strings are members because the record stored in block_ points to them, so
// that record is usable only as long as this object lives.
WorldParam::WorldParam(const HostileWorld& world, Rng& rng, CaseLog& log)
    : driverName_(world.DriverName()), iniPath_(world.IniPath()), printerName_(world.PrinterName()) {
    LMWInitParam param{};
    param.DriverName = driverName_.get();
    param.IniFilePath = iniPath_.get();
    static const WORD languages[] = {0xFFFF, 0xFFFF, 0x7FFF, 0x0409, 0x0411, 0x0804, 0x0000};
    param.WantedLangID = rng.Pick(languages);
    // Half of the records carry no flags and the rest carry arbitrary bits; the log line below
    // keeps the value for a later repeat.
    param.Flags = rng.Percent(50) ? 0 : static_cast<DWORD>(rng.Next());
    param.PrinterName = printerName_.get();
    param.PrinterHandle = rng.Percent(60) ? world.PrinterHandle() : nullptr;
    log.Note("instance: wanted " + Hex(param.WantedLangID) + ", flags " + Hex(param.Flags) +
             (param.PrinterHandle ? ", printer handle" : ", no printer handle"));
    // Done last, because the local record ends with the constructor and the block has to hold
    // every field as finally set.
    block_ = EdgeBlock(&param, sizeof(param));
}

}  // namespace lmwhostile
