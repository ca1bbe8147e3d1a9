/*
 * Matches option names exactly, starting after the program's name; a numeric option takes the
 * argument that follows it, and its first occurrence wins.
 */
#include "bench_options.h"

#include <algorithm>
#include <cstring>
#include <string>

bool HasOption(int argc, char** argv, const char* name) {
    return std::any_of(argv + 1, argv + argc,
                       [&](const char* a) { return std::strcmp(a, name) == 0; });
}

std::size_t OptionValue(int argc, char** argv, const char* name, std::size_t fallback) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], name) == 0)
            return std::stoul(argv[i + 1]);
    }
    return fallback;
}
