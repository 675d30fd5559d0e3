/*
 * Uses every declaration of lmw.h as a driver does, in a text that is C89 and C++98 at
 * once, so that one file is compiled in every language mode a driver may build with.
 * LMW_TEST_PACKED_RECORDS packs the records to one-byte alignment, which the header's
 * layout checks must refuse wherever the language has them.
 */
#ifdef LMW_TEST_PACKED_RECORDS
#include <windows.h>
#pragma pack(push, 1)
#include "lmw.h"
#pragma pack(pop)
#else
#include "lmw.h"
#endif

/* Duplicate values would be duplicate case labels. */
static int IsResultCode(int result) {
    /* Gives 1 for a code that the header names and 0 for others. The main function adds the
       negated answer to its count, so each unnamed code adds one failure. */
    switch (result) {
    case LMW_OK:
    case LMW_E_FAIL:
    case LMW_E_EXCEPTION:
    case LMW_E_OUTOFMEMORY:
    case LMW_E_INVALIDARG:
    case LMW_E_INVALIDHANDLE:
    case LMW_E_MOREDATA:
    case LMW_E_INVALIDMODE:
    case LMW_E_INVALIDKIND:
    case LMW_E_LANGNOTINSTALLED:
        return 1;
    default:
        return 0;
    }
}

/* Gives the size in bytes of one output element, or 0 for an unknown kind or sub-kind. The
   sub-kind matters only for LMW_INFO_LANGUAGE_VALUE. As in IsResultCode, two constants with the
   same value within one switch would not compile. */
static DWORD OutputUnit(DWORD kind, DWORD subKind) {
    switch (kind) {
    case LMW_INFO_LANGUAGE_VALUE:
        switch (subKind) {
        case LMW_LANGVALUE_INSTALLED:
            return sizeof(WORD);
        case LMW_LANGVALUE_SELECTED:
        case LMW_LANGVALUE_CORE:
        case LMW_LANGVALUE_INSTALL_DEFAULT:
        case LMW_LANGVALUE_CURRENT:
        case LMW_LANGVALUE_USER_DEFAULT:
            return sizeof(WORD);
        case LMW_LANGVALUE_AUTO_SWITCH:
            return sizeof(int);
        case LMW_LANGVALUE_RECORDS:
            return sizeof(LMWLangRecord);
        default:
            return 0;
        }
    case LMW_INFO_INK:
    case LMW_INFO_URL:
    case LMW_INFO_WAT_FILE:
    case LMW_INFO_STRING:
    case LMW_INFO_PRINTER_REGION_ID:
    case LMW_INFO_CURRENT_REGION:
        return sizeof(WCHAR);
    default:
        return 0;
    }
}

int main(void) {
    /* Each run-time entry type must match its export's declaration. */
    PFN_LMWInitialize initialize = LMWInitialize;
    PFN_LMWUnInitialize uninitialize = LMWUnInitialize;
    PFN_LMWGetLibraryPath getLibraryPath = LMWGetLibraryPath;
    PFN_LMWGetLibraryPath2 getLibraryPath2 = LMWGetLibraryPath2;
    PFN_LMWGetInformation getInformation = LMWGetInformation;
    PFN_LMWCreateLangInformation createLangInformation = LMWCreateLangInformation;
    PFN_LMWCreateRegionInformation createRegionInformation = LMWCreateRegionInformation;
    PFN_LMWDestroyLangInfomation destroyLangInformation = LMWDestroyLangInfomation;
    PFN_LMWChangeLanguage changeLanguage = LMWChangeLanguage;
    PFN_LMWCleanUp cleanUp = LMWCleanUp;
    /* C89 wants all declarations of a block ahead of its first statement, so new variables belong
       here and not beside their first use. */
    LMWInitParam param;
    LMWLangRecord records[4];
    LMWInfoRequest request;
    LMWHANDLE handle = NULL;
    WCHAR text[MAX_PATH];
    DWORD size = MAX_PATH;
    DWORD subKind = LMW_LANGVALUE_RECORDS;
    int failures = 0;

    /* Clears the whole record first, so that no field reaches the library with an undefined value. */
    ZeroMemory(&param, sizeof(param));
    param.DriverName = L"HeaderDriver";
    param.IniFilePath = L"C:\\HeaderDriver\\Driver.ini";
    param.WantedLangID = LMW_LANGID_AUTO;
    param.Flags = 0;
    param.PrinterName = NULL;
    param.PrinterHandle = NULL;
    request.KeyName = L"Messages";
    request.ValueName = L"Title";

    /* The calls below need not succeed; they only have to answer with a named code. The handle
       starts as NULL, so the later calls have a defined argument even if this one hands out
       nothing. The total becomes the exit status, where 0 means that every check held. */
    failures += !IsResultCode(initialize(LMW_MODE_DRIVER, &param, &handle));
    failures += !IsResultCode(getLibraryPath(handle, L"Resources", L"UIResource", text, &size));
    failures += !IsResultCode(getLibraryPath2(handle, L"Resources", L"Manual", text, &size));
    /* The size is in bytes for the records but in characters for texts, and a call may change it,
       so it is set anew when the output changes. */
    size = sizeof(records);
    failures += !IsResultCode(getInformation(handle, LMW_INFO_LANGUAGE_VALUE, &subKind,
                                             sizeof(subKind), records, &size));
    failures += records[0].LangID == LMW_LANGID_NONE &&
                (records[0].Flags & (LMW_LANGFLAG_ADDREGION | LMW_LANGFLAG_CORE)) != 0;
    size = MAX_PATH;
    failures += !IsResultCode(getInformation(handle, LMW_INFO_STRING, &request, 0, text, &size));
    /* The variable subKind still names the records here, so the unit must be one whole record. */
    failures += OutputUnit(LMW_INFO_LANGUAGE_VALUE, subKind) != sizeof(LMWLangRecord);
    failures += !IsResultCode(createLangInformation(handle, LMW_LANGID_NONE));
    failures += !IsResultCode(createRegionInformation(handle, NULL));
    failures += !IsResultCode(changeLanguage(handle, LMW_LANGID_AUTO));
    failures += !IsResultCode(destroyLangInformation(handle));
    failures += !IsResultCode(cleanUp(handle));
    /* Comes last because the calls before it use the same handle. */
    failures += !IsResultCode(uninitialize(handle));
    /* Adds a failure if the PrinterName passed as NULL no longer is, or if the two modes share one
       value. */
    failures += param.PrinterName != NULL || LMW_MODE_PRINTER == LMW_MODE_DRIVER;
    return failures;
}
