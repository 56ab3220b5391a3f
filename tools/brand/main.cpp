// tablorin-brand: writes, replaces or shows the brand trailer of a program file.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "brand/SponsorLink.h"
#include "brand/FilePath.h"
#include "brand/Module.h"
#include "brand/UMisc.h"
#include "text/Language.h"
#include "text/Text.h"
#include "text/Translate.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

// Puts the finished temporary file in the target's place in one step.
void ReplaceWith(const fs::path& temp, const fs::path& target, std::error_code& ec)
{
#ifdef _WIN32
    if (!MoveFileExW(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        ec = std::error_code(static_cast<int>(GetLastError()), std::system_category());
#else
    fs::rename(temp, target, ec);
#endif
}

const char* const Usage = text::N_("Usage:\n"
                                   "  tablorin-brand [--output COPY] PROGRAM CODE\n"
                                   "  tablorin-brand [--output COPY] --code-file FILE PROGRAM\n"
                                   "  tablorin-brand --show PROGRAM\n"
                                   "  tablorin-brand --help\n"
                                   "\n"
                                   "Brands a copy of Tablorin: appends a scrambled 255-byte trailer holding CODE\n"
                                   "to PROGRAM, so that the copy's sponsor link carries the code. An existing\n"
                                   "trailer is replaced, never stacked. With --output the branded program is\n"
                                   "written to COPY and PROGRAM is left as it is. --code-file takes the code\n"
                                   "from the bytes of FILE. The code may hold at most 246 bytes and no NUL (a\n"
                                   "letter outside ASCII takes more than one byte); an empty code is allowed.\n"
                                   "Spaces and control characters at either end are dropped when it is read.\n"
                                   "\n"
                                   "--show prints the code of PROGRAM, or says that it carries none.\n"
                                   "\n"
                                   "The file is written to a temporary file beside the target and then renamed\n"
                                   "over it, so a failure never leaves a half-written program behind. A\n"
                                   "read-only target is refused; a symbolic link is followed, and the file it\n"
                                   "points to is branded. A signed program is refused too, since a trailer\n"
                                   "would break its signature: brand the program first, then sign it.\n"
                                   "Exit status: 0 on success, 1 on an error, 2 on a wrong command line.\n");

// Printed after Usage, each after an empty line.
const char* const UsageModule =
    text::N_("A web copy's module (tablorin.wasm) keeps the trailer as its last 255 bytes,\n"
             "in a custom section named \"tablorin.brand\" at its end, so that it stays a\n"
             "valid WebAssembly module; branding again replaces that section. A file that\n"
             "begins as a module, or is named .wasm, but is not a valid module of version 1\n"
             "is refused.\n");
const char* const UsageShown =
    text::N_("A code is printed with control characters, DEL and bytes that are not UTF-8\n"
             "as \\xHH, the control characters U+0080 to U+009F as \\u00HH, and a backslash\n"
             "as \\\\, so that a copy's code cannot drive the terminal. Only the first 247\n"
             "bytes of a code file are read.\n");

int Fail(const std::string& message, int status = 1)
{
    std::cerr << "tablorin-brand: " << message << "\n";
    return status;
}

// The system's reason for the last failed call, as the user reads it.
std::string Reason()
{
    return errno ? std::strerror(errno) : text::Tr("unknown error");
}

// At most limit bytes of the file: a code file longer than a code is refused
// on its first bytes (a device such as /dev/zero never ends).
bool ReadFile(const fs::path& path, std::size_t limit, std::string& bytes, std::string& reason)
{
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        reason = Reason();
        return false;
    }
    bytes.assign(limit, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(limit));
    if (in.bad()) {
        reason = Reason();
        return false;
    }
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return true;
}

// A brand code as it is printed: a copy's code is anyone's bytes, and a
// terminal would act on its escape sequences. Control characters (C0, DEL
// and C1) and bytes that are no UTF-8 are shown as \xHH (C1 as \u00HH), a
// backslash as \\; the rest, letters outside ASCII among them, as it is.
std::string Visible(std::string_view code)
{
    static const char hex[] = "0123456789abcdef";
    std::string shown;
    const auto escape = [&](const char* prefix, unsigned v) {
        shown += prefix;
        shown += hex[v >> 4 & 15];
        shown += hex[v & 15];
    };
    for (std::size_t i = 0; i < code.size();) {
        const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(code[k]); };
        const unsigned lead = byte(i);
        if (lead < 0x80) {
            if (lead < 0x20 || lead == 0x7F)
                escape("\\x", lead);
            else if (lead == '\\')
                shown += "\\\\";
            else
                shown += static_cast<char>(lead);
            ++i;
            continue;
        }
        // The length of a well-formed sequence and its code point's least
        // value (no overlong forms), as UTF-8 allows them (no surrogates,
        // nothing above U+10FFFF).
        const std::size_t n = lead >= 0xC2 && lead <= 0xDF   ? 2
                              : lead >= 0xE0 && lead <= 0xEF ? 3
                              : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                             : 0;
        unsigned point = n == 2 ? lead & 0x1F : n == 3 ? lead & 0x0F : lead & 0x07;
        bool valid = n != 0 && i + n <= code.size();
        for (std::size_t k = 1; valid && k < n; ++k) {
            valid = (byte(i + k) & 0xC0) == 0x80;
            point = point << 6 | (byte(i + k) & 0x3F);
        }
        valid = valid && !(n == 3 && point < 0x800) && !(n == 4 && (point < 0x10000 || point > 0x10FFFF)) &&
                !(point >= 0xD800 && point <= 0xDFFF);
        if (!valid) {
            escape("\\x", lead);
            ++i;
        } else if (point <= 0x9F) {
            escape("\\u00", point);  // a C1 control character
            i += n;
        } else {
            shown.append(code.substr(i, n));
            i += n;
        }
    }
    return shown;
}

