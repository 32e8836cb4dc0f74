// The go command through the real window on Windows (here under Wine): a click on the go button,
// timed until the fields hold their final texts. The floor is what any implementation must do:
// show the whole input once in an EDIT control, with one WM_SETTEXT.
// Usage: window_bench [PART]   (only the figures whose name holds PART)

#include "../Inputs.h"
#include "../Ratio.h"
#include "ui/Unit1.h"
#include "vcl/Native.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include <windows.h>

namespace {

HWND Hwnd(const vcl::TControl &control) {
    return static_cast<HWND>(control.Native().Handle());
}

void Pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

std::wstring Widened(const std::string &ascii) {
    return std::wstring(ascii.begin(), ascii.end());
}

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

} // namespace

int main(int argc, char *argv[]) {
    vcl::TApplication application(argc, argv);
    vcl::Application->Initialize();
    vcl::Application->CreateForm(Form1);
    Form1->Show();
    Pump();

    const HWND a = Hwnd(*Form1->A), b = Hwnd(*Form1->B), nfield = Hwnd(*Form1->nfield);
    const HWND go = Hwnd(*Form1->Button1);
    const HHOOK hook = SetWindowsHookExW(WH_CBT, BoxCloser::Hook, nullptr, GetCurrentThreadId());

    // The floor's field: a plain EDIT like A, with its font and size, on a window of its own.
    RECT place{};
    GetWindowRect(a, &place);
    const HWND floorWindow = CreateWindowExW(0, L"STATIC", L"floor",
        WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 696, 480, nullptr, nullptr, nullptr, nullptr);
    const HWND floorEdit = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
        WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 40, 8, place.right - place.left,
        place.bottom - place.top, floorWindow, nullptr, nullptr, nullptr);
    SendMessageW(floorEdit, WM_SETFONT, SendMessageW(a, WM_GETFONT, 0, 0), FALSE);
    SendMessageW(floorEdit, EM_SETLIMITTEXT, 0, 0);
    Pump();

    const auto measure = [&](const std::string &text, bool fails, int runs) {
        const std::wstring input = Widened(text);
        const bench::Case c{
            [&] {
                // A new list typed over the last one's results, drawn before the user can click.
                SetWindowTextW(a, input.c_str());
                SetWindowTextW(b, L"");
                SetWindowTextW(nfield, L"");
                Pump();
                const int boxes = BoxCloser::boxes;
                const auto start = bench::Clock::now();
                SendMessageW(go, BM_CLICK, 0, 0);
                const auto end = BoxCloser::boxes > boxes ? BoxCloser::opened : bench::Clock::now();
                if ((BoxCloser::boxes > boxes) != fails) {
                    std::fprintf(stderr, "the command did not end as it should\n");
                    std::exit(2);
                }
                return std::chrono::duration<double>(end - start).count();
            },
            bench::Timed(
                [&] {
                    SendMessageW(floorEdit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(input.c_str()));
                },
                [&] {
                    SetWindowTextW(floorEdit, L"");
                    Pump();
                }),
        };
        return bench::Measure(c, runs);
    };

    // Only inputs large enough that a click's own cost does not decide the figure: under Wine a
    // click on a plain button alone takes a few milliseconds, a hundred short WM_SETTEXTs. And
    // Wine's EDIT takes seconds for a megabyte, so few runs, and no failing input: it writes the
    // megabyte into B and the rest into A, seconds each, and the figure took over ten minutes.
    // Nor a megabyte without spaces, such as the items after zeros: Wine's EDIT lays out a run
    // with no break in time that grows with the square of its length, and one WM_SETTEXT of it
    // alone takes many minutes.
    const std::vector<bench::Figure> figures{
        {"1 MiB, 100 items after spaces", bench::PaddedItems(bench::kMiB, ' '), false, 5},
    };
    const std::string only = argc > 1 ? argv[1] : "";

    bool met = true;
    bench::Header("The go command under Wine through the window's EDIT controls, against one "
                  "WM_SETTEXT of the input");
    for (const bench::Figure &figure : figures) {
        if (figure.name.find(only) != std::string::npos) {
            met &= bench::Report(
                figure.name, measure(figure.input, figure.fails, figure.runs), 4.0);
        }
    }
    UnhookWindowsHookEx(hook);
    DestroyWindow(floorWindow);
    return met ? 0 : 1;
}
