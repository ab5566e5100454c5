// The standard prelude: every builtin of the engine declared with its
// index, so that scripts call builtins by name and never write indices.
#pragma once

#include <string>

// The prelude as script source ("# BUILTIN name = index" lines).
std::u16string GxZdvPreludeSource();