// Up to n bytes from at (fewer at the end); false where reading fails.
bool ReadAt(std::ifstream& in, std::uint64_t at, std::size_t n, std::string& bytes)
{
    bytes.assign(n, '\0');
    errno = 0;
    in.clear();
    if (!in.seekg(static_cast<std::streamoff>(at)))
        return false;
    in.read(bytes.data(), static_cast<std::streamsize>(n));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return !in.bad();
}

// A file named as a web copy's module must be one.
bool NamedAsModule(const fs::path& path)
{
    // The name in the system's own characters (wide on Windows), compared
    // without case.
    const auto extension = path.extension().native();
    const char wanted[] = ".wasm";
    if (extension.size() != sizeof wanted - 1)
        return false;
    for (std::size_t i = 0; i < extension.size(); ++i) {
        const auto c = extension[i];
        if ((c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) != wanted[i])
            return false;
    }
    return true;
}

// A part of the program file that the copy keeps: bytes from to to.
struct Part {
    std::uintmax_t from, to;
};

bool ReadOnly(const fs::path& path)
{
    std::error_code ec;
    const fs::perms p = fs::status(path, ec).permissions();
    if (ec)
        return false;
#ifndef _WIN32
    // Renaming over a file needs only the folder: ask for the file's own right.
    if (access(path.c_str(), W_OK) != 0)
        return true;
#endif
    return (p & (fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write)) == fs::perms::none;
}

