// Symbolic links made on the host side, where Wine shows them as reparse points. Wine's
// own CreateSymbolicLinkW makes nothing.
#pragma once

#include <string>

namespace lmwtest {

// Makes `link`, whose folder exists, a link to `target`, which exists.
void MakeHostLink(const std::wstring& target, const std::wstring& link);
// Removes the link itself; Windows functions cannot remove a link to a folder here.
void RemoveHostLink(const std::wstring& link);

}  // namespace lmwtest
