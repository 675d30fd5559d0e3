// A loaded module's import address table, for tests that put a stand-in between the module
// and a function it imports.
#pragma once

#include <windows.h>

namespace lmwtest {

// The slot of `module`'s import table that holds the address of `function`, imported by
// name from `library`; null when the module does not import it so.
void** ImportSlot(HMODULE module, const char* library, const char* function);

// Writes `target` into the slot; false when the slot cannot be made writable.
bool PutImport(void** slot, void* target);

}  // namespace lmwtest
