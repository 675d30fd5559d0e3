// The sample driver's language folder: laid out as its installer would, and removed again
// by its uninstall.
#pragma once

#include <string>

#include "SampleStages.h"

namespace sample {

// The folder with the language-module file, two language variants and a file of the
// user's, the first three listed in the uninstall key. The folder's path, empty on failure.
std::wstring InstallLanguageFolder();
// The registration removed, then the language folder cleaned up; what is gone and what
// remains.
int Uninstall(const Library& lmw, const std::wstring& iniPath, const std::wstring& folder);

}  // namespace sample
