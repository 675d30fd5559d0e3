#include "platform/PathSplit.h"

namespace lmw {

namespace {

bool IsSeparator(wchar_t c) {
    return c == L'\\' || c == L'/';
}

bool Fits(const std::wstring& part, size_t capacity) {
    return part.size() < capacity;
}

void Split(const std::wstring& path, PathParts& parts) {
    size_t folderStart = 0;
    if (path.size() >= 2 && path[1] == L':') {
        folderStart = 2;
    }
    parts.drive = path.substr(0, folderStart);

    size_t nameStart = folderStart;
    for (size_t i = folderStart; i < path.size(); ++i) {
        if (IsSeparator(path[i])) {
            nameStart = i + 1;
        }
    }
    parts.folder = path.substr(folderStart, nameStart - folderStart);

    const size_t dot = path.rfind(L'.');
    const size_t extensionStart = (dot != std::wstring::npos && dot >= nameStart) ? dot : path.size();
    parts.name = path.substr(nameStart, extensionStart - nameStart);
    parts.extension = path.substr(extensionStart);
}

}  // namespace

bool SplitPath(const std::wstring& path, PathParts& parts) {
    PathParts split;
    Split(path, split);
    if (!Fits(split.drive, kDriveCapacity) || !Fits(split.folder, kFolderCapacity) ||
        !Fits(split.name, kFileNameCapacity) || !Fits(split.extension, kExtensionCapacity)) {
        return false;
    }
    parts = std::move(split);
    return true;
}

bool SplitDriveAndFolder(const std::wstring& path, std::wstring& drive, std::wstring& folder) {
    PathParts split;
    Split(path, split);
    if (!Fits(split.drive, kDriveCapacity) || !Fits(split.folder, kFolderCapacity)) {
        return false;
    }
    drive = std::move(split.drive);
    folder = std::move(split.folder);
    return true;
}

bool IsFullyQualified(const std::wstring& path) {
    if (path.size() >= 3 && path[1] == L':' && IsSeparator(path[2])) {
        return true;
    }
    return path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1]);
}

}  // namespace lmw
