// Hostile input at every export: under a fixed seed, each case spoils what the library
// reads (INI file, registry, definition files, uninstall list, language folder, printer
// data, the user-interface module's answer), then calls one to three exports with mutated
// arguments.
// Every call must end with a documented result, no crash, intact guard bytes, nothing
// deleted outside the language folder and no module of the driver left loaded.
//
// LMW_HOSTILE_SEED sets the seed, LMW_HOSTILE_CASES the number of cases and
// LMW_HOSTILE_FIRST the first case's number, so one case runs again alone.
// LMW_HOSTILE_TRACE=1 prints each case's number before it runs.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "core/CLMWrapper.h"
#include "hostile/ExportRows.h"
#include "support/TestFiles.h"

namespace {

using namespace lmwhostile;

constexpr uint64_t kDefaultSeed = 20261230;
constexpr uint64_t kDefaultCases = 2000;
constexpr DWORD kCaseTimeLimitMs = 60000;

uint64_t EnvironmentNumber(const char* name, uint64_t fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::strtoull(text, nullptr, 0) : fallback;
}

// The case under way, for the crash filter and the watchdog.
CaseLog g_log;
std::atomic<DWORD> g_caseStart{0};
std::atomic<bool> g_running{false};

void WriteError(const char* text) {
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_ERROR_HANDLE), text, static_cast<DWORD>(std::strlen(text)), &written, nullptr);
}

LONG WINAPI ReportCrash(EXCEPTION_POINTERS* exception) {
    char header[128];
    std::snprintf(header, sizeof(header), "\nHOSTILE CASE CRASHED with exception 0x%08lx:\n",
                  static_cast<unsigned long>(exception->ExceptionRecord->ExceptionCode));
    WriteError(header);
    WriteError(g_log.Text());
    return EXCEPTION_EXECUTE_HANDLER;
}

class Watchdog {
public:
    Watchdog()
        : thread_([this] {
              while (!stop_) {
                  Sleep(250);
                  if (g_running && GetTickCount() - g_caseStart > kCaseTimeLimitMs) {
                      WriteError("\nHOSTILE CASE DID NOT END:\n");
                      WriteError(g_log.Text());
                      TerminateProcess(GetCurrentProcess(), 3);
                  }
              }
          }) {}
    ~Watchdog() {
        stop_ = true;
        thread_.join();
    }

private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Objects that are not instances, as a confused or hostile caller might pass them.
struct NotAnInstance {
    virtual ~NotAnInstance() = default;
    int data[16] = {};
};

class ForeignHandles {
public:
    ForeignHandles() {
        for (size_t i = 0; i < sizeof(randomBytes_); ++i) {
            randomBytes_[i] = static_cast<unsigned char>(i * 131 + 7);
        }
        reserved_ = VirtualAlloc(nullptr, 65536, MEM_RESERVE, PAGE_NOACCESS);
    }
    ~ForeignHandles() { VirtualFree(reserved_, 0, MEM_RELEASE); }

    LMWHANDLE Pick(Rng& rng, LMWHANDLE live, std::string& what) {
        switch (rng.Below(10)) {
        case 0:
            what = "an object of another class";
            return &object_;
        case 1:
            what = "zeroed memory";
            return zeros_;
        case 2:
            what = "patterned memory";
            return randomBytes_;
        case 3:
            what = "reserved, uncommitted memory";
            return reserved_;
        case 4:
            what = "an unreadable page";
            return const_cast<void*>(NoAccessAddress());
        case 5:
            what = "the address of code";
            return reinterpret_cast<LMWHANDLE>(&WriteError);
        case 6:
            what = "a small number";
            return reinterpret_cast<LMWHANDLE>(static_cast<uintptr_t>(1 + rng.Below(0x10000)));
        case 7:
            what = "a kernel-space address";
            return reinterpret_cast<LMWHANDLE>(static_cast<uintptr_t>(0xFFFF800000000000ULL));
        case 8:
            if (live != nullptr) {
                what = "a live instance's address plus 8";
                return static_cast<char*>(live) + 8;
            }
            what = "a pointer to a pointer";
            return &pointer_;
        default:
            if (live != nullptr) {
                what = "a live instance's address plus 1";
                return static_cast<char*>(live) + 1;
            }
            what = "an address in the stack's region";
            return &what;
        }
    }

private:
    NotAnInstance object_;
    alignas(16) unsigned char zeros_[512] = {};
    alignas(16) unsigned char randomBytes_[512];
    void* reserved_ = nullptr;
    void* pointer_ = &object_;
};

class HostileInput : public testing::Test {
protected:
    void SetUp() override {
        library_.reset(LoadLibraryW((lmwtest::ProgramFolder() + L"lmw.dll").c_str()));
        ASSERT_TRUE(library_) << "lmw.dll does not load";
        for (const ExportRow& row : ExportRows()) {
            entries_.push_back(GetProcAddress(library_.get(), row.name));
        }
        initialize_ = reinterpret_cast<PFN_LMWInitialize>(
            reinterpret_cast<void*>(GetProcAddress(library_.get(), "LMWInitialize")));
        unInitialize_ = reinterpret_cast<PFN_LMWUnInitialize>(
            reinterpret_cast<void*>(GetProcAddress(library_.get(), "LMWUnInitialize")));
        ASSERT_NE(nullptr, initialize_);
        ASSERT_NE(nullptr, unInitialize_);
    }

