// What the front-end makes of Windows' answer when it makes a window or
// registers a class: on the system's own refusals, nothing staged.
#include "win32/Application.h"
#include "win32/WindowSetup.h"
#include "brand/UMisc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using forms::EWindowError;

const std::string Prefix = "Tablorin could not make its window: ";

// The error box's text for what body throws; empty where it throws nothing.
template <class F> std::string ErrorOf(F&& body)
{
    try {
        body();
    } catch (const EWindowError& e) {
        return e.what();
    }
    return {};
}

WNDCLASSW PlainClass(const wchar_t* name, WNDPROC procedure = DefWindowProcW)
{
    WNDCLASSW wc{};
    wc.lpfnWndProc = procedure;
    wc.hInstance = forms::Instance();
    wc.lpszClassName = name;
    return wc;
}

TEST(Registered, AClassRegisteredAgainIsNoFailure)
{
    const WNDCLASSW wc = PlainClass(L"TablorinTestTwice");
    const ATOM first = RegisterClassW(&wc);
    ASSERT_NE(first, 0);
    EXPECT_EQ(ErrorOf([&] { forms::Registered(first); }), "");
    const ATOM again = RegisterClassW(&wc);
    ASSERT_EQ(again, 0);
    ASSERT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    EXPECT_EQ(ErrorOf([&] { forms::Registered(again); }), "");
    // As the verdict's class is registered at every verdict.
    EXPECT_EQ(ErrorOf([] { forms::RegisterFormClass("TablorinTestForm", DefWindowProcW); }), "");
    EXPECT_EQ(ErrorOf([] { forms::RegisterFormClass("TablorinTestForm", DefWindowProcW); }), "");
}

TEST(Registered, ARegistrationRefusedIsAnError)
{
    // Refused by the system: a class description without its size.
    WNDCLASSEXW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = forms::Instance();
    wc.lpszClassName = L"TablorinTestNoSize";
    const std::string error = ErrorOf([&] { forms::Registered(RegisterClassExW(&wc)); });
    EXPECT_EQ(error, Prefix + brand::SystemReason(ERROR_INVALID_PARAMETER)) << error;
    EXPECT_GT(error.size(), Prefix.size() + 3) << error;
}

TEST(Made, AWindowOfAClassNeverRegisteredIsAnErrorWithWindowsReason)
{
    const std::string error = ErrorOf([] {
        forms::Made(CreateWindowExW(0, L"TablorinNoSuchClass", L"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                                    forms::Instance(), nullptr));
    });
    // Windows says it cannot find the class; Wine that it does not exist.
    const std::string windows = brand::SystemReason(ERROR_CANNOT_FIND_WND_CLASS),
                      wine = brand::SystemReason(ERROR_CLASS_DOES_NOT_EXIST);
    EXPECT_TRUE(error == Prefix + windows || error == Prefix + wine) << error;
    EXPECT_FALSE(windows.empty());
    EXPECT_FALSE(wine.empty());
}

TEST(Made, AWindowMadeIsReturned)
{
    const WNDCLASSW wc = PlainClass(L"TablorinTestMade");
    ASSERT_NE(RegisterClassW(&wc), 0);
    HWND made = nullptr;
    EXPECT_EQ(ErrorOf([&] {
                  made = forms::Made(CreateWindowExW(0, L"TablorinTestMade", L"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr,
                                                     nullptr, forms::Instance(), nullptr));
              }),
              "");
    EXPECT_TRUE(IsWindow(made));
    DestroyWindow(made);
}

// A window whose creation handler refuses it leaves Windows no reason to give.
LRESULT CALLBACK RefusingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return message == WM_CREATE ? -1 : DefWindowProcW(window, message, wParam, lParam);
}

TEST(Made, AWindowItsCreationHandlerRefusedIsAnError)
{
    const WNDCLASSW wc = PlainClass(L"TablorinTestRefused", RefusingProc);
    ASSERT_NE(RegisterClassW(&wc), 0);
    SetLastError(ERROR_SUCCESS);
    const std::string error = ErrorOf([] {
        forms::Made(CreateWindowExW(0, L"TablorinTestRefused", L"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                                    forms::Instance(), nullptr));
    });
    EXPECT_EQ(error.rfind(Prefix, 0), 0u) << error;
    EXPECT_GT(error.size(), Prefix.size() + 3) << error;
}

// Handlers added to one window: the last added sees a message first, each
// passes it on to the window's own procedure, and with the window gone none
// is left for a later window that gets the same handle.
std::vector<std::string> seen;
LRESULT CALLBACK OwnProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_APP || message == WM_NCDESTROY)
        seen.push_back("own");
    return message == WM_APP ? 7 : DefWindowProcW(window, message, wParam, lParam);
}
LRESULT Watch(const forms::Subclassed& self, UINT message, WPARAM wParam, LPARAM lParam, void* data)
{
    if (message == WM_APP || message == WM_NCDESTROY)
        seen.push_back(static_cast<const char*>(data));
    return self.Next(message, wParam, lParam);
}
LRESULT WatchToo(const forms::Subclassed& self, UINT message, WPARAM wParam, LPARAM lParam, void* data)
{
    return Watch(self, message, wParam, lParam, data);
}

TEST(Subclass, TheLastHandlerFirstThenTheOthersThenTheWindowsOwnUntilItIsGone)
{
    const WNDCLASSW wc = PlainClass(L"TablorinTestWatched", OwnProc);
    ASSERT_NE(RegisterClassW(&wc), 0);
    HWND w = CreateWindowExW(0, L"TablorinTestWatched", L"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                             forms::Instance(), nullptr);
    ASSERT_TRUE(IsWindow(w));
    char first[] = "first", second[] = "second";
    EXPECT_TRUE(forms::Subclass(w, Watch, first));
    EXPECT_TRUE(forms::Subclass(w, WatchToo, second));
    EXPECT_FALSE(forms::Subclass(w, Watch, second));  // once a window
    EXPECT_EQ(forms::SubclassData(w, Watch), first);
    EXPECT_EQ(forms::SubclassData(w, WatchToo), second);

    seen.clear();
    EXPECT_EQ(SendMessageW(w, WM_APP, 0, 0), 7);
    EXPECT_EQ(seen, (std::vector<std::string>{"second", "first", "own"}));

    seen.clear();
    DestroyWindow(w);
    EXPECT_EQ(seen, (std::vector<std::string>{"second", "first", "own"}));
    EXPECT_EQ(forms::SubclassData(w, Watch), nullptr);
    EXPECT_EQ(forms::SubclassData(w, WatchToo), nullptr);
    EXPECT_FALSE(forms::Subclass(w, Watch, first));  // no window there
}

TEST(WindowNotMade, NoCodeOrOneWithoutWordsIsUnknown)
{
    const auto text = [](DWORD code) { return std::string(forms::WindowNotMade(code).what()); };
    EXPECT_EQ(text(ERROR_SUCCESS), Prefix + "Unknown error");
    EXPECT_EQ(text(0x2000BEEF), Prefix + "Unknown error (536919791)");  // a code of no system's
    EXPECT_EQ(text(ERROR_NOT_ENOUGH_MEMORY), Prefix + brand::SystemReason(ERROR_NOT_ENOUGH_MEMORY));
    EXPECT_FALSE(brand::SystemReason(ERROR_NOT_ENOUGH_MEMORY).empty());
}

}  // namespace
