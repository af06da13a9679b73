#include "widgets/win32/Accessible.h"

#include <oleacc.h>

#include <functional>
#include <utility>

#include "platform/win32/SystemLibrary.h"
#include "widgets/ComboBox.h"
#include "widgets/Control.h"
#include "widgets/Form.h"
#include "widgets/Image.h"
#include "widgets/TextControls.h"
#include "widgets/win32/PrivateMessages.h"

namespace nf::widgets::win32 {

namespace {

using platform::win32::SystemFunction;

// Declared here rather than linked from the import library: the program imports nothing of
// the accessibility or automation libraries at start.
constexpr GUID kIidUnknown{0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr GUID kIidDispatch{0x00020400, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
constexpr GUID kIidAccessible{
    0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};
constexpr GUID kIidEnumVariant{0x00020404, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

// The object goes to the reader through COM, which needs the window's thread in an
// apartment; joined when the first reader asks, kept until the program ends.
bool InApartment() {
  static const bool joined = [] {
    const auto init = SystemFunction(platform::win32::ole32::kCoInitializeEx);
    if (!init) return false;
    const HRESULT hr = init(nullptr, COINIT_APARTMENTTHREADED);
    // Already in an apartment of the thread's choosing is as good.
    return SUCCEEDED(hr) || hr == RPC_E_CHANGED_MODE;
  }();
  return joined;
}

// What a reader is told a control is.
long RoleOf(const Control& c) {
  switch (c.kind()) {
    case Kind::Button:
      return ROLE_SYSTEM_PUSHBUTTON;
    case Kind::ComboBox:
      return ROLE_SYSTEM_COMBOBOX;
    case Kind::Clock:
      return ROLE_SYSTEM_CLOCK;
    case Kind::Label:
      return ROLE_SYSTEM_STATICTEXT;
    case Kind::CheckBox:
      return ROLE_SYSTEM_CHECKBUTTON;
    case Kind::RadioButton:
      return ROLE_SYSTEM_RADIOBUTTON;
    case Kind::TimeEdit:
    case Kind::Memo:
    case Kind::TextEdit:
      return ROLE_SYSTEM_TEXT;
    case Kind::Image:
      return static_cast<const Image&>(c).Link() ? ROLE_SYSTEM_LINK : ROLE_SYSTEM_GRAPHIC;
    default:
      return 0;
  }
}

std::wstring Ask(const std::function<std::wstring()>& question) {
  return question ? question() : std::wstring();
}

// A list's value is the text of its selected row, as the system's list proxy gives it.
std::wstring SelectedRow(const Control& c) {
  if (c.kind() != Kind::ComboBox) return {};
  const auto& list = static_cast<const ComboBox&>(c);
  const int index = list.ItemIndex();
  if (index < 0 || static_cast<size_t>(index) >= list.Items().size()) return {};
  return list.Items()[static_cast<size_t>(index)];
}

bool Same(REFIID a, const GUID& b) { return IsEqualGUID(a, b) != FALSE; }
// Only a VT_I4 holding CHILDID_SELF means the window itself; a child's number or another variant
// type leaves the question to the standard object.
bool Self(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

HRESULT NewString(const std::wstring& text, BSTR* out) {
  if (!out) return E_INVALIDARG;
  const auto alloc = SystemFunction(platform::win32::oleaut32::kSysAllocString);
  *out = alloc ? alloc(text.c_str()) : nullptr;
  return *out ? S_OK : E_OUTOFMEMORY;
}

// The system's standard object with some answers of ours in front of it; everything else is
// the standard object's.
class Overlay final : public IAccessible {
 public:
  Overlay(IAccessible* standard, HWND hwnd, AccessibleFacts facts)
      : standard_(standard), hwnd_(hwnd), facts_(std::move(facts)) {}
  Overlay(const Overlay&) = delete;
  Overlay& operator=(const Overlay&) = delete;

  // IUnknown. The standard object's other interfaces (child enumeration, the window) are
  // handed out as its own.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
    if (!out) return E_POINTER;
    if (Same(riid, kIidUnknown) || Same(riid, kIidDispatch) || Same(riid, kIidAccessible)) {
      *out = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    // A leaf's children are not listed either.
    if (facts_.leaf && Same(riid, kIidEnumVariant)) {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    return standard_->QueryInterface(riid, out);
  }
  ULONG STDMETHODCALLTYPE AddRef() override {
    return static_cast<ULONG>(InterlockedIncrement(&refs_));
  }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG left = InterlockedDecrement(&refs_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

  // IDispatch.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    return standard_->GetTypeInfoCount(count);
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) override {
    return standard_->GetTypeInfo(index, lcid, info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid,
                                          DISPID* ids) override {
    return standard_->GetIDsOfNames(riid, names, count, lcid, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags,
                                   DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                                   UINT* argError) override {
    return standard_->Invoke(id, riid, lcid, flags, params, result, exception, argError);
  }

  // IAccessible: ours where we know better.
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (Self(child) && !facts_.name.empty()) return NewString(facts_.name, name);
    return standard_->get_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (Self(child) && facts_.role != 0) {
      if (!role) return E_INVALIDARG;
      role->vt = VT_I4;
      role->lVal = facts_.role;
      return S_OK;
    }
    return standard_->get_accRole(child, role);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    if (Self(child) && !facts_.value.empty()) return NewString(facts_.value, value);
    return standard_->get_accValue(child, value);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* out) override {
    if (Self(child) && !facts_.description.empty()) return NewString(facts_.description, out);
    return standard_->get_accDescription(child, out);
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* out) override {
    const HRESULT hr = standard_->get_accState(child, out);
    if (!Self(child) || (facts_.stateOn == 0 && facts_.stateOff == 0)) return hr;
    if (!out) return E_INVALIDARG;
    const long standard = SUCCEEDED(hr) && out->vt == VT_I4 ? out->lVal : 0;
    out->vt = VT_I4;
    out->lVal = (standard & ~facts_.stateOff) | facts_.stateOn;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* out) override {
    if (Self(child) && !facts_.defaultAction.empty()) return NewString(facts_.defaultAction, out);
    return standard_->get_accDefaultAction(child, out);
  }
  // Posted, not done here: the reader's call returns at once, whatever the action opens.
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    if (!Self(child) || facts_.defaultAction.empty()) return standard_->accDoDefaultAction(child);
    return PostMessageW(hwnd_, WM_NF_READER_ACTION, 0, 0) ? S_OK : E_FAIL;
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
    if (!facts_.leaf) return standard_->get_accChildCount(count);
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** out) override {
    if (!facts_.leaf) return standard_->get_accChild(child, out);
    if (out) *out = nullptr;
    return E_INVALIDARG;
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
    if (facts_.leaf && Self(start) &&
        (direction == NAVDIR_FIRSTCHILD || direction == NAVDIR_LASTCHILD)) {
      if (end) end->vt = VT_EMPTY;
      return S_FALSE;
    }
    return standard_->accNavigate(direction, start, end);
  }

  // IAccessible: the standard object's.
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    return standard_->get_accParent(parent);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* out) override {
    return standard_->get_accHelp(child, out);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
    return standard_->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* out) override {
    return standard_->get_accKeyboardShortcut(child, out);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* out) override {
    return standard_->get_accFocus(out);
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* out) override {
    return standard_->get_accSelection(out);
  }
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
    return standard_->accSelect(flags, child);
  }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                        VARIANT child) override {
    return standard_->accLocation(left, top, width, height, child);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* out) override {
    return standard_->accHitTest(x, y, out);
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
    return standard_->put_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    return standard_->put_accValue(child, value);
  }

 private:
  // Private, so that the object can end only through Release, not by going out of scope or by a
  // delete from outside.
  ~Overlay() { standard_->Release(); }

  LONG refs_ = 1;
  IAccessible* standard_;
  HWND hwnd_;
  AccessibleFacts facts_;
};

}  // namespace

AccessibleFacts FactsOf(const Control& control) {
  AccessibleFacts facts{.name = Ask(control.AccessibleName),
                        .role = RoleOf(control),
                        .value = Ask(control.AccessibleValue),
                        .description = control.Hint()};
  if (facts.value.empty()) facts.value = SelectedRow(control);
  if (control.kind() == Kind::CheckBox || control.kind() == Kind::RadioButton) {
    const bool checked = static_cast<const CheckBox&>(control).Checked();
    (checked ? facts.stateOn : facts.stateOff) = STATE_SYSTEM_CHECKED;
  }
  if (facts.role == ROLE_SYSTEM_LINK) {
    facts.stateOn = STATE_SYSTEM_LINKED;
    facts.defaultAction = Ask(control.AccessibleAction);
  }
  return facts;
}

AccessibleFacts FactsOf(const Form& form) {
  // A notice is an alert as a whole, which readers announce when it appears.
  if (form.Role() == FormRole::Notice)
    return AccessibleFacts{
        .name = Ask(form.AccessibleName), .role = ROLE_SYSTEM_ALERT, .wholeWindow = true};
  return AccessibleFacts{.name = Ask(form.AccessibleName)};
}

bool AnswerGetObject(HWND hwnd, WPARAM wParam, LPARAM lParam, const AccessibleFacts& facts,
                     LRESULT& result) {
  const LONG object = static_cast<LONG>(static_cast<DWORD>(lParam));
  if (object != OBJID_CLIENT && object != OBJID_WINDOW) return false;
  AccessibleFacts wanted = facts;
  if (object == OBJID_WINDOW && !facts.wholeWindow) wanted = AccessibleFacts{.name = facts.name};
  if (wanted.Empty()) return false;

  const auto create = SystemFunction(platform::win32::oleacc::kCreateStdAccessibleObject);
  const auto toResult = SystemFunction(platform::win32::oleacc::kLresultFromObject);
  if (!create || !toResult || !InApartment()) return false;
  void* standard = nullptr;
  if (FAILED(create(hwnd, object, kIidAccessible, &standard)) || !standard) return false;
  auto* overlay = new Overlay(static_cast<IAccessible*>(standard), hwnd, std::move(wanted));
  // The reader's reference is taken by the call; ours goes at once.
  const LRESULT answer = toResult(kIidAccessible, wParam, static_cast<IAccessible*>(overlay));
  overlay->Release();
  if (FAILED(answer)) return false;
  result = answer;
  return true;
}

}  // namespace nf::widgets::win32
