// The behaviour suite's driver on the system's own windows: input posted to the message queue,
// handled by the loop and the keyboard interface as in the program, and what the system's
// controls, accessibility interface and message boxes hold read back through Win32.

#include "Driver.h"
#include "tests/win32/ErrorBoxWatcher.h"
#include "tests/win32/RunDpi.h"
#include "tests/win32/Win32Testing.h"
#include "tests/win32/WindowMessages.h"
// After the watcher it is made of.
#include "ToolkitBoxWatcher.h"

// clang-format off
#include <ole2.h>
#include <oleacc.h>
// clang-format on

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

namespace driver {

namespace {

using vcl::win32::FromWide;
using vcl::win32::ToWide;

HWND HandleOf(const vcl::TForm &form) {
    return vcl::win32::Handle(form);
}
HWND HandleOf(const vcl::TControl &control) {
    return vcl::win32::Handle(control);
}

using winmsg::Key;
using winmsg::SetClipboardText;
using winmsg::UnderWine;
using winmsg::WindowText;

// The accessible object of a window's client area, as a screen reader asks for it.
struct TAccessibleObject {
    vcl::win32::TComPtr<IAccessible> object;
    VARIANT self{};

    explicit TAccessibleObject(HWND window) {
        self.vt = VT_I4;
        self.lVal = CHILDID_SELF;
        AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
            reinterpret_cast<void **>(object.Out()));
    }

    template <class Read>
    std::string Text(Read read) const {
        BSTR text = nullptr;
        if (!object || FAILED(read(&text)) || text == nullptr) {
            return {};
        }
        std::wstring copy(text, SysStringLen(text));
        SysFreeString(text);
        return FromWide(copy);
    }
};

std::string RoleWord(long role) {
    switch (role) {
    case ROLE_SYSTEM_TEXT:
        return "text";
    case ROLE_SYSTEM_PUSHBUTTON:
        return "button";
    case ROLE_SYSTEM_CLIENT:
    case ROLE_SYSTEM_WINDOW:
        return "window";
    default:
        return "role " + std::to_string(role);
    }
}

TAccessible AccessibleOfWindow(HWND window) {
    const TAccessibleObject accessible(window);
    TAccessible read;
    if (!accessible.object) {
        return read;
    }
    IAccessible *object = accessible.object.Get();
    const VARIANT self = accessible.self;
    read.name = accessible.Text([&](BSTR *t) { return object->get_accName(self, t); });
    read.description
        = accessible.Text([&](BSTR *t) { return object->get_accDescription(self, t); });
    read.value = accessible.Text([&](BSTR *t) { return object->get_accValue(self, t); });
    read.defaultAction
        = accessible.Text([&](BSTR *t) { return object->get_accDefaultAction(self, t); });
    VARIANT role;
    VariantInit(&role);
    if (SUCCEEDED(object->get_accRole(self, &role)) && role.vt == VT_I4) {
        read.role = RoleWord(role.lVal);
    }
    VariantClear(&role);
    return read;
}

} // namespace

void Pump() {
    winmsg::Pump();
}

bool ShowAndWait(vcl::TNativeWindow &native, vcl::TWindowState state) {
    native.Show(state);
    const HWND window = static_cast<HWND>(native.Handle());
    const ULONGLONG end = GetTickCount64() + 5000;
    do {
        Pump();
        if (IsWindowVisible(window)
            && (state != vcl::TWindowState::Normal || GetActiveWindow() == window)) {
            return true;
        }
        Sleep(5);
    } while (GetTickCount64() < end);
    return IsWindowVisible(window) != 0;
}

void Click(const vcl::TButton &button) {
    winmsg::Click(HandleOf(button));
}

void Focus(const vcl::TControl &control) {
    const HWND window = HandleOf(control);
    SetActiveWindow(GetAncestor(window, GA_ROOT));
    SetFocus(window);
    Pump();
}

void Tab(bool backwards) {
    Key(VK_TAB, false, backwards);
}

void Space() {
    winmsg::Key(VK_SPACE);
    Pump();
}

void Type(const vcl::TEdit &edit, const std::string &text) {
    winmsg::Click(HandleOf(edit));
    winmsg::Key('A', /*control=*/true);
    winmsg::Key(VK_DELETE);
    winmsg::Type(text);
    Pump();
}

