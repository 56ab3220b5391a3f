// What the Windows program and the programs that drive it agree on: window
// class names, control identifiers and menu command identifiers. Plain C++,
// no <windows.h>, so tests can use it as it is.
#pragma once

namespace win32ids {

inline constexpr char Form1Class[] = "TForm1";
inline constexpr char FrmResultClass[] = "TFrmResult";
inline constexpr char Form3Class[] = "TForm3";
inline constexpr char PanelClass[] = "TPanel";
inline constexpr char ImageClass[] = "TImage";

// The main window's controls.
enum : int {
    IdPanel1 = 101,
    IdPanel2,
    IdPanel3,
    IdEdit1,  // inside Panel3
    IdPanel4,
    IdPanel5,
    IdPanel6,
    IdProgressBar1,
    IdLabel1,
    IdImage1,
};

// The verdict dialog's controls: BitBtn1 is the OK command.
enum : int {
    IdBitBtn1 = 1,  // IDOK
    IdResultPanel1 = 201,
};

// The reference window, row r = 1..12: the row panel is a child of the
// window, the five cells are children of their row panel.
inline constexpr int IdRow(int r)
{
    return 300 + r;
}
inline constexpr int IdLeftCell(int r)
{
    return 320 + r;
}  // p1r
inline constexpr int IdTimesCell(int r)
{
    return 340 + r;
}
inline constexpr int IdMiddleCell(int r)
{
    return 360 + r;
}  // p2r
inline constexpr int IdEqualsCell(int r)
{
    return 380 + r;
}
inline constexpr int IdResultCell(int r)
{
    return 400 + r;
}  // p3r

// Menu commands: menu m (0..2, left to right), item i (0-based).
inline constexpr int IdMenuItem(int m, int i)
{
    return 1000 + 100 * m + i;
}

// Window extra bytes of a TPanel, readable with GetWindowLongPtr.
inline constexpr int PanelColourOffset = 0;  // COLORREF of its text
inline constexpr int PanelFlagsOffset = sizeof(void*);  // PanelFlag bits
inline constexpr int PanelFontOffset = 2 * sizeof(void*);  // HFONT
inline constexpr int PanelExtraBytes = 3 * sizeof(void*);
enum PanelFlag : int {
    PanelRaised = 1,
    PanelLeftMiddle = 2,  // text left-aligned, centred vertically
    PanelTopLeft = 4,
    PanelClicks = 8,  // reports left clicks to its parent (STN_CLICKED)
    PanelHand = 16,  // hand-pointer cursor
    PanelRightMiddle = 32,  // text right-aligned, centred vertically
    PanelTopRight = 64,
    PanelRtlReading = 128,  // a right-to-left language's text
};

}  // namespace win32ids