int Show(const std::string& program)
{
    std::string code;
    try {
        if (!brand::GetBrandInfo(program, code)) {
            std::cout << text::Format(text::Tr("%s: not branded"), {program}) << "\n";
            return 0;
        }
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
    std::cout << text::Format(text::Tr("%s: brand code \"%s\""), {program, Visible(code)}) << "\n";
    return 0;
}

int TooLong(std::uintmax_t bytes)
{
    // TRANSLATORS: the first count is the code's (247 or more), which
    // chooses the form; the second is always 246.
    return Fail(text::Format(text::TrN("the code has %d bytes; at most %d bytes fit in the trailer",
                                       "the code has %d bytes; at most %d bytes fit in the trailer",
                                       static_cast<unsigned long>(bytes)),
                             {std::to_string(bytes), std::to_string(brand::CodeSize)}));
}

int Brand(const std::string& program, const std::string& code, const std::string& output)
{
    if (code.size() > brand::CodeSize)
        return TooLong(code.size());
    if (code.find('\0') != std::string::npos)
        return Fail(text::Tr("the code holds a NUL character, which a browser link cannot carry"));

    std::string existing;
    bool branded = false;
    try {
        // A trailer written after the signature would break it, and nothing
        // would say so: the program is branded first, then signed.
        if (brand::SignatureStart(program) != 0)
            return Fail(text::Format(
                text::Tr("cannot brand \"%s\": it is signed, and a trailer would break its signature (brand it "
                         "first, then sign it)"),
                {program}));
        branded = brand::GetBrandInfo(program, existing);
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
    const fs::path programPath = brand::FilePath(program);
    std::error_code ec;
    const auto size = fs::file_size(programPath, ec);
    if (ec)
        return Fail(text::Format(text::Tr("cannot read \"%s\": %s"), {program, ec.message()}));

    // What the copy is made of: these parts of the program, then the added
    // bytes. A program: all but its old trailer, then the trailer. A module:
    // all but its brand sections, then a brand section, whose payload is the
    // trailer, at its end.
    std::vector<Part> parts{{0, branded ? size - brand::TrailerSize : size}};
    std::string added = brand::MakeTrailer(code);
    std::string head;
    std::ifstream source(programPath, std::ios::binary);
    if (!ReadAt(source, 0, brand::ModuleHeader.size(), head))
        return Fail(text::Format(text::Tr("cannot read \"%s\": %s"), {program, Reason()}));
    if (brand::StartsAsModule(head) || NamedAsModule(programPath)) {
        std::vector<brand::BrandSection> sections;
        // A read that fails gives fewer bytes, and the module is refused.
        const auto read = [&](std::uint64_t at, std::size_t n) {
            std::string bytes;
            ReadAt(source, at, n, bytes);
            return bytes;
        };
        if (!brand::FindBrandSections(size, read, sections))
            return Fail(text::Format(text::Tr("cannot brand \"%s\": it is not a valid WebAssembly module (version 1)"),
                                     {program}));
        parts.clear();
        branded = false;
        existing.clear();
        std::uint64_t from = 0;
        for (const brand::BrandSection& section : sections) {
            parts.push_back({from, section.begin});
            from = section.end;
            std::string found;
            if (section.end - section.payload == brand::TrailerSize &&
                brand::ParseTrailer(read(section.payload, brand::TrailerSize), found)) {
                branded = true;
                existing = found;
            }
        }
        parts.push_back({from, size});
        added = brand::MakeBrandSection(added);
    }
    source.close();

    const fs::path named = brand::FilePath(output.empty() ? program : output);
    // Through a symbolic link, the file it points to is branded and the link
    // stays a link.
    fs::path target = named;
    if (fs::is_symlink(named, ec)) {
        target = fs::canonical(named, ec);
        if (ec)
            return Fail(
                text::Format(text::Tr("cannot follow the link \"%s\": %s"), {brand::FileName(named), ec.message()}));
    }
    if (fs::exists(target, ec) && ReadOnly(target))
        return Fail(text::Format(text::Tr("cannot brand \"%s\": the file is read-only (make it writable first)"),
                                 {brand::FileName(named)}));
    const fs::path dir = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::random_device random;
    fs::path tempName = target.filename();
    tempName += ".brand-" + std::to_string(random()) + ".tmp";
    const fs::path temp = dir / tempName;

    auto failAndClean = [&](const std::string& message) {
        fs::remove(temp, ec);
        return Fail(message);
    };
    {
        errno = 0;
        std::ifstream in(programPath, std::ios::binary);
        if (!in)
            return failAndClean(text::Format(text::Tr("cannot read \"%s\": %s"), {program, Reason()}));
        errno = 0;
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out)
            return failAndClean(text::Format(text::Tr("cannot write \"%s\": %s (in %s)"),
                                             {brand::FileName(named), Reason(), brand::FileName(dir)}));
        std::vector<char> buffer(1 << 16);
        for (const Part& part : parts) {
            in.seekg(static_cast<std::streamoff>(part.from));
            std::uintmax_t left = part.to - part.from;
            while (left > 0) {
                const auto chunk = static_cast<std::streamsize>(std::min<std::uintmax_t>(left, buffer.size()));
                errno = 0;
                if (!in.read(buffer.data(), chunk))
                    return failAndClean(text::Format(text::Tr("cannot read \"%s\": %s"), {program, Reason()}));
                out.write(buffer.data(), chunk);
                left -= static_cast<std::uintmax_t>(chunk);
            }
        }
        out.write(added.data(), static_cast<std::streamsize>(added.size()));
        errno = 0;
        out.flush();
        if (!out)
            return failAndClean(text::Format(text::Tr("cannot write \"%s\": %s"), {brand::FileName(named), Reason()}));
    }
    fs::permissions(temp, fs::status(programPath, ec).permissions(), ec);
    ReplaceWith(temp, target, ec);
    if (ec)
        return failAndClean(
            text::Format(text::Tr("cannot replace \"%s\": %s"), {brand::FileName(named), ec.message()}));

    const std::string kept = text::Trim(code);
    const std::string shown = target != named ? text::Format(text::Tr("%s (the file it links to, %s)"),
                                                             {brand::FileName(named), brand::FileName(target)})
                                              : brand::FileName(named);
    if (branded)
        std::cout << text::Format(text::Tr("%s: brand code \"%s\" (replaced \"%s\")"),
                                  {shown, Visible(kept), Visible(existing)});
    else
        std::cout << text::Format(text::Tr("%s: brand code \"%s\""), {shown, Visible(kept)});
    std::cout << "\n";
    if (kept.empty())
        std::cout << text::Format(
                         text::Tr("The code is empty: the sponsor link will be %s (a link with no brand code)"),
                         {brand::BrandedLink(kept)})
                  << "\n";
    return 0;
}

}  // namespace

