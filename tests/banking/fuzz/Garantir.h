#pragma once
// A fuzz target's contract check: a broken promise stops the run where it
// happened, so the fuzzer keeps the input that broke it.
#define GARANTIR(cond)                                                                             \
    do {                                                                                           \
        if (!(cond))                                                                               \
            __builtin_trap();                                                                      \
    } while (0)
