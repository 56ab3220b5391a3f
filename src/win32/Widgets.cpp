/*
 * Draws and runs the program's own child controls, the text panel and the sponsor picture.
 * CreatePanel and CreateImage place a window through PlacedRect, and the window procedures then
 * answer its messages. A panel keeps its font, colour and flags in the window's extra bytes, which
 * CreatePanel fills and PaintPanel reads at each paint; a picture window owns a heap object
 * reached through its user data. Clicks on either go through TrackClick to the parent as
 * WM_COMMAND. RegisterControlClasses has to run before either control is created.
 */
#include "win32/Widgets.h"

#include <algorithm>
#include <vector>

#include "win32/Accessible.h"
#include "win32/Application.h"
#include "win32/Ids.h"
#include "win32/Look.h"
#include "picture/Jpeg.h"
#include "text/Text.h"
#include "ui/Rules.h"

namespace forms {

using namespace win32ids;

std::wstring Wide(const std::string& utf8)
{
    return text::WideFromUtf8(utf8);
}

std::string Utf8(const std::wstring& wide)
{
    return text::Utf8FromWide(wide);
}

std::string WindowText(HWND window)
{
    // The extra character is room for the terminating zero that GetWindowTextW writes. The
    // reported length may be larger than the real one, so the string is then cut to the number of
    // characters copied.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return Utf8(text);
}

void SetText(HWND window, const std::string& utf8)
{
    SetWindowTextW(window, Wide(utf8).c_str());
}

namespace {

LONG_PTR PanelFlags(HWND w)
{
    return GetWindowLongPtrW(w, PanelFlagsOffset);
}

int TextWidth(HDC dc, const std::wstring& text)
{
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

// A narrowed copy of the font selected in dc in which text fits room
// pixels, or nullptr where the font fits as it is.
HFONT FittedFont(HDC dc, HFONT font, const std::wstring& text, int room)
{
    const int width = TextWidth(dc, text);
    // At 100 or more the text fits unnarrowed; the null result tells PaintPanel to keep the
    // panel's own font and delete nothing.
    if (!font || ui::FitStretch(width, room) >= 100)
        return nullptr;
    LOGFONTW lf{};
    TEXTMETRICW tm{};
    if (!GetObjectW(font, sizeof lf, &lf) || !GetTextMetricsW(dc, &tm))
        return nullptr;
    // The font at a stretch: its characters' average width narrowed.
    auto narrowed = [&](int stretch) {
        // A width of 0 would let Windows pick the font's normal width, hence the floor of 1. An
        // average width of 7 at a stretch of 80 gives 5.6, which MulDiv rounds to 6.
        lf.lfWidth = std::max<LONG>(1, MulDiv(tm.tmAveCharWidth, stretch, 100));
        return CreateFontIndirectW(&lf);
    };
    // Each stretch is tried by measuring the text in a real font of that width. The trial font is
    // taken out of dc before it is deleted, since a font must not be deleted while selected.
    const int stretch = ui::FittedStretch(width, room, [&](int s) {
        HFONT narrow = narrowed(s);
        HGDIOBJ previous = SelectObject(dc, narrow);
        const int w = TextWidth(dc, text);
        SelectObject(dc, previous);
        DeleteObject(narrow);
        return w;
    });
    // Made afresh, because the trial fonts are gone; the caller owns it and has to delete it.
    return narrowed(stretch);
}

// Paints background, edge and text in that order. It covers the whole client area itself, which is
// why PanelProc can answer WM_ERASEBKGND without erasing, and a repaint does not flicker through
// an empty background.
void PaintPanel(HWND w)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(w, &ps);
    RECT r;
    GetClientRect(w, &r);
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    const LONG_PTR flags = PanelFlags(w);
    if (flags & PanelRaised)
        DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT);
    const std::wstring text = Wide(WindowText(w));
    if (!text.empty()) {
        HFONT font = reinterpret_cast<HFONT>(GetWindowLongPtrW(w, PanelFontOffset));
        HGDIOBJ old = SelectObject(dc, font);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, static_cast<COLORREF>(GetWindowLongPtrW(w, PanelColourOffset)));
        UINT format = DT_SINGLELINE | DT_NOPREFIX | (flags & PanelRtlReading ? DT_RTLREADING : 0);
        // The first placement flag that matches wins, and none means centred. DT_VCENTER takes
        // effect only together with DT_SINGLELINE, set above.
        if (flags & PanelTopLeft)
            format |= DT_LEFT | DT_TOP;
        else if (flags & PanelLeftMiddle)
            format |= DT_LEFT | DT_VCENTER;
        else if (flags & PanelTopRight)
            format |= DT_RIGHT | DT_TOP;
        else if (flags & PanelRightMiddle)
            format |= DT_RIGHT | DT_VCENTER;
        else
            format |= DT_CENTER | DT_VCENTER;
        const ui::Bevel bevel = flags & PanelRaised ? ui::Bevel::Raised : ui::Bevel::None;
        // A text too wide for its room is narrowed by the text-fit rule,
        // never cut.
        HFONT fitted = FittedFont(dc, font, text, ui::TextRoom(bevel, r.right - r.left));
        // TextRoom was given the bevel together with the full width, so the rectangle is shrunk
        // only after that call.
        if (bevel == ui::Bevel::Raised)
            InflateRect(&r, -ui::BevelWidth, -ui::BevelWidth);
        if (fitted)
            SelectObject(dc, fitted);
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, format | DT_NOCLIP);
        // The earlier font goes back into dc first, so that the fitted one is no longer selected
        // when it is deleted.
        SelectObject(dc, old);
        if (fitted)
            DeleteObject(fitted);
    }
    EndPaint(w, &ps);
}

