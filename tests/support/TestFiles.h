// Files and folders of one test, removed again when the test ends.
#pragma once

#include <windows.h>

#include <string>

namespace lmwtest {

// The folder of the running test program, with its trailing backslash. Every fixture
// DLL is built into it.
std::wstring ProgramFolder();

// A name unique to the running test and process, usable in registry and file paths.
std::wstring UniqueTestName();

// A fresh folder under the temporary folder, deleted with everything in it.
class TestFolder {
public:
    TestFolder();
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    // With its trailing backslash.
    const std::wstring& Path() const { return path_; }

private:
    std::wstring path_;
};

void DeleteFolderTree(const std::wstring& folder);

// Copies a fixture DLL of the program's folder into `folder`, under `targetName`.
void CopyFixture(const std::wstring& fixtureName, const std::wstring& folder,
                 const std::wstring& targetName);

void WriteTextFile(const std::wstring& path, const std::string& content);

void WriteIniValue(const std::wstring& iniPath, const wchar_t* section, const wchar_t* key,
                   const wchar_t* value);

}  // namespace lmwtest
