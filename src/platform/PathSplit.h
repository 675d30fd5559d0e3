// Splitting paths into drive, folder, file name and extension within fixed part sizes.
#pragma once

#include <string>

namespace lmw {

// Part capacities in characters, terminator included.
constexpr size_t kDriveCapacity = 3;
constexpr size_t kFolderCapacity = 256;
constexpr size_t kFileNameCapacity = 256;
constexpr size_t kExtensionCapacity = 256;

struct PathParts {
    std::wstring drive;      // "C:" when the second character is a colon, else empty
    std::wstring folder;     // after the drive, up to and including the last \ or /
    std::wstring name;       // after the folder, up to the last dot
    std::wstring extension;  // from the last dot of the name on, the dot included
};

// False when a part does not fit its capacity with a terminator.
bool SplitPath(const std::wstring& path, PathParts& parts);

// Drive and folder only; the file name and extension may be of any length.
bool SplitDriveAndFolder(const std::wstring& path, std::wstring& drive, std::wstring& folder);

// True for "X:\..." and "\\server\..." forms: a location that no search order or current
// folder can change.
bool IsFullyQualified(const std::wstring& path);

}  // namespace lmw
