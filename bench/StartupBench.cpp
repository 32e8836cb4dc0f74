// Start-up of the program against a floor program that shows the same plain widgets: from
// process start to the window shown and the event loop idle, and the peak memory, both as
// medians of alternating runs, on the offscreen platform and under Xvfb.
// Usage: startup_bench PROBE FLOOR PROGRAM

#include "Ratio.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

long long MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

std::vector<std::string> Environment(const std::vector<std::string> &extra) {
    std::vector<std::string> env;
    for (char **e = environ; *e != nullptr; ++e) {
        const std::string entry = *e;
        if (entry.rfind("QT_QPA_PLATFORM=", 0) != 0 && entry.rfind("DISPLAY=", 0) != 0
            && entry.rfind("LD_PRELOAD=", 0) != 0) {
            env.push_back(entry);
        }
    }
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

pid_t Spawn(
    const std::vector<std::string> &argv, const std::vector<std::string> &env, int stdoutFd) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (stdoutFd >= 0) {
        posix_spawn_file_actions_adddup2(&actions, stdoutFd, 1);
    }
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char *> args, envp;
    for (const std::string &a : argv) {
        args.push_back(const_cast<char *>(a.c_str()));
    }
    args.push_back(nullptr);
    for (const std::string &e : env) {
        envp.push_back(const_cast<char *>(e.c_str()));
    }
    envp.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), envp.data()) != 0) {
        throw std::runtime_error("cannot start " + argv[0]);
    }
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

struct Run {
    double seconds;
    double peakMiB;
};

// Starts the program with the probe and waits for it to report its idle loop.
Run StartOnce(const std::string &program, const std::vector<std::string> &env) {
    int out[2];
    if (pipe(out) != 0) {
        throw std::runtime_error("pipe");
    }
    const long long start = MonotonicNs();
    const pid_t pid = Spawn({program}, env, out[1]);
    close(out[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    long long idle = 0;
    if (std::sscanf(text.c_str(), "idle %lld", &idle) != 1 || !WIFEXITED(status)
        || WEXITSTATUS(status) != 0) {
        throw std::runtime_error(program + " did not report an idle loop");
    }
    return {static_cast<double>(idle - start) / 1e9, static_cast<double>(usage.ru_maxrss) / 1024.0};
}

// An X server of our own for the runs under X.
class Xvfb {
public:
    Xvfb() {
        int fds[2];
        if (pipe(fds) != 0) {
            throw std::runtime_error("pipe");
        }
        pid_ = Spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x1024x24",
                         "-nolisten", "tcp"},
            Environment({}), -1);
        close(fds[1]);
        char buffer[32]{};
        const ssize_t n = read(fds[0], buffer, sizeof buffer - 1);
        close(fds[0]);
        if (n <= 0) {
            throw std::runtime_error("Xvfb did not start");
        }
        display_.assign(buffer, static_cast<std::size_t>(n));
        while (!display_.empty() && display_.back() == '\n') {
            display_.pop_back();
        }
        display_.insert(0, 1, ':');
    }
    ~Xvfb() {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    const std::string &Display() const { return display_; }

private:
    pid_t pid_ = 0;
    std::string display_;
};

bool Compare(const char *platform, const std::vector<std::string> &env, const std::string &floor,
    const std::string &program, int runs) {
    std::vector<double> floorTime, programTime, floorMemory, programMemory;
    for (int i = 0; i < 3; ++i) { // fill the caches
        StartOnce(floor, env);
        StartOnce(program, env);
    }
    for (int i = 0; i < runs; ++i) {
        const Run f = StartOnce(floor, env);
        const Run p = StartOnce(program, env);
        floorTime.push_back(f.seconds);
        programTime.push_back(p.seconds);
        floorMemory.push_back(f.peakMiB);
        programMemory.push_back(p.peakMiB);
    }
    bool met = bench::Report(std::string("start-up, ") + platform,
        {bench::Median(programTime), bench::Median(floorTime)}, 1.10);
    const double memory = bench::Median(programMemory), floorPeak = bench::Median(floorMemory);
    const bool memoryMet = memory <= floorPeak + 2.0;
    std::printf("| %-44s | %6.1f MiB | %6.1f MiB | %+5.1f | <= +2.0 MiB | %s |\n",
        (std::string("peak memory, ") + platform).c_str(), memory, floorPeak, memory - floorPeak,
        memoryMet ? "met" : "MISSED");
    return met && memoryMet;
}

} // namespace

int main(int argc, char *argv[]) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s PROBE FLOOR PROGRAM\n", argv[0]);
        return 2;
    }
    const std::string preload = std::string("LD_PRELOAD=") + argv[1];
    constexpr int kRuns = 21;
    bench::Header(
        "Start-up to the window shown and the loop idle, against the same plain Qt widgets");
    bool met = Compare(
        "offscreen", Environment({preload, "QT_QPA_PLATFORM=offscreen"}), argv[2], argv[3], kRuns);
    const Xvfb x;
    met &= Compare("Xvfb", Environment({preload, "QT_QPA_PLATFORM=xcb", "DISPLAY=" + x.Display()}),
        argv[2], argv[3], kRuns);
    return met ? 0 : 1;
}
