#include "win32/Accessible.h"

#include <oleacc.h>

#include <memory>
#include <string>

#include "text/Text.h"
#include "win32/Application.h"

namespace forms {

namespace {

// Spelled out: MinGW-w64's IID_IAccessible from liboleacc is an import stub,
// not the interface's identifier.
constexpr GUID IidAccessible = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
constexpr GUID IidDispatch = {0x00020400, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr GUID IidEnumVariant = {0x00020404, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
constexpr GUID IidUnknown = {0x00000000, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// The accessibility libraries, loaded from the system folder the first time a
// screen reader asks: a program nobody reads aloud never loads them, and a
// file of the same name beside the program is never loaded.
struct Oleacc {
    decltype(&CreateStdAccessibleObject) createStd = nullptr;
    decltype(&LresultFromObject) lresultFromObject = nullptr;
    decltype(&SysAllocString) sysAllocString = nullptr;
    bool ready = false;
};

// By its full path in the system folder: LOAD_LIBRARY_SEARCH_SYSTEM32 would
// say the same, but a Windows 7 without its update KB2533623 refuses that flag.
HMODULE LoadFromSystem(const wchar_t* name)
{
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return nullptr;
    return LoadLibraryW((std::wstring(folder, length) + L"\\" + name).c_str());
}

template <class F> void Load(HMODULE module, const char* name, F& f)
{
    f = module ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name))) : nullptr;
}

const Oleacc& Libraries()
{
    static const Oleacc libraries = [] {
        Oleacc o;
        const HMODULE oleacc = LoadFromSystem(L"oleacc.dll");
        const HMODULE oleaut = LoadFromSystem(L"oleaut32.dll");
        const HMODULE ole = LoadFromSystem(L"ole32.dll");
        decltype(&CoInitializeEx) coInitializeEx = nullptr;
        Load(oleacc, "CreateStdAccessibleObject", o.createStd);
        Load(oleacc, "LresultFromObject", o.lresultFromObject);
        Load(oleaut, "SysAllocString", o.sysAllocString);
        Load(ole, "CoInitializeEx", coInitializeEx);
        // The objects are handed to other processes through COM, in this
        // thread's apartment.
        o.ready = o.createStd && o.lresultFromObject && o.sysAllocString && coInitializeEx &&
                  SUCCEEDED(coInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
        return o;
    }();
    return libraries;
}

struct Described {
    HWND window;
    Role role;
    std::function<void()> press;
    std::wstring name, value;  // empty: as the system's object says
    // A name of its own makes the window read as that name alone.
    bool Alone() const { return !name.empty(); }
};

bool Self(const VARIANT& child)
{
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

HRESULT String(const std::wstring& s, BSTR* out)
{
    if (!out)
        return E_POINTER;
    *out = Libraries().sysAllocString(s.c_str());
    return *out ? S_OK : E_OUTOFMEMORY;
}

// The system's object for the window, with what the program knows better put
// in front of it. Its children come as the system's object lists them (screen
// readers ask for the list, not child by child), or not at all for an object
// that reads as its own name.
class Object final : public IAccessible, public IEnumVARIANT {
public:
    Object(std::shared_ptr<const Described> d, IAccessible* standard) : d_(std::move(d)), std_(standard)
    {
        if (FAILED(std_->QueryInterface(IidEnumVariant, reinterpret_cast<void**>(&enum_))))
            enum_ = nullptr;
    }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override
    {
        if (!out)
            return E_POINTER;
        if (IsEqualGUID(riid, IidUnknown) || IsEqualGUID(riid, IidDispatch) || IsEqualGUID(riid, IidAccessible)) {
            *out = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        if (IsEqualGUID(riid, IidEnumVariant) && enum_) {
            *out = static_cast<IEnumVARIANT*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const ULONG left = --refs_;
        if (left == 0)
            delete this;
        return left;
    }

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override { return std_->GetTypeInfoCount(n); }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT i, LCID l, ITypeInfo** t) override { return std_->GetTypeInfo(i, l, t); }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID r, LPOLESTR* n, UINT c, LCID l, DISPID* d) override
    {
        return std_->GetIDsOfNames(r, n, c, l, d);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID d, REFIID r, LCID l, WORD f, DISPPARAMS* p, VARIANT* v, EXCEPINFO* e,
                                     UINT* a) override
    {
        return std_->Invoke(d, r, l, f, p, v, e, a);
    }

    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** p) override { return std_->get_accParent(p); }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* n) override
    {
        if (d_->Alone() && n) {
            *n = 0;
            return S_OK;
        }
        return std_->get_accChildCount(n);
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT c, IDispatch** p) override
    {
        if (d_->Alone()) {
            if (p)
                *p = nullptr;
            return E_INVALIDARG;
        }
        return std_->get_accChild(c, p);
    }
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT c, BSTR* s) override
    {
        return Self(c) && d_->Alone() ? String(d_->name, s) : std_->get_accName(c, s);
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT c, BSTR* s) override
    {
        return Self(c) && !d_->value.empty() ? String(d_->value, s) : std_->get_accValue(c, s);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT c, BSTR* s) override { return std_->get_accDescription(c, s); }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT c, VARIANT* r) override
    {
        // A text with no text and no name of its own only frames what it holds.
        const bool frame = d_->role == Role::StaticText && !d_->Alone() && GetWindowTextLengthW(d_->window) == 0;
        if (!Self(c) || frame)
            return std_->get_accRole(c, r);
        if (!r)
            return E_POINTER;
        r->vt = VT_I4;
        r->lVal = static_cast<long>(d_->role);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT c, VARIANT* s) override { return std_->get_accState(c, s); }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT c, BSTR* s) override { return std_->get_accHelp(c, s); }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* f, VARIANT c, long* t) override
    {
        return std_->get_accHelpTopic(f, c, t);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT c, BSTR* s) override
    {
        return std_->get_accKeyboardShortcut(c, s);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* f) override { return std_->get_accFocus(f); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* s) override { return std_->get_accSelection(s); }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT c, BSTR* s) override
    {
        return std_->get_accDefaultAction(c, s);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long f, VARIANT c) override { return std_->accSelect(f, c); }
    HRESULT STDMETHODCALLTYPE accLocation(long* x, long* y, long* w, long* h, VARIANT c) override
    {
        return std_->accLocation(x, y, w, h, c);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long d, VARIANT s, VARIANT* e) override { return std_->accNavigate(d, s, e); }
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* c) override { return std_->accHitTest(x, y, c); }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT c) override
    {
        if (Self(c) && d_->press) {
            d_->press();
            return S_OK;
        }
        return std_->accDoDefaultAction(c);
    }
    HRESULT STDMETHODCALLTYPE Next(ULONG n, VARIANT* kids, ULONG* fetched) override
    {
        if (d_->Alone()) {
            if (fetched)
                *fetched = 0;
            return n == 0 ? S_OK : S_FALSE;
        }
        return enum_->Next(n, kids, fetched);
    }
    HRESULT STDMETHODCALLTYPE Skip(ULONG n) override { return d_->Alone() ? S_FALSE : enum_->Skip(n); }
    HRESULT STDMETHODCALLTYPE Reset() override { return enum_->Reset(); }
    HRESULT STDMETHODCALLTYPE Clone(IEnumVARIANT** out) override { return enum_->Clone(out); }

    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

