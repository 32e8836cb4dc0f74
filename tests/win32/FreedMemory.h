#pragma once

// A check that catches a touch of freed memory: while a guard lives, every allocation of the
// program gets pages of its own, and freeing one takes the pages away, so that a later read or
// write of the object faults at once and ends the test program with a message. The addresses
// are never given out again.

class FreedMemoryGuard {
public:
    FreedMemoryGuard();
    ~FreedMemoryGuard();
    FreedMemoryGuard(const FreedMemoryGuard &) = delete;
    FreedMemoryGuard &operator=(const FreedMemoryGuard &) = delete;

    // Makes a touch of freed memory end the program with a message, at any time.
    static void InstallFaultReport();
    // Whether the address lies in memory given out under a guard; for the check's own test.
    static bool Guarded(const void *address);
};

// How many of the test program's allocations (its operator new, guarded or not) are not freed
// yet: what is kept of each of many questions grows it.
long LiveAllocations();