void Chord(char letter, bool control, bool alt, bool shift) {
    const char upper
        = static_cast<char>(letter >= 'a' && letter <= 'z' ? letter - 'a' + 'A' : letter);
    Key(static_cast<UINT>(upper), control, shift, alt);
}

// In UTF-16 units, which are the characters of every text the suite selects in.
std::pair<std::size_t, std::size_t> Selection(const vcl::TEdit &edit) {
    return winmsg::Selection(HandleOf(edit));
}

void Select(const vcl::TEdit &edit, std::size_t first, std::size_t end) {
    SendMessageW(HandleOf(edit), EM_SETSEL, first, static_cast<LPARAM>(end));
}

void Activate(const vcl::TForm &form) {
    const HWND window = HandleOf(form);
    // Asked again while it is not: the window manager may hand the activation back to the
    // window that had it, and does so after a first answer.
    // Once it is, what the window manager still sends of the earlier activations is let in.
    const ULONGLONG end = GetTickCount64() + 5000;
    for (;;) {
        SetForegroundWindow(window);
        SetActiveWindow(window);
        Pump();
        for (ULONGLONG settled = GetTickCount64() + 100;
             GetActiveWindow() == window && GetTickCount64() < settled;) {
            Sleep(5);
            Pump();
        }
        if (GetActiveWindow() == window) {
            return;
        }
        if (GetTickCount64() >= end) {
            ADD_FAILURE() << "the window did not become active";
            return;
        }
        Sleep(5);
    }
}

const void *Focused() {
    return GetFocus();
}

void Paste(const vcl::TEdit &edit, const std::string &text) {
    if (!SetClipboardText(text)) {
        return; // the field keeps what it had, which the suite sees
    }
    Focus(edit);
    Key('A', /*control=*/true);
    Key('V', /*control=*/true);
}

void Undo(const vcl::TEdit &edit) {
    Focus(edit);
    Key('Z', /*control=*/true);
}