void NotifyClick(HWND w)
{
    // The message has the form of a static control's click, with the control's id in the low word.
    // A panel forwards WM_COMMAND, so a click on a label inside a panel reaches the window around
    // it too.
    SendMessageW(GetParent(w), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(w), STN_CLICKED), reinterpret_cast<LPARAM>(w));
}

bool ReleasedInside(HWND w, LPARAM lParam)
{
    RECT r;
    GetClientRect(w, &r);
    // With the mouse captured, a release left of or above the control has negative coordinates.
    // The casts keep the sign: -5 arrives as 65535 - 4 = 65531 and becomes -5 again, outside the
    // rectangle.
    const POINT p{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    return PtInRect(&r, p) != 0;
}

// A press and a release of the left button inside the control: a click,
// reported to its parent.
void TrackClick(HWND w, UINT message, LPARAM lParam)
{
    if (message == WM_LBUTTONDOWN) {
        // The capture brings the release here even when the pointer has left the control. It also
        // marks that the press began here: a release without it is ignored.
        SetCapture(w);
    } else if (GetCapture() == w) {
        // Released before the parent hears of the click, so that its handler runs with the mouse
        // free.
        ReleaseCapture();
        if (ReleasedInside(w, lParam))
            NotifyClick(w);
    }
}

LRESULT CALLBACK PanelProc(HWND w, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: PaintPanel(w); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SETTEXT: {
        // The default procedure stores the new text, which PaintPanel reads back later, so it has
        // to run before the repaint is requested.
        const LRESULT result = DefWindowProcW(w, message, wParam, lParam);
        InvalidateRect(w, nullptr, FALSE);
        return result;
    }
    // Only the handle is kept: the panel does not delete the font, which must outlive its use
    // here. No repaint is requested, whatever lParam says.
    case WM_SETFONT: SetWindowLongPtrW(w, PanelFontOffset, static_cast<LONG_PTR>(wParam)); return 0;
    case WM_GETFONT: return GetWindowLongPtrW(w, PanelFontOffset);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
        if (PanelFlags(w) & PanelClicks)
            TrackClick(w, message, lParam);
        return 0;
    case WM_SETCURSOR:
        // Returning TRUE ends the handling of the message; the default procedure would set the
        // class's arrow again.
        if (PanelFlags(w) & PanelHand) {
            SetCursor(LoadCursorW(nullptr, IDC_HAND));
            return TRUE;
        }
        break;
    // A panel that holds controls passes their messages on, as a form does.
    case WM_COMMAND:
    // The brush that the parent returns for a colour message has to travel back to the control, so
    // the result is passed on as well.
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC: return SendMessageW(GetParent(w), message, wParam, lParam);
    default: break;
    }
    return DefWindowProcW(w, message, wParam, lParam);
}

