// The go command through the real window on Windows (here under Wine): a click on the go button,
// timed until the fields hold their final texts. The floor is the same click on a bare window of
// the system's own EDITs and BUTTON, at the same places and in the same fonts, whose BN_CLICKED
// does the same visible work with WM_GETTEXT and WM_SETTEXT and nothing of the layer.
// Usage: window_bench [PART]   (only the figures whose name holds PART)

#include "../Inputs.h"
#include "../Ratio.h"
#include "numberlist/NumberList.h"
#include "tests/MainWindowFacts.h"
#include "tests/win32/Win32Testing.h"
#include "ui/Unit1.h"
#include "vcl/win32/Win32Text.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include <windows.h>

namespace {

void Pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// The floor converts its texts as the layer does: the conversion is the same work for both.
using vcl::win32::FromWide;
using vcl::win32::ToWide;

std::wstring TextOf(HWND control) {
    const auto length = static_cast<std::size_t>(SendMessageW(control, WM_GETTEXTLENGTH, 0, 0));
    std::wstring text(length + 1, L'\0');
    const LRESULT copied
        = SendMessageW(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(copied));
    return text;
}

// A plain EDIT as the number list sees a field: every read and write is a message to it.
class PlainField final : public numberlist::TextField {
public:
    explicit PlainField(HWND edit)
        : edit_(edit) { }
    std::string Text() const override { return FromWide(TextOf(edit_)); }
    void SetText(std::string text) override {
        SendMessageW(edit_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(ToWide(text).c_str()));
    }

private:
    HWND edit_;
};

// Closes each error box as it opens, and notes when: the fields have their final texts by then.
struct BoxCloser {
    static inline int boxes = 0;
    static inline bench::Clock::time_point opened;

    static LRESULT CALLBACK Hook(int code, WPARAM w, LPARAM l) {
        if (code == HCBT_ACTIVATE) {
            const HWND window = reinterpret_cast<HWND>(w);
            wchar_t name[16] = L"";
            GetClassNameW(window, name, 16);
            if (std::wstring(name) == L"#32770") {
                opened = bench::Clock::now();
                ++boxes;
                PostMessageW(window, WM_COMMAND, IDOK, 0);
            }
        }
        return CallNextHookEx(nullptr, code, w, l);
    }
};

// The fields and the button a figure works on.
struct GoWindow {
    HWND a, b, nfield, go;
};

// The floor: a window of its own class with plain controls copied from the real window's, styles,
// places, fonts and limits alike, and a BN_CLICKED that reads A, writes the listing into B and
// the count into nfield, and shows an error in a message box.
class BareWindow {
public:
    explicit BareWindow(const TForm1 &form) {
        const HWND real = vcl::win32::Handle(form);
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = Procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = L"BareWindow";
        RegisterClassExW(&windowClass);
        RECT outer{};
        GetWindowRect(real, &outer);
        window_ = CreateWindowExW(static_cast<DWORD>(GetWindowLongW(real, GWL_EXSTYLE)),
            windowClass.lpszClassName, TextOf(real).c_str(),
            static_cast<DWORD>(GetWindowLongW(real, GWL_STYLE)), outer.left, outer.top,
            outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr,
            windowClass.hInstance, this);
        SendMessageW(window_, WM_SETFONT, SendMessageW(real, WM_GETFONT, 0, 0), FALSE);
        fields_ = {Copy(*form.A), Copy(*form.B), Copy(*form.nfield), Copy(*form.Button1)};
        Copy(*form.C);
        ShowWindow(window_, SW_SHOWNORMAL);
        UpdateWindow(window_);
    }
    ~BareWindow() { DestroyWindow(window_); }
    BareWindow(const BareWindow &) = delete;
    BareWindow &operator=(const BareWindow &) = delete;

    const GoWindow &Fields() const { return fields_; }

private:
    HWND Copy(const vcl::TControl &control) {
        const HWND real = vcl::win32::Handle(control);
        RECT place{};
        GetWindowRect(real, &place);
        MapWindowPoints(nullptr, GetParent(real), reinterpret_cast<POINT *>(&place), 2);
        wchar_t className[16] = L"";
        GetClassNameW(real, className, 16);
        const HWND copy = CreateWindowExW(static_cast<DWORD>(GetWindowLongW(real, GWL_EXSTYLE)),
            className, TextOf(real).c_str(), static_cast<DWORD>(GetWindowLongW(real, GWL_STYLE)),
            place.left, place.top, place.right - place.left, place.bottom - place.top, window_,
            nullptr, GetModuleHandleW(nullptr), nullptr);
        SendMessageW(copy, WM_SETFONT, SendMessageW(real, WM_GETFONT, 0, 0), FALSE);
        if (std::wstring(className) == L"Edit") {
            SendMessageW(copy, EM_SETLIMITTEXT, SendMessageW(real, EM_GETLIMITTEXT, 0, 0), 0);
        }
        return copy;
    }

