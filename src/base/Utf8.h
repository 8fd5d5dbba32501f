#pragma once

#include <string_view>

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF. Text from outside (files, the
// command line) is checked with this before it is taken as text.
bool isValidUtf8(std::string_view bytes);
