// The sponsor's web address, plain or carrying the brand code.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace brand {

// "http://" and the sponsor's host, no path.
std::string DefaultLink();
// The host, "/cgi-bin/a.cgi", "?a=" and the code as it stands.
std::string BrandedLink(std::string_view code);
// Reads the trailer of programFile (throws EFOpenError) and picks the link.
std::string SponsorLinkFor(const std::string& programFile);
// The same for a program's bytes in memory (the module a web page runs).
std::string SponsorLinkFromBytes(std::string_view program);

// What a browser launch hands over for a link: the link up to its first NUL,
// with every character of the brand code that a URL cannot hold as it is
// (spaces, quotes, '#', control and non-ASCII bytes...) percent-encoded, so
// the code can neither split the argument nor move the address elsewhere.
// Empty for a text that is neither of the two links.
std::string LaunchText(std::string_view link);

// The query part of LaunchText for a branded link ("a=..."), or empty.
std::string LaunchQuery(std::string_view link);

// The fixed path of a branded link.
inline constexpr char BrandedPath[] = "/cgi-bin/a.cgi";

// What the shell is asked to run for a link: Internet Explorer by the full
// path that the system registers for it, with the link as its parameters.
// Never by a bare name, which the shell would look for in the program's and
// the current folder first, where anyone may have left a file of that name.
struct ShellRequest {
    std::string operation;  // "open"
    std::string file;  // the registered iexplore.exe
    std::string parameters;  // LaunchText of the link
    std::string directory;  // "" (empty)
    int showMode = 0;  // SW_SHOWNORMAL
};
inline constexpr int ShowNormal = 1;  // SW_SHOWNORMAL
ShellRequest LaunchRequest(std::string_view link, const std::string& browser);

// The program that an App Paths entry names (its default value, as read):
// the path without the quotes around it; empty unless it is a full path
// (a drive's root or a share), since a relative one would be looked for in
// the current folder.
std::string BrowserFromAppPath(const std::string& value);

// Runs one request through the shell and gives back its result (above 32
// when the program started).
using ShellRunner = std::function<std::intptr_t(const ShellRequest&)>;
// Opens a link: the registered Internet Explorer (browser, from
// BrowserFromAppPath) first; where there is none or the shell cannot start
// it, the same address with the default browser. Nothing is reported.
void OpenLinkWith(const ShellRunner& run, std::string_view link, const std::string& browser);

#ifdef _WIN32
// The iexplore.exe of the App Paths entry, the machine's first, then the
// user's; empty when neither names a full path.
std::string RegisteredBrowser();
// OpenLinkWith through ShellExecuteW and RegisteredBrowser, owned by
// ownerWindow.
void OpenLink(void* ownerWindow, std::string_view link);
#endif

// The full path of the running program, as the system reports the file name
// of the program's own module (kept as FileName in UMisc.h says).
std::string OwnProgramFile();

}  // namespace brand
