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

// Seconds one call takes; fast calls are repeated until the sample lasts long enough to time.
inline double TimeOnce(const std::function<void()> &run, const std::function<void()> &prepare) {
    int repeat = 1;
    for (;;) {
        double total = 0;
        for (int i = 0; i < repeat; ++i) {
            if (prepare) {
                prepare();
            }
            const auto start = Clock::now();
            run();
            total += std::chrono::duration<double>(Clock::now() - start).count();
        }
        if (total >= 2e-3 || repeat >= (1 << 20)) {
            return total / repeat;
        }
        repeat *= 4;
    }
}

struct Measured {
    double subject; // median seconds
    double floor;
    double Ratio() const { return subject / floor; }
};

struct Case {
    std::function<void()> subject;
    std::function<void()> floor;
    std::function<void()> prepare = {}; // before each call of either, not timed
};

inline Measured Measure(const Case &c, int runs) {
    std::vector<double> subject, floor;
    TimeOnce(c.subject, c.prepare); // warm up
    TimeOnce(c.floor, c.prepare);
    for (int i = 0; i < runs; ++i) {
        subject.push_back(TimeOnce(c.subject, c.prepare));
        floor.push_back(TimeOnce(c.floor, c.prepare));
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
