/*
 * lmw.h - the public interface of the language-module library (lmw.dll).
 *
 * A printer driver creates an instance with LMWInitialize, passes the handle to every
 * other export and destroys it with LMWUnInitialize. Every export returns one of the
 * LMW_* result codes below. Usable from C (C89 and later) and C++ (C++98 and later).
 */
#ifndef LMW_H
#define LMW_H

#include <stddef.h>
#include <windows.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Result codes of every export. */
#define LMW_OK                     1
#define LMW_E_FAIL                (-1)
#define LMW_E_EXCEPTION           (-2)  /* an exception was caught inside an operation */
#define LMW_E_OUTOFMEMORY         (-3)
#define LMW_E_INVALIDARG          (-4)  /* a required argument is missing or malformed,
                                           or a language is not installed */
#define LMW_E_INVALIDHANDLE       (-5)  /* the handle is not an instance of this library */
#define LMW_E_MOREDATA            (-6)  /* buffer missing or too small; the size needed was
                                           written back */
#define LMW_E_INVALIDMODE         (-10)
#define LMW_E_INVALIDKIND         (-11)
#define LMW_E_LANGNOTINSTALLED    (-12)

/* Initialisation modes of LMWInitialize. */
#define LMW_MODE_DRIVER            1    /* driver only */
#define LMW_MODE_PRINTER           2    /* driver and one printer */

/* Language identifiers with a fixed meaning. */
#define LMW_LANGID_AUTO            0x7FFF  /* follow the console user's default language */
#define LMW_LANGID_NONE            0xFFFF  /* no language decided */

/* Information kinds of LMWGetInformation. */
#define LMW_INFO_LANGUAGE_VALUE    1  /* in: DWORD sub-kind, inSize 4 */
#define LMW_INFO_INK               2  /* in: value name */
#define LMW_INFO_URL               3  /* in: LMWInfoRequest */
#define LMW_INFO_WAT_FILE          4  /* in: folder or NULL */
#define LMW_INFO_STRING            5  /* in: LMWInfoRequest */
#define LMW_INFO_PRINTER_REGION_ID 6
#define LMW_INFO_CURRENT_REGION    7

/* Sub-kinds of LMW_INFO_LANGUAGE_VALUE. */
#define LMW_LANGVALUE_INSTALLED     1  /* array of language identifiers; size in bytes */
#define LMW_LANGVALUE_SELECTED      2  /* WORD */
#define LMW_LANGVALUE_CORE          3  /* WORD */
#define LMW_LANGVALUE_INSTALL_DEFAULT 4 /* WORD */
#define LMW_LANGVALUE_CURRENT       5  /* WORD */
#define LMW_LANGVALUE_USER_DEFAULT  6  /* WORD */
#define LMW_LANGVALUE_AUTO_SWITCH   7  /* int, 1 or 0 */
#define LMW_LANGVALUE_RECORDS       8  /* array of LMWLangRecord; size in bytes */

/* Flags of LMWLangRecord. */
#define LMW_LANGFLAG_ADDREGION     0x0001  /* the language's key has AddRegion equal to 1 */
#define LMW_LANGFLAG_CORE          0x0002  /* the core language */

typedef void* LMWHANDLE;

typedef struct LMWInitParam {
    LPCWSTR DriverName;     /* required; names the registry keys and the language folder */
    LPCWSTR IniFilePath;    /* required; full path of the driver's INI file */
    WORD WantedLangID;      /* LMW_LANGID_AUTO asks for the automatic language */
    DWORD Flags;            /* mode 2; bit 0 goes to the user-interface module */
    LPCWSTR PrinterName;    /* mode 2; required there */
    HANDLE PrinterHandle;   /* mode 2; may be NULL; never closed by the library */
} LMWInitParam;

typedef struct LMWLangRecord {
    WORD LangID;
    WORD Flags;             /* LMW_LANGFLAG_* */
} LMWLangRecord;

typedef struct LMWInfoRequest {
    LPCWSTR KeyName;
    LPCWSTR ValueName;
} LMWInfoRequest;

/*
 * The records cross the library boundary, so their x64 layout is checked wherever the
 * language can: C11 and C++11 onwards. MSVC reports __cplusplus as 199711L unless
 * /Zc:__cplusplus is given, so _MSVC_LANG and _MSC_VER (1600 brought static_assert) are
 * asked as well.
 */