// The sponsor picture: the JPEG is decoded the first time it is drawn, then
// every drawing stretches that bitmap over the control.
struct Picture {
    bool decoded = false;
    picture::RgbImage image;  // rows as BGR, bottom-up for the DIB
};

void DecodeSponsorPicture(Picture& p)
{
    // Set before the attempt, so that a missing or unreadable picture is not tried again at every
    // paint.
    p.decoded = true;
    HRSRC found = FindResourceW(Instance(), L"SPONSOR", MAKEINTRESOURCEW(10));  // RT_RCDATA
    HGLOBAL loaded = found ? LoadResource(Instance(), found) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data ||
        !picture::DecodeJpeg(static_cast<const std::uint8_t*>(data), SizeofResource(Instance(), found), p.image))
        return;
    // RGB rows top-down into BGR rows padded to 4 bytes, bottom-up.
    const int w = p.image.width, h = p.image.height;
    // Rounds the row up to a multiple of 4 bytes: 5 pixels take 15 bytes, and 18 with the low two
    // bits cleared gives 16.
    const std::size_t stride = (static_cast<std::size_t>(w) * 3 + 3) & ~std::size_t{3};
    std::vector<std::uint8_t> dib(stride * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* src = p.image.pixels.data() + static_cast<std::size_t>(y) * w * 3;
        // The top source row goes to the last row of the buffer: with h = 3, row 0 lands in row 2
        // and row 2 in row 0.
        std::uint8_t* dst = dib.data() + static_cast<std::size_t>(h - 1 - y) * stride;
        for (int x = 0; x < w; ++x) {
            dst[x * 3] = src[x * 3 + 2];
            dst[x * 3 + 1] = src[x * 3 + 1];
            dst[x * 3 + 2] = src[x * 3];
        }
    }
    // From here on the rows are padded, so width times 3 no longer gives the distance between
    // them.
    p.image.pixels = std::move(dib);
}

void PaintPicture(HWND w, Picture& p)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(w, &ps);
    if (!p.decoded)
        DecodeSponsorPicture(p);
    RECT r;
    GetClientRect(w, &r);
    if (p.image.width > 0) {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = p.image.width;
        // A positive height tells Windows that the rows run bottom-up, as DecodeSponsorPicture
        // stored them.
        info.bmiHeader.biHeight = p.image.height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 24;
        info.bmiHeader.biCompression = BI_RGB;
        // Windows asks for the brush origin to be set again after choosing HALFTONE, or the brush
        // may be misaligned.
        SetStretchBltMode(dc, HALFTONE);
        SetBrushOrgEx(dc, 0, 0, nullptr);
        StretchDIBits(dc, 0, 0, r.right, r.bottom, 0, 0, p.image.width, p.image.height, p.image.pixels.data(), &info,
                      DIB_RGB_COLORS, SRCCOPY);
    } else {
        FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    }
    EndPaint(w, &ps);
}

LRESULT CALLBACK ImageProc(HWND w, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Null for messages that come before WM_CREATE and after WM_NCDESTROY, hence the check in
    // WM_PAINT.
    auto* p = reinterpret_cast<Picture*>(GetWindowLongPtrW(w, GWLP_USERDATA));
    switch (message) {
    case WM_CREATE: SetWindowLongPtrW(w, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(new Picture)); return 0;
    case WM_NCDESTROY:
        // The window owns its Picture, and this is the last message it gets. The pointer is
        // cleared so that nothing can reach the freed object.
        delete p;
        SetWindowLongPtrW(w, GWLP_USERDATA, 0);
        break;
    case WM_PAINT:
        if (p)
            PaintPicture(w, *p);
        return 0;
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: TrackClick(w, message, lParam); return 0;
    default: break;
    }
    return DefWindowProcW(w, message, wParam, lParam);
}

}  // namespace

