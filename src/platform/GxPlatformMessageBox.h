// A modal message box when a display exists, standard error otherwise, so a
// headless run never blocks on a box nobody can close.
#pragma once

#include <string_view>

void GxPlatformShowMessageBox(std::u16string_view caption, std::u16string_view text);
