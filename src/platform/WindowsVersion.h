// The one system-version threshold that decides where the console user comes from.
#pragma once

namespace lmw {

// True on version 5.1 or later, major and minor version compared together.
bool IsWindowsXPOrGreater();

}  // namespace lmw