RECT PlacedRect(const ui::ControlDesign& design, const Parent& parent)
{
    const Scaling& s = Scale();
    const int left = ui::ShownLeft(design, parent.designWidth);
    // The edges are scaled, not the width, so two controls that share an edge in the design share
    // it on the screen, whatever the rounding.
    RECT r{s(left), s(design.top), s(left + design.width), s(design.top + design.height)};
    if (GetWindowLongPtrW(parent.handle, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) {
        // Counted from the right edge: the scaled width of the parent's client
        // area less the control's right edge, so that it shows at s(left).
        const int width = r.right - r.left;
        // At scale 1, a control from 20 to 120 in a parent 400 wide gets left 400 - 120 = 280 and
        // right 380. Counted from the right edge, 380 shows at 20.
        r.left = s(parent.designWidth) - r.right;
        r.right = r.left + width;
    }
    return r;
}

void RegisterControlClasses()
{
    // Unicode windows: their texts may be in any language.
    static const std::wstring panelClass = Wide(PanelClass);
    WNDCLASSW panel{};
    panel.lpfnWndProc = PanelProc;
    panel.hInstance = Instance();
    panel.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    panel.lpszClassName = panelClass.c_str();
    // Has to cover the font, colour and flags offsets; Windows sets these bytes to zero when a
    // window is created.
    panel.cbWndExtra = PanelExtraBytes;
    Registered(RegisterClassW(&panel));

    static const std::wstring imageClass = Wide(ImageClass);
    WNDCLASSW image{};
    image.lpfnWndProc = ImageProc;
    image.hInstance = Instance();
    image.hCursor = LoadCursorW(nullptr, IDC_ARROW);  // only the label shows the hand
    image.lpszClassName = imageClass.c_str();
    Registered(RegisterClassW(&image));
}

HWND CreatePanel(const Parent& parent, const ui::ControlDesign& design, int id)
{
    const RECT r = PlacedRect(design, parent);
    HWND w =
        Made(CreateWindowExW(0, Wide(PanelClass).c_str(), Wide(ui::ShownText(design)).c_str(),
                             WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, r.left, r.top, r.right - r.left, r.bottom - r.top,
                             parent.handle, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), Instance(), nullptr));
    // The window is already visible, but its first WM_PAINT waits for the message loop, so the
    // state set below is in place by then.
    LONG_PTR flags = 0;
    if (design.bevel == ui::Bevel::Raised)
        flags |= PanelRaised;
    switch (ui::ShownAlign(design)) {
    case ui::Align::LeftMiddle: flags |= PanelLeftMiddle; break;
    case ui::Align::TopLeft: flags |= PanelTopLeft; break;
    case ui::Align::RightMiddle: flags |= PanelRightMiddle; break;
    case ui::Align::TopRight: flags |= PanelTopRight; break;
    case ui::Align::Centre: break;
    }
    if (ui::RightToLeft())
        flags |= PanelRtlReading;
    // Only a label reacts to clicks and shows the hand; a panel of another kind swallows the left
    // button's messages.
    if (design.kind == ui::Kind::Label)
        flags |= PanelClicks | PanelHand;
    SetWindowLongPtrW(w, PanelFlagsOffset, flags);
    SetWindowLongPtrW(w, PanelColourOffset, static_cast<LONG_PTR>(ToColorRef(design.colour)));
    SendMessageW(w, WM_SETFONT, reinterpret_cast<WPARAM>(DesignFont(design.font)), FALSE);
    // A panel reads as its text; one with no text only frames what it holds.
    if (design.kind == ui::Kind::Panel)
        MakeAccessible(w, Role::StaticText);
    return w;
}

HWND CreateImage(const Parent& parent, const ui::ControlDesign& design, int id)
{
    const RECT r = PlacedRect(design, parent);
    return Made(CreateWindowExW(0, Wide(ImageClass).c_str(), L"", WS_CHILD | WS_VISIBLE, r.left, r.top,
                                r.right - r.left, r.bottom - r.top, parent.handle,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), Instance(), nullptr));
}

// The handle must be that of a panel, since the colour goes into its extra bytes. The repaint
// comes with the next WM_PAINT, not within this call.
void SetPanelColour(HWND panel, COLORREF colour)
{
    SetWindowLongPtrW(panel, PanelColourOffset, static_cast<LONG_PTR>(colour));
    InvalidateRect(panel, nullptr, FALSE);
}

}  // namespace forms
