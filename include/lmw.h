/*
 * lmw.h - the public interface of the language-module library (lmw.dll).
 *
 * A printer driver creates an instance with LMWInitialize, passes the handle to every
 * other export and destroys it with LMWUnInitialize. Every export returns one of the
 * LMW_* result codes below. Usable from C (C89 and later) and C++ (C++98 and later).
 *
 * LMWInitialize needs the driver's INI file, the add-on module it names and its list of
 * language modules; docs/driver-integration.md of the library's sources describes them.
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
#define LMW_E_FAIL                (-1)  /* the operation failed; each export lists why */
#define LMW_E_EXCEPTION           (-2)  /* an exception was caught inside an operation */
#define LMW_E_OUTOFMEMORY         (-3)
#define LMW_E_INVALIDARG          (-4)  /* a required argument is missing or malformed; also
                                           LMWGetInformation kind 3 when the current
                                           language has no key among the registered ones */
#define LMW_E_INVALIDHANDLE       (-5)  /* the handle is not a live instance of this library */
#define LMW_E_MOREDATA            (-6)  /* buffer missing or too small; the size needed was
                                           written back */
#define LMW_E_INVALIDMODE         (-10) /* LMWInitialize: a mode other than 1 or 2 */
#define LMW_E_INVALIDKIND         (-11) /* LMWGetInformation: a kind other than 1 to 7 */
#define LMW_E_LANGNOTINSTALLED    (-12) /* LMWChangeLanguage: the language resolves to no
                                           installed language */

/* Initialisation modes of LMWInitialize. */
#define LMW_MODE_DRIVER            1    /* driver only */
#define LMW_MODE_PRINTER           2    /* driver and one printer */

/* Language identifiers with a fixed meaning. */
#define LMW_LANGID_AUTO            0x7FFF  /* follow the console user's default language */
#define LMW_LANGID_NONE            0xFFFF  /* no language decided */

/* Information kinds of LMWGetInformation; see there for each kind's in and out. */
#define LMW_INFO_LANGUAGE_VALUE    1  /* in: DWORD sub-kind, inSize 4 */
#define LMW_INFO_INK               2  /* in: value name */
#define LMW_INFO_URL               3  /* in: LMWInfoRequest */
#define LMW_INFO_WAT_FILE          4  /* in: folder or NULL */
#define LMW_INFO_STRING            5  /* in: LMWInfoRequest */
#define LMW_INFO_PRINTER_REGION_ID 6  /* out: the printer region identifier */
#define LMW_INFO_CURRENT_REGION    7  /* out: the current region code */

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
 * buffer of that size. *size holds the buffer's capacity on entry. A buffer that is too
 * small gets LMW_E_MOREDATA with the size needed written back; a string then holds as
 * much as fits, terminated. Exceptions to this rule are named at the exports.
 *
 * Every export but LMWInitialize first checks its handle: NULL (or a missing required
 * pointer) gives LMW_E_INVALIDARG, anything but a live instance (a released handle
 * included) LMW_E_INVALIDHANDLE. An exception escaping an operation gives LMW_E_FAIL.
 * A call that fails leaves *size and the buffer as they were, unless it says otherwise.
 */

/*
 * Creates an instance for a driver (mode 1) or a driver and one printer (mode 2) and
 * stores it through handleOut; NULL is stored there whenever the result is not 1.
 *   1   the instance is in *handleOut.
 *  -4   param or handleOut NULL (*handleOut is then left as it was); DriverName or
 *       IniFilePath NULL; a driver name that is empty, only dots, or holds \ / or :;
 *       mode 2 with PrinterName NULL.
 *  -10  a mode other than 1 or 2.
 *  -1   the add-on module (INI key QUPXDM0519, a file in the INI file's folder) does not
 *       load, the module list (INI key LMCModuleI) cannot be read, or the console-session
 *       functions do not load; also an IniFilePath that is not a full path.
 *  -3   out of memory.
 *  -2   another exception during set-up.
 * A WantedLangID that resolves to no installed language does not fail the call: the
 * instance then takes the language that the usual decision gives (the user's stored
 * choice, the installation default, the user's default language, the core language).
 */
int LMWInitialize(int mode, LMWInitParam* param, LMWHANDLE* handleOut);

/*
 * Destroys the instance and frees every module it loaded; the handle is invalid afterwards.
 *   1   released.  -4  handle NULL.  -5  not a live instance (a released handle included).
 */