std::string CopyOut(const vcl::TEdit & /*edit*/, bool cut) {
    if (OpenClipboard(nullptr)) {
        EmptyClipboard();
        CloseClipboard();
    }
    Key(cut ? 'X' : 'C', /*control=*/true);
    std::string text;
    if (!OpenClipboard(nullptr)) {
        ADD_FAILURE() << "the clipboard cannot be opened";
        return text;
    }
    if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto *wide = static_cast<const wchar_t *>(GlobalLock(data))) {
            text = FromWide(
                std::wstring_view(wide, wcsnlen(wide, GlobalSize(data) / sizeof(wchar_t))));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

std::string Shown(const vcl::TControl &control) {
    return WindowText(HandleOf(control));
}

void CloseByUser(vcl::TNativeWindow &window) {
    PostMessageW(static_cast<HWND>(window.Handle()), WM_SYSCOMMAND, SC_CLOSE, 0);
}

void DestroyNatively(vcl::TNativeWindow &window) {
    DestroyWindow(static_cast<HWND>(window.Handle()));
}

namespace {

// The events posted and not yet run, by the timer that runs each.
std::map<UINT_PTR, std::function<void()>> &Posted() {
    static std::map<UINT_PTR, std::function<void()>> posted;
    return posted;
}

void CALLBACK RunPosted(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    const auto found = Posted().find(timer);
    if (found == Posted().end()) {
        return;
    }
    const std::function<void()> run = std::move(found->second);
    Posted().erase(found);
    run();
}

} // namespace

// A thread's timer is dispatched by whichever loop runs, a message box's own as well.
int After(int delayMs, std::function<void()> event) {
    const UINT_PTR timer = SetTimer(nullptr, 0, static_cast<UINT>(delayMs), RunPosted);
    if (timer == 0) {
        ADD_FAILURE() << "no timer for a posted event";
        return 0;
    }
    Posted()[timer] = std::move(event);
    return static_cast<int>(timer);
}

void Cancel(int timer) {
    KillTimer(nullptr, static_cast<UINT_PTR>(timer));
    Posted().erase(static_cast<UINT_PTR>(timer));
}

void Post(std::function<void()> event) {
    After(0, std::move(event));
}

vcl::TWindowState ShownState(const vcl::TForm &form) {
    const HWND window = HandleOf(form);
    return IsIconic(window) ? vcl::TWindowState::Minimized
        : IsZoomed(window)  ? vcl::TWindowState::Maximized
                            : vcl::TWindowState::Normal;
}

bool IsActive(const vcl::TForm &form) {
    return GetActiveWindow() == HandleOf(form);
}

// In the system's order of windows, the upper comes first.
bool IsAbove(const vcl::TForm &upper, const vcl::TForm &lower) {
    for (HWND window = GetWindow(HandleOf(upper), GW_HWNDNEXT); window != nullptr;
         window = GetWindow(window, GW_HWNDNEXT)) {
        if (window == HandleOf(lower)) {
            return true;
        }
    }
    return false;
}

bool StacksWindows() {
    return true;
}

// Under Wine the window manager's part is Wine's own: a window shown minimised is not activated.
bool ShowsWithoutActivating() {
    return true;
}

namespace {

unsigned Rgb(COLORREF colour) {
    return (unsigned(GetRValue(colour)) << 16) | (unsigned(GetGValue(colour)) << 8)
        | GetBValue(colour);
}

bool IsEdit(HWND window) {
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    return _wcsicmp(name, L"Edit") == 0;
}

} // namespace

namespace {

// The control's client area as it is on the screen, as 0xRRGGBB, row by row.
std::vector<unsigned> Pixels(HWND window, int &width, int &height) {
    RECT client;
    GetClientRect(window, &client);
    width = client.right;
    height = client.bottom;
    const HDC screen = GetDC(window);
    const HDC copy = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    const HGDIOBJ old = SelectObject(copy, bitmap);
    BitBlt(copy, 0, 0, width, height, screen, 0, 0, SRCCOPY);
    SelectObject(copy, old);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<unsigned> pixels(
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    GetDIBits(copy, bitmap, 0, static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(copy);
    ReleaseDC(window, screen);
    for (unsigned &pixel : pixels) {
        pixel &= 0xFFFFFFu; // BGRA in memory is 0x00RRGGBB as a number
    }
    return pixels;
}

int Distance(unsigned a, unsigned b) {
    int most = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int d
            = static_cast<int>((a >> shift) & 0xFFu) - static_cast<int>((b >> shift) & 0xFFu);
        most = std::max(most, d < 0 ? -d : d);
    }
    return most;
}

// What the window asks a button to draw in, when the button asks, as it does each time: a push
// button draws its caption in the system's button-text colour whatever it is told, so its pixels
// would say nothing of the backend.
TPainted AskedColours(HWND window) {
    const HDC dc = CreateCompatibleDC(nullptr);
    const auto brush = reinterpret_cast<HBRUSH>(SendMessageW(GetParent(window), WM_CTLCOLORBTN,
        reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(window)));
    LOGBRUSH painted{};
    GetObjectW(brush, sizeof painted, &painted);
    const TPainted colours{Rgb(painted.lbColor), Rgb(GetTextColor(dc))};
    DeleteDC(dc);
    return colours;
}

} // namespace

// What an edit drew on the screen: the commonest colour inside its frame is the background, and
// the commonest of those far from it the ink. An empty field shows a probe text meanwhile.
TPainted PaintedColours(const vcl::TControl &control) {
    const HWND window = HandleOf(control);
    if (!IsEdit(window)) {
        return AskedColours(window);
    }
    const bool probe = GetWindowTextLengthW(window) == 0;
    if (probe) {
        SetWindowTextW(window, L"WWWW");
    }
    HideCaret(window);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    Pump();
    int width = 0, height = 0;
    const std::vector<unsigned> pixels = Pixels(window, width, height);
    ShowCaret(window);
    if (probe) {
        SetWindowTextW(window, L"");
    }
    const int frame = 4;
    std::map<unsigned, int> counts;
    for (int y = frame; y < height - frame; ++y) {
        for (int x = frame; x < width - frame; ++x) {
            ++counts[pixels[static_cast<std::size_t>(y * width + x)]];
        }
    }
    const auto commonest = [&counts](const auto &keep) {
        unsigned found = 0;
        int most = 0;
        for (const auto &[colour, count] : counts) {
            if (keep(colour) && count > most) {
                found = colour;
                most = count;
            }
        }
        return found;
    };
    const unsigned background = commonest([](unsigned) { return true; });
    const unsigned ink
        = commonest([background](unsigned colour) { return Distance(colour, background) >= 64; });
    return {background, ink};
}

unsigned FormBackground(const vcl::TForm &form) {
    return Rgb(winmsg::BackgroundOf(HandleOf(form)));
}

// The system's colours, from the driver's own table rather than the backend's: one the backend
// took for another would be expected as well as drawn.
unsigned SystemColour(vcl::TSystemColor color) {
    switch (color) {
    case vcl::TSystemColor::BtnFace:
        return Rgb(GetSysColor(COLOR_BTNFACE));
    case vcl::TSystemColor::BtnText:
        return Rgb(GetSysColor(COLOR_BTNTEXT));
    case vcl::TSystemColor::Window:
        return Rgb(GetSysColor(COLOR_WINDOW));
    case vcl::TSystemColor::WindowText:
        return Rgb(GetSysColor(COLOR_WINDOWTEXT));
    case vcl::TSystemColor::Highlight:
        return Rgb(GetSysColor(COLOR_HIGHLIGHT));
    case vcl::TSystemColor::HighlightText:
        return Rgb(GetSysColor(COLOR_HIGHLIGHTTEXT));
    }
    return 0;
}

// What the system made of the control's font: its metrics once selected into a device context.
TDrawnFont DrawnFont(const vcl::TControl &control) {
    const winmsg::TDrawnFont drawn = winmsg::DrawnFont(HandleOf(control));
    return {drawn.fixedPitch, drawn.CharacterHeight(), drawn.metrics.tmWeight >= FW_BOLD,
        drawn.metrics.tmItalic != 0, drawn.metrics.tmUnderlined != 0,
        drawn.metrics.tmStruckOut != 0, FromWide(winmsg::FontOf(HandleOf(control)).lfFaceName)};
}

TAccessible AccessibleOf(const vcl::TForm &form) {
    return AccessibleOfWindow(HandleOf(form));
}

TAccessible AccessibleOf(const vcl::TControl &control) {
    return AccessibleOfWindow(HandleOf(control));
}

// A screen reader goes through a window's child windows in their order.
std::vector<const void *> ReadingOrder(const vcl::TForm &form) {
    std::vector<const void *> order;
    for (HWND child = GetWindow(HandleOf(form), GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        order.push_back(child);
    }
    return order;
}

bool DoDefaultAction(const vcl::TControl &control) {
    const TAccessibleObject accessible(HandleOf(control));
    if (!accessible.object || FAILED(accessible.object->accDoDefaultAction(accessible.self))) {
        return false;
    }
    Pump();
    return true;
}

// A box the Win32 tests' watcher saw.
TBox SuiteBox(const ErrorBoxWatcher::Seen &box) {
    const bool ok = std::find(box.buttons.begin(), box.buttons.end(), IDOK) != box.buttons.end();
    return {box.title, box.text, SameIcon(box.icon, LoadIconW(nullptr, IDI_ERROR)),
        static_cast<int>(box.buttons.size()), ok, box.owner};
}

std::unique_ptr<ErrorBoxWatcher> Watcher(std::function<void()> whileOpen, TAnswer answer) {
    return std::make_unique<ErrorBoxWatcher>(std::move(whileOpen), answer == TAnswer::Escape);
}

void FailOnUnexpectedBoxes() {
    ErrorBoxWatcher::FailOnUnexpected();
    // Called once, before the tests run: the place to check the run they run in.
    testing::AddGlobalTestEnvironment(new RunDpiCheck);
}

std::size_t LongTextLength() {
    // Wine's EDIT lays a line out in time that grows with the square of its length (100,000
    // characters take half a minute), so there the long text goes just past the EDIT's old
    // default limit of 32767 characters.
    return UnderWine() ? 33000 : std::size_t(1) << 20;
}

std::string DesktopFileName() {
    ADD_FAILURE() << "Windows has no desktop entries";
    return {};
}

} // namespace driver
