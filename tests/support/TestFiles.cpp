#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

#include "platform/UniqueHandle.h"

namespace lmwtest {

namespace {

class FindHandle {
public:
    explicit FindHandle(HANDLE handle) : handle_(handle) {}
    ~FindHandle() {
        if (handle_ != INVALID_HANDLE_VALUE) {
            FindClose(handle_);
        }
    }
    FindHandle(const FindHandle&) = delete;
    FindHandle& operator=(const FindHandle&) = delete;
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

std::wstring Widen(const char* text) {
    std::wstring wide;
    for (; *text != '\0'; ++text) {
        const char c = *text;
        const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        wide.push_back(keep ? static_cast<wchar_t>(c) : L'_');
    }
    return wide;
}

}  // namespace

std::wstring ProgramFolder() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    return folder.substr(0, folder.find_last_of(L"\\/") + 1);
}

std::wstring UniqueTestName() {
    static std::atomic<int> counter{0};
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    std::wstring name = L"T" + std::to_wstring(GetCurrentProcessId()) + L"_" +
                        std::to_wstring(counter++);
    if (info != nullptr) {
        name += L"_" + Widen(info->name());
    }
    return name.substr(0, 80);
}

TestFolder::TestFolder() {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    std::wstring root = std::wstring(temp) + L"lmw-tests\\";
    CreateDirectoryW(root.c_str(), nullptr);
    path_ = root + UniqueTestName() + L"\\";
    // Wine reuses process ids, so a test program that crashed can leave this very folder.
    if (!CreateDirectoryW(path_.c_str(), nullptr) && GetLastError() == ERROR_ALREADY_EXISTS) {
        DeleteFolderTree(path_);
    }
    if (GetFileAttributesW(path_.c_str()) == INVALID_FILE_ATTRIBUTES && !CreateDirectoryW(path_.c_str(), nullptr)) {
        throw std::runtime_error("cannot create the test folder");
    }
}

TestFolder::~TestFolder() {
    DeleteFolderTree(path_);
}

void DeleteFolderTree(const std::wstring& folder) {
    std::wstring base = folder;
    if (!base.empty() && base.back() != L'\\') {
        base += L'\\';
    }
    WIN32_FIND_DATAW entry{};
    {
        FindHandle find(FindFirstFileW((base + L"*").c_str(), &entry));
        if (find.get() != INVALID_HANDLE_VALUE) {
            do {
                const std::wstring name = entry.cFileName;
                if (name == L"." || name == L"..") {
                    continue;
                }
                const std::wstring path = base + name;
                if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                    DeleteFolderTree(path);
                } else {
                    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                    DeleteFileW(path.c_str());
                }
            } while (FindNextFileW(find.get(), &entry));
        }
    }
    RemoveDirectoryW(base.c_str());
}

void CopyFixture(const std::wstring& fixtureName, const std::wstring& folder,
                 const std::wstring& targetName) {
    const std::wstring source = ProgramFolder() + fixtureName;
    const std::wstring target = folder + targetName;
    if (!CopyFileW(source.c_str(), target.c_str(), FALSE)) {
        throw std::runtime_error("cannot copy a fixture DLL");
    }
}

void WriteTextFile(const std::wstring& path, const std::string& content) {
    lmw::UniqueHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) {
        throw std::runtime_error("cannot create a test file");
    }
    DWORD written = 0;
    const BOOL ok = WriteFile(file.get(), content.data(), static_cast<DWORD>(content.size()),
                              &written, nullptr);
    if (!ok || written != content.size()) {
        throw std::runtime_error("cannot write a test file");
    }
}

void WriteIniValue(const std::wstring& iniPath, const wchar_t* section, const wchar_t* key,
                   const wchar_t* value) {
    if (!WritePrivateProfileStringW(section, key, value, iniPath.c_str())) {
        throw std::runtime_error("cannot write an INI value");
    }
}

}  // namespace lmwtest