int LMWUnInitialize(LMWHANDLE handle);

/*
 * The path of the resource library that [section] key of the INI file names, relative to
 * the INI file's folder. When the current language is not the core language and a file
 * named with a dot and the language's four hexadecimal digits before the extension exists
 * (Res.0411.dll for Res.dll), that path instead. Whether the plain file exists is not asked.
 *   1   the path is in buffer; *size is its length plus 1.
 *  -6   buffer NULL; *size is the length plus 1.
 *  -1   the INI entry is missing or reads "Error", or the INI path cannot be split; also a
 *       buffer that is too small or a *size of 0 (not -6 here), with *size set to the
 *       length plus 1 and the buffer holding the cut path, terminated.
 *  -2   an exception.  -4  handle, section, key or size NULL.  -5  not a live instance.
 */
int LMWGetLibraryPath(LMWHANDLE handle, LPCWSTR section, LPCWSTR key, LPWSTR buffer, DWORD* size);

/*
 * As LMWGetLibraryPath, with the key for the current region first ("Manual:J" for the key
 * "Manual" and the region "J"), else the key itself; no language variant is looked for.
 * The results are those of LMWGetLibraryPath, a buffer that is too small included (-1);
 * -1 also when neither key is present.
 */
int LMWGetLibraryPath2(LMWHANDLE handle, LPCWSTR section, LPCWSTR key, LPWSTR buffer, DWORD* size);

/*
 * Everything else that a driver asks, by kind. Results common to every kind: -4 handle
 * NULL, -5 not a live instance, -11 a kind other than 1 to 7, -2 an exception, -3 out of
 * memory.
 *
 * Kind 1, language values: in points to a DWORD sub-kind and inSize must be 4; in NULL,
 * outSize NULL, another inSize or a sub-kind other than 1 to 8 give -4.
 *   Sub-kind 1: the installed languages, an array of WORDs, *outSize in bytes. The core
 *     language comes first, then the LangID of each registered language key in the
 *     registry's order, so the core language is usually listed twice. Hebrew (0x040D) is
 *     listed only for a console user whose own language is Hebrew. -6 with the size for a
 *     missing or smaller buffer; 1 with *outSize set to the bytes written; -1 when there
 *     is no stored list and the language keys cannot be read (nothing registered).
 *   Sub-kinds 2 to 6: a WORD, the console user's stored choice (2), the core language
 *     (3), the installation default (4), the current language (5), the console user's
 *     default language (6). Sub-kind 7: an int, 1 when the INI key LMCAuto is 1, else 0.
 *     For these *outSize is not read: out must hold 2 bytes (4 for sub-kind 7).
 *     out NULL gives -6 and *outSize 2 (4); otherwise the value is stored, *outSize
 *     becomes 2 (4) and the result is 1. A value that cannot be read gives its failure
 *     (-1) and leaves out and *outSize alone; sub-kind 7 never fails.
 *   Sub-kind 8: the records, an array of LMWLangRecord in the order of sub-kind 1,
 *     *outSize in bytes (4 per language). -6 with the size for a missing or smaller
 *     buffer; on 1 *outSize stays as passed. The list's failure (-1) when there is none.
 *
 * Kinds 2 to 7 answer a string by the two-call protocol, sizes in characters, and do not
 * use inSize. -1 when nothing is found; outSize NULL gives -4.
 *   Kind 2, ink: in is the value name (NULL gives -4). In mode 2 the section
 *     InkInfo:<printer region identifier> is tried first, then InkInfo; each in the
 *     current language's registry key (below <section>.<user's geographic identifier in
 *     eight hexadecimal digits> first), then as a section of the INI file (at most 63
 *     characters).
 *   Kind 3, web address: in is an LMWInfoRequest (NULL, or a NULL member, gives -4): the
 *     value ValueName of the current language's URLInfo key, else of the key KeyName
 *     below HKEY_LOCAL_MACHINE. When neither has it, the failure of the first read: -1, or
 *     -4 when the current language has no key among the registered ones.
 *   Kind 4, WAT file: in is a folder or NULL. The answer is <folder>\<language>.<WatFileI>
 *     with the current language in four lower-case hexadecimal digits ("0411.WAT" without
 *     a folder); whether the file exists is not asked. -1 without the INI key WatFileI.
 *   Kind 5, string: in is an LMWInfoRequest (NULL, or a NULL member, gives -4): KeyName is
 *     the section, ValueName the key. Tried as <section>:<current region>, then (mode 2)
 *     <section>:<printer region identifier>, then <section>, each in the current
 *     language's registry key and then in the INI file.
 *   Kind 6, printer region identifier: the text between "RID:" and the next ";" of the
 *     string the user-interface module (INI key UIModuleI64) describes the printer with.
 *     -1 in mode 1, and when the module does not load, lacks DRVUIExFunc1 or gives no such
 *     text. in is not used.
 *   Kind 7, current region: the recorded region (the printer's data, then the driver
 *     key's InstalledRegion), else the region that the time zone and the user's language
 *     give, fitted to the INI key Region of [Region Setting]; at most 15 characters.
 *     -1 when none can be decided. in is not used.
 *   For kinds 6 and 7 a buffer that is too small gets -6, holds as much of the text as
 *   fits, terminated, and *outSize becomes the length plus 1.
 */
