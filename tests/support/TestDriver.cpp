#include "support/TestDriver.h"

#include <stdexcept>

#include "support/TestRegistry.h"
#include "xml/ModuleNamespace.h"

namespace lmwtest {

namespace {
constexpr const wchar_t* kAddOnFileName = L"AddOn.dll";
}

TestDriver::TestDriver(const std::wstring& addOnFixture)
    : name_(UniqueTestName()),
      iniPath_(folder_.Path() + L"Driver.ini"),
      addOnPath_(folder_.Path() + kAddOnFileName) {
    CopyFixture(addOnFixture, folder_.Path(), kAddOnFileName);
    SetDriverIni(L"QUPXDM0519", kAddOnFileName);
}

TestDriver::~TestDriver() {
    DeleteTree(DriverKeyPath());
}

void TestDriver::SetIni(const wchar_t* section, const wchar_t* key, const wchar_t* value) const {
    WriteIniValue(iniPath_, section, key, value);
}

void TestDriver::DefineJapaneseModule() const {
    SetDriverIni(L"LMCModuleI", L"Lang.0411.LMC");
    SetDriverIni(L"LMCLangIDI", L"0409");
    std::string uri;
    for (const wchar_t* c = ModuleNamespaceUri; *c != L'\0'; ++c) {
        uri.push_back(static_cast<char>(*c));
    }
    WriteTextFile(folder_.Path() + L"Lang.0411.xml",
                  "<Module xmlns=\"" + uri +
                      "\"><Section Name=\"0411\"><LangID>0411</LangID></Section></Module>");
}

std::wstring TestDriver::DriverKeyPath() const {
    return L"Software\\QUELM\\PRINTER\\" + name_;
}

LMWInitParam TestDriver::InitParam() const {
    LMWInitParam param{};
    param.DriverName = name_.c_str();
    param.IniFilePath = iniPath_.c_str();
    param.WantedLangID = LMW_LANGID_NONE;
    param.PrinterName = L"Printer";
    return param;
}

std::unique_ptr<CLMWrapper> TestDriver::MakeInstance() const {
    auto instance = std::make_unique<CLMWrapper>();
    instance->AddOnModule = std::make_unique<CPXDMWrapper>();
    if (FAILED(instance->AddOnModule->Load(iniPath_.c_str()))) {
        throw std::runtime_error("the test driver's add-on module does not load");
    }
    instance->DriverName = name_;
    instance->IniFilePath = iniPath_;
    return instance;
}

long TestDriver::AddOnCalls(int ordinal) const {
    using CallCount = LONG(WINAPI*)(int);
    HMODULE module = GetModuleHandleW(addOnPath_.c_str());
    if (module == nullptr) {
        return 0;
    }
    auto count = reinterpret_cast<CallCount>(
        reinterpret_cast<void*>(GetProcAddress(module, "AddOnCallCount")));
    return count != nullptr ? count(ordinal) : -1;
}

void TestDriver::ResetAddOnCalls() const {
    using Reset = void(WINAPI*)();
    HMODULE module = GetModuleHandleW(addOnPath_.c_str());
    if (module == nullptr) {
        return;
    }
    auto reset = reinterpret_cast<Reset>(
        reinterpret_cast<void*>(GetProcAddress(module, "AddOnResetCallCounts")));
    if (reset != nullptr) {
        reset();
    }
}

}  // namespace lmwtest
