/*
 * Asks a window's client area for its accessible object and copies what it says into plain values,
 * so no COM reference outlives a call. Reading, listing children and the default action each fetch
 * the object afresh and release it. The second half records window events: a hook appends to one
 * shared list while Saw pumps messages, so a WinEvents must be made and asked on the same thread.
 */
#include "ScreenReader.h"

#include <oleacc.h>

#include "text/Text.h"

namespace {

// Spelled out: MinGW-w64's IID_IAccessible is an import stub.
constexpr GUID IidAccessible = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

void Com()
{
    static const HRESULT once = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    (void)once;
}

// Takes ownership: s is freed here, so callers must not free it. A null s gives an empty string.
std::string Take(BSTR s)
{
    std::string utf8 = s ? text::Utf8FromWide(std::wstring(s, SysStringLen(s))) : std::string();
    SysFreeString(s);
    return utf8;
}

// The caller must Release the object returned; null means the window gave none.
IAccessible* Client(HWND w)
{
    Com();
    IAccessible* acc = nullptr;
    if (FAILED(AccessibleObjectFromWindow(w, static_cast<DWORD>(OBJID_CLIENT), IidAccessible,
                                          reinterpret_cast<void**>(&acc))))
        return nullptr;
    return acc;
}

}  // namespace

Reading Read(HWND w)
{
    Reading r;
    IAccessible* acc = Client(w);
    if (!acc)
        return r;
    r.answered = true;
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VARIANT v;
    VariantInit(&v);
    // A role may also come as a string; r.role then stays 0, and VariantClear frees the string.
    if (SUCCEEDED(acc->get_accRole(self, &v)) && v.vt == VT_I4)
        r.role = v.lVal;
    VariantClear(&v);
    if (SUCCEEDED(acc->get_accState(self, &v)) && v.vt == VT_I4)
        r.state = v.lVal;
    VariantClear(&v);
    BSTR s = nullptr;
    if (acc->get_accName(self, &s) == S_OK)
        r.name = Take(s);
    s = nullptr;
    if (acc->get_accValue(self, &s) == S_OK)
        r.value = Take(s);
    acc->get_accChildCount(&r.children);
    acc->Release();
    return r;
}

std::vector<std::pair<HWND, Reading>> ReadingOrder(HWND w)
{
    std::vector<std::pair<HWND, Reading>> order;
    IAccessible* acc = Client(w);
    if (!acc)
        return order;
    long count = 0;
    acc->get_accChildCount(&count);
    std::vector<VARIANT> kids(static_cast<std::size_t>(count));
    long got = 0;
    if (count > 0 && SUCCEEDED(AccessibleChildren(acc, 0, count, kids.data(), &got))) {
        for (long i = 0; i < got; ++i) {
            VARIANT& kid = kids[static_cast<std::size_t>(i)];
            HWND child = nullptr;
            // Children given as plain numbers have no object of their own, hence no window, and
            // are left out.
            if (kid.vt == VT_DISPATCH && kid.pdispVal) {
                IAccessible* ka = nullptr;
                if (SUCCEEDED(kid.pdispVal->QueryInterface(IidAccessible, reinterpret_cast<void**>(&ka)))) {
                    WindowFromAccessibleObject(ka, &child);
                    ka->Release();
                }
            }
            // Drops the reference AccessibleChildren handed over, before any continue can skip it.
            VariantClear(&kid);
            // Without the test for w, an unnamed window listing itself would recurse without end.
            if (!child || child == w)
                continue;
            const Reading r = Read(child);
            if (r.name.empty() && GetWindow(child, GW_CHILD)) {
                for (auto& inner : ReadingOrder(child))
                    order.push_back(std::move(inner));
            } else {
                order.emplace_back(child, r);
            }
        }
    }
    acc->Release();
    return order;
}

bool DoDefaultAction(HWND w)
{
    IAccessible* acc = Client(w);
    if (!acc)
        return false;
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    const bool done = SUCCEEDED(acc->accDoDefaultAction(self));
    acc->Release();
    return done;
}

namespace {

struct Seen {
    DWORD event;
    HWND w;
};
// Shared by every WinEvents: clearing or destroying one empties it for all.
std::vector<Seen> seen;

void CALLBACK Hooked(HWINEVENTHOOK, DWORD event, HWND w, LONG object, LONG child, DWORD, DWORD)
{
    if (object == OBJID_CLIENT && child == CHILDID_SELF)
        seen.push_back({event, w});
}

}  // namespace

WinEvents::WinEvents(DWORD processId)
    : hook_(SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, Hooked, processId, 0, WINEVENT_OUTOFCONTEXT))
{
}

WinEvents::~WinEvents()
{
    if (hook_)
        UnhookWinEvent(hook_);
    seen.clear();
}

void WinEvents::Clear()
{
    seen.clear();
}

// A match stays in the list, so an earlier event satisfies a later call unless Clear comes
// between.
bool WinEvents::Saw(DWORD event, HWND w)
{
    // Out-of-context events come as messages to this thread.
    const DWORD end = GetTickCount() + 5000;
    for (;;) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
        for (const Seen& s : seen)
            if (s.event == event && s.w == w)
                return true;
        // The signed difference survives the tick count's wrap: from 0xFFFFF000, end is 0x388, and
        // the first difference is -5000, not yet due.
        if (static_cast<LONG>(GetTickCount() - end) >= 0)
            return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}
