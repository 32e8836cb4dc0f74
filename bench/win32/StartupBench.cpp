// Start-up on Windows (here under Wine) of the program against a floor program that shows the
// same five plain system controls: from process creation to the window shown and its message
// loop idle, and the peak working set, as medians of alternating runs.
// Usage: startup_bench_win32 FLOOR PROGRAM

#include "../Ratio.h"
#include "tests/wine/WindowsPath.h"

// The other system headers need the system's first.
// clang-format off
#include <windows.h>
#include <psapi.h>
#include <shellapi.h>
// clang-format on

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct WindowSearch {
    DWORD process;
    HWND found = nullptr;
};

BOOL CALLBACK Visit(HWND window, LPARAM data) {
    auto &find = *reinterpret_cast<WindowSearch *>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == find.process && IsWindowVisible(window)) {
        find.found = window;
        return FALSE;
    }
    return TRUE;
}

HWND ShownWindowOf(DWORD process) {
    WindowSearch find{process};
    EnumWindows(Visit, reinterpret_cast<LPARAM>(&find));
    return find.found;
}

struct Run {
    double seconds;
    double peakMiB;
};

// Starts the program and waits until its message loop first waits for input with its window
// shown: the system signals the first wait with an empty queue, which comes after the window
// has painted.
Run StartOnce(const std::wstring &program) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::wstring commandLine = L"\"" + program + L"\"";
    const auto start = bench::Clock::now();
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
            nullptr, &startup, &process)) {
        throw std::runtime_error("cannot start the program");
    }
    DWORD waited = WaitForInputIdle(process.hProcess, 30000);
    // A loop that waited before the window showed does not count: the window must be up.
    for (int i = 0; waited == 0 && ShownWindowOf(process.dwProcessId) == nullptr; ++i) {
        if (i == 30000 || WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0) {
            waited = WAIT_TIMEOUT;
            break;
        }
        Sleep(1);
    }
    const auto end = bench::Clock::now();
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(process.hProcess, &memory, sizeof memory);
    TerminateProcess(process.hProcess, 0);
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (waited != 0) {
        throw std::runtime_error("the program did not show its window and wait for input");
    }
    return {std::chrono::duration<double>(end - start).count(),
        static_cast<double>(memory.PeakWorkingSetSize) / (1024.0 * 1024.0)};
}

} // namespace

int main() {
    int argc = 0;
    wchar_t **argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argc != 3) {
        std::fprintf(stderr, "usage: startup_bench_win32 FLOOR PROGRAM\n");
        return 2;
    }
    const std::wstring floor = WindowsPath(argv[1]), program = WindowsPath(argv[2]);
    LocalFree(argv);

    constexpr int kRuns = 21;
    try {
        std::vector<double> floorTime, programTime, floorMemory, programMemory;
        for (int i = 0; i < 3; ++i) { // fill the caches
            StartOnce(floor);
            StartOnce(program);
        }
        for (int i = 0; i < kRuns; ++i) {
            const Run f = StartOnce(floor);
            const Run p = StartOnce(program);
            floorTime.push_back(f.seconds);
            programTime.push_back(p.seconds);
            floorMemory.push_back(f.peakMiB);
            programMemory.push_back(p.peakMiB);
        }
        bench::Header("Start-up under Wine to the window shown and the loop idle, against the same "
                      "plain Win32 controls");
        const bool met = bench::Report(
            "start-up, Wine on Xvfb", {bench::Median(programTime), bench::Median(floorTime)}, 1.10);
        const double memory = bench::Median(programMemory), floorPeak = bench::Median(floorMemory);
        const bool memoryMet = memory <= floorPeak + 2.0;
        std::printf("| %-44s | %6.1f MiB | %6.1f MiB | %+5.1f | <= +2.0 MiB | %s |\n",
            "peak working set, Wine on Xvfb", memory, floorPeak, memory - floorPeak,
            memoryMet ? "met" : "MISSED");
        return met && memoryMet ? 0 : 1;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "startup_bench_win32: %s\n", error.what());
        return 2;
    }
}