// The command line as UTF-8 where the system's own is wide, so that file
// names keep every letter.
int Run(const std::vector<std::string>& args)
{
    std::string output, codeFile;
    bool show = false;
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            std::cout << text::Tr(Usage) << "\n" << text::Tr(UsageModule) << "\n" << text::Tr(UsageShown);
            return 0;
        } else if (a == "--show") {
            show = true;
        } else if ((a == "--output" || a == "-o" || a == "--code-file") && i + 1 < args.size()) {
            (a == "--code-file" ? codeFile : output) = args[++i];
        } else if (a == "--") {
            rest.insert(rest.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
            break;
        } else if (a.size() > 1 && a[0] == '-') {
            return Fail(text::Format(text::Tr("unknown option \"%s\" (see --help)"), {a}), 2);
        } else {
            rest.push_back(a);
        }
    }
    if (show) {
        if (rest.size() != 1 || !output.empty() || !codeFile.empty())
            return Fail(text::Tr("--show takes one program file (see --help)"), 2);
        return Show(rest[0]);
    }
    std::string code;
    if (!codeFile.empty()) {
        if (rest.size() != 1)
            return Fail(text::Tr("give one program file with --code-file (see --help)"), 2);
        std::string reason;
        // One byte more than a code holds tells a code that is too long.
        if (!ReadFile(brand::FilePath(codeFile), brand::CodeSize + 1, code, reason))
            return Fail(text::Format(text::Tr("cannot read the code file \"%s\": %s"), {codeFile, reason}));
        if (code.size() > brand::CodeSize) {
            // Only its first bytes were read: a file says its length, a
            // device or a pipe does not.
            std::error_code ec;
            const fs::path path = brand::FilePath(codeFile);
            const std::uintmax_t size = fs::is_regular_file(path, ec) ? fs::file_size(path, ec) : 0;
            if (!ec && size > brand::CodeSize)
                return TooLong(size);
            // TRANSLATORS: %d is always 246.
            return Fail(
                text::Format(text::Tr("the code file \"%s\" holds more bytes than fit in the trailer (at most %d)"),
                             {codeFile, std::to_string(brand::CodeSize)}));
        }
    } else {
        if (rest.size() != 2)
            return Fail(text::Tr("give a program file and a code (see --help)"), 2);
        code = rest[1];
    }
    return Brand(rest[0], code, output);
}

#ifdef _WIN32
int wmain(int argc, wchar_t** argv)
{
    // The texts are UTF-8; the console gets its own code page back at exit.
    struct Utf8Console {
        UINT previous = GetConsoleOutputCP();
        Utf8Console() { SetConsoleOutputCP(CP_UTF8); }
        ~Utf8Console()
        {
            std::cout.flush();
            if (previous)
                SetConsoleOutputCP(previous);
        }
    } console;
    text::UseRequestedLanguage(text::RequestedLanguagesFromSystem());
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.push_back(text::Utf8FromWide(argv[i]));
    return Run(args);
}
#else
int main(int argc, char** argv)
{
    text::UseRequestedLanguage(text::RequestedLanguagesFromSystem());
    return Run(std::vector<std::string>(argv + 1, argv + argc));
}
#endif
