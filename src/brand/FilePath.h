// File names are kept as the system gives them: on Linux its bytes, which
// need not be UTF-8; on Windows the UTF-8 of its UTF-16 name, losslessly
// (text/Text.h). These give the name as the standard library's file calls
// take it, and back. Inline, so that only their users link the library's
// path classes: the program itself opens its file with the system's calls.
#pragma once

#include <filesystem>
#include <string>

#include "text/Text.h"

namespace brand {

inline std::filesystem::path FilePath(const std::string& fileName)
{
#ifdef _WIN32
    return std::filesystem::path(text::WideFromUtf8(fileName));
#else
    return std::filesystem::path(fileName);
#endif
}

inline std::string FileName(const std::filesystem::path& path)
{
#ifdef _WIN32
    return text::Utf8FromWide(path.native());
#else
    return path.native();
#endif
}

}  // namespace brand