private:
    ~Object()
    {
        if (enum_)
            enum_->Release();
        std_->Release();
    }

    ULONG refs_ = 1;
    std::shared_ptr<const Described> d_;  // outlives the window while a reader holds the object
    IAccessible* std_;
    IEnumVARIANT* enum_ = nullptr;
};

LRESULT Proc(const Subclassed& self, UINT message, WPARAM wParam, LPARAM lParam, void* data)
{
    HWND w = self.window;
    auto* d = static_cast<std::shared_ptr<Described>*>(data);
    if (message == WM_GETOBJECT && static_cast<DWORD>(lParam) == static_cast<DWORD>(OBJID_CLIENT)) {
        const Oleacc& o = Libraries();
        IAccessible* standard = nullptr;
        if (o.ready && SUCCEEDED(o.createStd(w, OBJID_CLIENT, IidAccessible, reinterpret_cast<void**>(&standard)))) {
            auto* object = new Object(*d, standard);
            const LRESULT r = o.lresultFromObject(IidAccessible, wParam, static_cast<IAccessible*>(object));
            object->Release();
            return r;
        }
    } else if (message == WM_NCDESTROY) {
        // Freed once the window's own procedure is done with its last
        // message: until then a reader may still ask for the object.
        const LRESULT r = self.Next(message, wParam, lParam);
        delete d;
        return r;
    }
    return self.Next(message, wParam, lParam);
}

Described* Of(HWND window)
{
    auto* d = static_cast<std::shared_ptr<Described>*>(SubclassData(window, Proc));
    return d ? d->get() : nullptr;
}

void Changed(HWND window, DWORD event)
{
    NotifyWinEvent(event, window, OBJID_CLIENT, CHILDID_SELF);
}

}  // namespace

void MakeAccessible(HWND window, Role role, std::function<void()> press)
{
    auto* d = new std::shared_ptr<Described>(std::make_shared<Described>());
    (*d)->window = window;
    (*d)->role = role;
    (*d)->press = std::move(press);
    if (!Subclass(window, Proc, d))
        delete d;  // once a window
}

void SetAccessibleName(HWND window, const std::string& utf8)
{
    if (Described* d = Of(window)) {
        d->name = text::WideFromUtf8(utf8);
        Changed(window, EVENT_OBJECT_NAMECHANGE);
    }
}

void SetAccessibleValue(HWND window, const std::string& utf8)
{
    if (Described* d = Of(window)) {
        d->value = text::WideFromUtf8(utf8);
        Changed(window, EVENT_OBJECT_VALUECHANGE);
    }
}

void AnnounceAlert(HWND window)
{
    Changed(window, EVENT_SYSTEM_ALERT);
}

}  // namespace forms