#if defined(_WIN64)
#if defined(__cplusplus)
#if __cplusplus >= 201103L || (defined(_MSVC_LANG) && _MSVC_LANG >= 201103L) || \
    (defined(_MSC_VER) && _MSC_VER >= 1600)
#define LMW_LAYOUT_ASSERT(condition, message) static_assert(condition, message)
#endif
#elif defined(__STDC_VERSION__) && __STDC_VERSION__ >= 201112L
#define LMW_LAYOUT_ASSERT(condition, message) _Static_assert(condition, message)
#endif
#endif

#ifdef LMW_LAYOUT_ASSERT
LMW_LAYOUT_ASSERT(sizeof(LMWInitParam) == 40, "LMWInitParam crosses the library boundary");
LMW_LAYOUT_ASSERT(offsetof(LMWInitParam, IniFilePath) == 8, "LMWInitParam layout");
LMW_LAYOUT_ASSERT(offsetof(LMWInitParam, WantedLangID) == 16, "LMWInitParam layout");
LMW_LAYOUT_ASSERT(offsetof(LMWInitParam, Flags) == 20, "LMWInitParam layout");
LMW_LAYOUT_ASSERT(offsetof(LMWInitParam, PrinterName) == 24, "LMWInitParam layout");
LMW_LAYOUT_ASSERT(offsetof(LMWInitParam, PrinterHandle) == 32, "LMWInitParam layout");
LMW_LAYOUT_ASSERT(sizeof(LMWLangRecord) == 4, "LMWLangRecord layout");
LMW_LAYOUT_ASSERT(sizeof(LMWInfoRequest) == 16, "LMWInfoRequest layout");
#undef LMW_LAYOUT_ASSERT
#endif

/*
 * Output buffers follow one two-call protocol: pass NULL to learn the size needed
 * (characters including the terminator, or bytes for arrays), then call again with a
 * buffer of that size. *size holds the buffer's capacity on entry.
 */
int LMWInitialize(int mode, LMWInitParam* param, LMWHANDLE* handleOut);
int LMWUnInitialize(LMWHANDLE handle);
int LMWGetLibraryPath(LMWHANDLE handle, LPCWSTR section, LPCWSTR key, LPWSTR buffer, DWORD* size);
int LMWGetLibraryPath2(LMWHANDLE handle, LPCWSTR section, LPCWSTR key, LPWSTR buffer, DWORD* size);
int LMWGetInformation(LMWHANDLE handle, DWORD kind, void* in, DWORD inSize, void* out, DWORD* outSize);
int LMWCreateLangInformation(LMWHANDLE handle, DWORD langID);
int LMWCreateRegionInformation(LMWHANDLE handle, LPCWSTR region);
int LMWDestroyLangInfomation(LMWHANDLE handle); /* sic: callers look it up by this name */
int LMWChangeLanguage(LMWHANDLE handle, DWORD langID);
int LMWCleanUp(LMWHANDLE handle);

/* For drivers that load the library at run time. */
typedef int (*PFN_LMWInitialize)(int, LMWInitParam*, LMWHANDLE*);
typedef int (*PFN_LMWUnInitialize)(LMWHANDLE);
typedef int (*PFN_LMWGetLibraryPath)(LMWHANDLE, LPCWSTR, LPCWSTR, LPWSTR, DWORD*);
typedef int (*PFN_LMWGetLibraryPath2)(LMWHANDLE, LPCWSTR, LPCWSTR, LPWSTR, DWORD*);
typedef int (*PFN_LMWGetInformation)(LMWHANDLE, DWORD, void*, DWORD, void*, DWORD*);
typedef int (*PFN_LMWCreateLangInformation)(LMWHANDLE, DWORD);
typedef int (*PFN_LMWCreateRegionInformation)(LMWHANDLE, LPCWSTR);
typedef int (*PFN_LMWDestroyLangInfomation)(LMWHANDLE);
typedef int (*PFN_LMWChangeLanguage)(LMWHANDLE, DWORD);
typedef int (*PFN_LMWCleanUp)(LMWHANDLE);

#ifdef __cplusplus
}
#endif

#endif /* LMW_H */