    lmw::LoadedModule library_;
    std::vector<FARPROC> entries_;
    PFN_LMWInitialize initialize_ = nullptr;
    PFN_LMWUnInitialize unInitialize_ = nullptr;
};

bool Documented(const ExportRow& row, int result) {
    return std::find(row.documented.begin(), row.documented.end(), result) != row.documented.end();
}

TEST_F(HostileInput, EveryExportEndsWithADocumentedResultAndHarmsNothing) {
    const uint64_t seed = EnvironmentNumber("LMW_HOSTILE_SEED", kDefaultSeed);
    const uint64_t cases = EnvironmentNumber("LMW_HOSTILE_CASES", kDefaultCases);
    const uint64_t first = EnvironmentNumber("LMW_HOSTILE_FIRST", 0);
    const bool trace = EnvironmentNumber("LMW_HOSTILE_TRACE", 0) != 0;

    std::vector<size_t> present;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i] != nullptr) {
            present.push_back(i);
        } else {
            std::printf("not exported, skipped: %s\n", ExportRows()[i].name);
        }
    }
    ULONG stackGuarantee = 65536;
    SetThreadStackGuarantee(&stackGuarantee);
    LPTOP_LEVEL_EXCEPTION_FILTER formerFilter = SetUnhandledExceptionFilter(ReportCrash);
    Watchdog watchdog;
    HostileWorld world;
    ForeignHandles foreign;
    std::map<std::string, std::map<int, int>> tally;
    int failedCases = 0;
    double prepareSeconds = 0;
    double finishSeconds = 0;
    const auto started = std::chrono::steady_clock::now();

    for (uint64_t number = first; number < first + cases; ++number) {
        Rng rng(CaseSeed(seed, number));
        g_log.Clear();
        g_log.Note("case " + std::to_string(number) + " of seed " + std::to_string(seed) +
                   " (run again alone: LMW_HOSTILE_SEED=" + std::to_string(seed) + " LMW_HOSTILE_FIRST=" +
                   std::to_string(number) + " LMW_HOSTILE_CASES=1)");
        if (trace) {
            WriteError(g_log.Text());
        }
        g_caseStart = GetTickCount();
        g_running = true;
        std::vector<std::string> failures;
        const auto preparing = std::chrono::steady_clock::now();
        try {
            world.Prepare(rng, g_log);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "the world cannot be prepared: " << e.what() << "\n" << g_log.Text();
            break;
        }
        prepareSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - preparing).count();
        // A case calls one to three exports on the same spoilt world, the handle-taking
        // ones on one instance, created at the first of them.
        LMWHANDLE live = nullptr;
        bool instanceTried = false;
        const int mode = rng.Percent(50) ? LMW_MODE_DRIVER : LMW_MODE_PRINTER;
        const uint32_t calls = 1 + rng.Below(3);
        for (uint32_t call = 0; call < calls; ++call) {
            const ExportRow& row = ExportRows()[present[rng.Below(static_cast<uint32_t>(present.size()))]];
            const FARPROC entry = entries_[&row - ExportRows().data()];
            CaseContext context{rng, g_log, world, failures};
            context.initialize = initialize_;
            context.unInitialize = unInitialize_;
            std::unique_ptr<unsigned char[]> copy;
            if (row.takesHandle) {
                if (!instanceTried) {
                    instanceTried = true;
                    WorldParam param(world, rng, g_log);
                    const int made = initialize_(mode, param.get(), &live);
                    g_log.Note("instance: mode " + std::to_string(mode) + " gives " + std::to_string(made));
                    context.Expect(Documented(ExportRows()[0], made), "LMWInitialize gave " + std::to_string(made));
                    context.Expect(made == LMW_OK ? live != nullptr : live == nullptr,
                                   "LMWInitialize: the handle does not match the result");
                }
                std::string what;
                if (live != nullptr && rng.Percent(78)) {
                    context.handle = live;
                    context.handleKind = HandleKind::Live;
                    what = "the live instance";
                } else if (rng.Percent(35)) {
                    context.handleKind = HandleKind::Null;
                    what = "null";
                } else if (rng.Percent(30)) {
                    context.handleKind = HandleKind::Foreign;
                    if (live != nullptr && rng.Percent(50)) {
                        copy.reset(new unsigned char[sizeof(CLMWrapper)]);
                        std::memcpy(copy.get(), live, sizeof(CLMWrapper));
                        context.handle = copy.get();
                        what = "a byte copy of the live instance";
                    } else {
                        WorldParam param(world, rng, g_log);
                        LMWHANDLE released = nullptr;
                        if (initialize_(mode, param.get(), &released) == LMW_OK) {
                            unInitialize_(released);
                        }
                        context.handle = released;
                        context.handleKind = released != nullptr ? HandleKind::Foreign : HandleKind::Null;
                        what = "a released handle";
                    }
                } else {
                    context.handleKind = HandleKind::Foreign;
                    context.handle = foreign.Pick(rng, live, what);
                }
                g_log.Note("handle: " + what);
            }
            if (trace) {
                WriteError(g_log.Text());
            }
            const int result = row.call(entry, context);
            g_log.Note(std::string(row.name) + " gives " + std::to_string(result));
            ++tally[row.name][result];
            context.Expect(Documented(row, result), std::string(row.name) + " gave the undocumented result " +
                                                        std::to_string(result));
            if (row.takesHandle && context.handleKind == HandleKind::Null) {
                context.Expect(result == LMW_E_INVALIDARG, "a null handle did not give -4");
            } else if (row.takesHandle && context.handleKind == HandleKind::Foreign) {
                context.Expect(result == (context.requiredMissing ? LMW_E_INVALIDARG : LMW_E_INVALIDHANDLE),
                               "a handle that is no instance did not give -5 (or -4 for a missing argument)");
            }
            if (context.handleReleased) {
                live = nullptr;
            }
            if (row.writes) {
                world.Touched();
            }
        }
        if (live != nullptr) {
            if (unInitialize_(live) != LMW_OK) {
                failures.push_back("LMWUnInitialize of the live instance did not give 1");
            }
        }
        const auto finishing = std::chrono::steady_clock::now();
        world.Finish(failures);
        finishSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - finishing).count();
        g_running = false;
        if (!failures.empty()) {
            ++failedCases;
            std::string report;
            for (const std::string& failure : failures) {
                report += "  FAILED: " + failure + "\n";
            }
            ADD_FAILURE() << report << g_log.Text();
            if (failedCases >= 20) {
                ADD_FAILURE() << "stopped after 20 failed cases";
                break;
            }
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%llu cases of seed %llu in %.1f s (preparing %.1f s, checking %.1f s)\n",
                static_cast<unsigned long long>(cases), static_cast<unsigned long long>(seed), seconds,
                prepareSeconds, finishSeconds);
    for (const auto& [name, results] : tally) {
        std::string line = name + ":";
        for (const auto& [result, count] : results) {
            line += " " + std::to_string(result) + "x" + std::to_string(count);
        }
        std::printf("  %s\n", line.c_str());
    }
    SetUnhandledExceptionFilter(formerFilter);
}

}  // namespace