int LMWGetInformation(LMWHANDLE handle, DWORD kind, void* in, DWORD inSize, void* out, DWORD* outSize);

/*
 * Registers the languages that the driver's language modules define, once: while the
 * driver's Language key exists, the call does nothing. langID (low 16 bits) becomes the
 * installation default when it resolves to an installed language; 0xFFFF names none.
 *   1   registered now, or already registered.
 *  -1   the module definitions cannot be read; a key that can be neither opened nor
 *       created; a tree value or CoreLang that cannot be set; the core language (INI key
 *       LMCLangIDI) missing, zero or out of range; the language key that cannot be opened
 *       to mark the languages. What the call created before such a failure is removed
 *       again, so that the next call registers afresh.
 *  -3   out of memory.  -2  an exception.
 *  -4   handle NULL (or a missing node in the definitions' tree).  -5  not a live instance.
 */
int LMWCreateLangInformation(LMWHANDLE handle, DWORD langID);

/*
 * Records the region (at most 15 characters; NULL to decide it as LMWGetInformation kind
 * 7 does), fitted to the INI key Region of [Region Setting], as InstalledRegion in the
 * driver key and in mode 2 in the printer's data.
 *   1   recorded; also in mode 2 when there is no printer to write to.
 *  -1   no region given and none can be decided; a registry value or printer data that was
 *       to be written and could not be (both steps still run).
 *  -2   an exception.  -4  handle NULL.  -5  not a live instance.
 */
int LMWCreateRegionInformation(LMWHANDLE handle, LPCWSTR region);

/*
 * Removes the registered languages (the Language key), the uninstall list
 * (UnInstall\Language) and every user's stored choice; the user keys stay.
 *   1   all of it is gone, also for a driver that was never registered.
 *  -1   the language key or the uninstall key is still there afterwards, or a stored
 *       choice could not be removed; every step still runs.
 *  -2   an exception.  -4  handle NULL.  -5  not a live instance.
 */
int LMWDestroyLangInfomation(LMWHANDLE handle); /* sic: callers look it up by this name */

/*
 * Stores the console user's choice of language (low 16 bits of langID, LMW_LANGID_AUTO
 * included) as the installed language it resolves to. Instances created afterwards follow
 * it; existing ones keep their language.
 *   1   stored.
 *  -12  the language resolves to no installed language; nothing is written.
 *  -1   the console user's name cannot be obtained, the user's key can be neither opened
 *       nor created, or SelectLang cannot be set.
 *  -2   an exception.  -4  handle NULL.  -5  not a live instance.
 */
int LMWChangeLanguage(LMWHANDLE handle, DWORD langID);

/*
 * Deletes the files that the uninstall key lists in the language folder
 * (C:\ProgramData\QUELM\<driver>\Language), or without that key its .LMC files and the
 * files whose names begin with four hexadecimal digits and a dot, then the folder.
 *   1   the clean-up ran, whatever it could delete: files in use go at the next restart
 *       (only entries that no unprivileged user could swap are marked); also when there is
 *       no language folder.
 *  -1   the common application-data folder is unknown, or QUELM, the driver's folder or
 *       the language folder is a link or not where it should be; nothing is deleted.
 *  -2   an exception.  -4  handle NULL.  -5  not a live instance.
 */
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