    void Go() {
        PlainField a(fields_.a), b(fields_.b), nfield(fields_.nfield);
        try {
            numberlist::Go(list_, {a, b, nfield});
        } catch (const std::exception &error) {
            MessageBoxW(window_, ToWide(error.what()).c_str(), TextOf(window_).c_str(),
                MB_OK | MB_ICONERROR);
        }
    }

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
        if (message == WM_NCCREATE) {
            SetWindowLongPtrW(window, GWLP_USERDATA,
                reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW *>(l)->lpCreateParams));
        }
        auto *self = reinterpret_cast<BareWindow *>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (message == WM_COMMAND && HIWORD(w) == BN_CLICKED && self != nullptr
            && reinterpret_cast<HWND>(l) == self->fields_.go) {
            self->Go();
            return 0;
        }
        return DefWindowProcW(window, message, w, l);
    }

    numberlist::NumberList list_;
    HWND window_ = nullptr;
    GoWindow fields_{};
};

} // namespace

int main(int argc, char *argv[]) {
    vcl::TApplication application(argc, argv);
    vcl::Application->Initialize();
    vcl::Application->CreateForm(Form1);
    Form1->Show();
    Pump();
    const GoWindow program{vcl::win32::Handle(*Form1->A), vcl::win32::Handle(*Form1->B),
        vcl::win32::Handle(*Form1->nfield), vcl::win32::Handle(*Form1->Button1)};
    const BareWindow bare(*Form1);
    const GoWindow &floor = bare.Fields();
    Pump();
    const HHOOK hook = SetWindowsHookExW(WH_CBT, BoxCloser::Hook, nullptr, GetCurrentThreadId());

    // A click on go in either window, after a new list is typed over the last one's results and
    // drawn before the user can click.
    const auto clickGo = [&](const GoWindow &window, const std::wstring &input, bool fails) {
        return [&, window, fails] {
            // The user clicks in the active window; a click on another would activate it first.
            SetForegroundWindow(GetAncestor(window.go, GA_ROOT));
            SetWindowTextW(window.a, input.c_str());
            SetWindowTextW(window.b, L"");
            SetWindowTextW(window.nfield, L"");
            Pump();
            const int boxes = BoxCloser::boxes;
            const auto start = bench::Clock::now();
            SendMessageW(window.go, BM_CLICK, 0, 0);
            const auto end = BoxCloser::boxes > boxes ? BoxCloser::opened : bench::Clock::now();
            if ((BoxCloser::boxes > boxes) != fails) {
                std::fprintf(stderr, "the command did not end as it should\n");
                std::exit(2);
            }
            return std::chrono::duration<double>(end - start).count();
        };
    };
    const auto measure = [&](const std::string &text, bool fails, int runs) {
        const std::wstring input = ToWide(text);
        const bench::Measured m
            = bench::Measure({clickGo(program, input, fails), clickGo(floor, input, fails)}, runs);
        // The floor is only a floor if it leaves what the program leaves.
        for (const auto &[real, plain] :
            {std::pair{program.a, floor.a}, {program.b, floor.b}, {program.nfield, floor.nfield}}) {
            if (TextOf(real) != TextOf(plain)) {
                std::fprintf(stderr, "the bare window did not show what the program shows\n");
                std::exit(2);
            }
        }
        return m;
    };

    // Wine's EDIT takes seconds for a megabyte, so few runs, and no failing input: it writes the
    // megabyte into B and the rest into A, seconds each, in the program and the floor alike. Nor
    // a megabyte without spaces, such as the items after zeros: Wine's EDIT lays out a run with
    // no break in time that grows with the square of its length, and typing it into A alone
    // takes many minutes.
    const std::vector<bench::Figure> figures{
        {"start text", std::string(kStartText), false, 51},
        {"100 items", bench::Items(100), false, 51},
        {"1 MiB, 100 items after spaces", bench::PaddedItems(bench::kMiB, ' '), false, 5},
    };
    const std::string only = argc > 1 ? argv[1] : "";

    bool met = true;
    bench::Header("The go command under Wine through the window's EDIT controls, against the same "
                  "work in a bare Win32 window");
    for (const bench::Figure &figure : figures) {
        if (figure.name.find(only) != std::string::npos) {
            met &= bench::Report(
                figure.name, measure(figure.input, figure.fails, figure.runs), 1.10);
        }
    }
    if (only.empty() || std::string("start text").find(only) != std::string::npos) {
        // For scale, not a target: what messages cost a field of the program against a plain
        // EDIT. Wine keeps the data of a control subclassed with SetWindowSubclass in a window
        // property, and each GetPropW, like each GetKeyState, is a request to the wineserver.
        const std::wstring start = ToWide(figures[0].input);
        SetWindowTextW(program.a, start.c_str());
        SetWindowTextW(floor.a, start.c_str());
        Pump();
        const bench::Measured read = bench::Measure(
            {bench::Timed([&] { TextOf(program.a); }), bench::Timed([&] { TextOf(floor.a); })}, 21);
        std::printf("| %-44s | %10s | %10s | %5.2f | (for scale) |  |\n",
            "the start text read from A, two messages", bench::Duration(read.subject).c_str(),
            bench::Duration(read.floor).c_str(), read.Ratio());
    }
    UnhookWindowsHookEx(hook);
    return met ? 0 : 1;
}
