#pragma once

// A small harness for figures that are ratios: the subject and its floor run alternately in the
// same process, and their medians are compared, so a busy machine slows both alike.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// One timed call: returns the seconds of what it times, leaving out what it prepares.
using Sample = std::function<double()>;

// Times a whole call, after an untimed preparation.
inline Sample Timed(std::function<void()> run, std::function<void()> prepare = {}) {
    return [run = std::move(run), prepare = std::move(prepare)] {
        if (prepare) {
            prepare();
        }
        const auto start = Clock::now();
        run();
        return std::chrono::duration<double>(Clock::now() - start).count();
    };
}

// Seconds per call; fast calls are repeated until a sample lasts long enough to time.
inline double TimeOnce(const Sample &sample) {
    for (int repeat = 1;; repeat *= 4) {
        double total = 0;
        for (int i = 0; i < repeat; ++i) {
            total += sample();
        }
        if (total >= 2e-3 || repeat >= (1 << 20)) {
            return total / repeat;
        }
    }
}

struct Measured {
    double subject; // median seconds
    double floor;
    double Ratio() const { return subject / floor; }
};

struct Case {
    Sample subject;
    Sample floor;
};

inline Measured Measure(const Case &c, int runs) {
    std::vector<double> subject, floor;
    for (int i = 0; i < 3; ++i) { // warm the caches and the clock speed up
        TimeOnce(c.subject);
        TimeOnce(c.floor);
    }
    for (int i = 0; i < runs; ++i) {
        subject.push_back(TimeOnce(c.subject));
        floor.push_back(TimeOnce(c.floor));
    }
    return {Median(subject), Median(floor)};
}

inline std::string Duration(double seconds) {
    char text[32];
    if (seconds < 1e-3) {
        std::snprintf(text, sizeof text, "%.2f us", seconds * 1e6);
    } else {
        std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
    }
    return text;
}

// Prints one row of the table: figure, subject, floor, ratio, target, and whether it is met.
// Returns whether it is met.
inline bool Report(const std::string &figure, const Measured &m, double target) {
    const bool met = m.Ratio() <= target;
    std::printf("| %-44s | %10s | %10s | %5.2f | <= %.2f | %s |\n", figure.c_str(),
        Duration(m.subject).c_str(), Duration(m.floor).c_str(), m.Ratio(), target,
        met ? "met" : "MISSED");
    std::fflush(stdout);
    return met;
}

inline void Header(const char *title) {
    std::printf("\n%s\n\n| %-44s | %10s | %10s | %5s | %7s | %s |\n|%s|%s|%s|%s|%s|%s|\n", title,
        "figure", "measured", "floor", "ratio", "target", "", std::string(46, '-').c_str(),
        std::string(12, '-').c_str(), std::string(12, '-').c_str(), std::string(7, '-').c_str(),
        std::string(9, '-').c_str(), std::string(8, '-').c_str());
}

// How much the cost grows each time the input doubles, from the times at two sizes.
inline double PerDoubling(double small, double large, double sizeRatio) {
    return std::pow(large / small, 1.0 / std::log2(sizeRatio));
}

} // namespace bench
