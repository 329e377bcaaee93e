// Readable names for table-driven cases: the case's own description.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

// The index keeps names unique when descriptions match. Each run of other characters becomes one
// underscore, so "a, b" at index 3 gives 3_a_b, as test names allow no spaces or punctuation.
template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    std::string name = std::to_string(info.index);
    bool gap = true;
    for (const char* p = info.param.name; *p != '\0' && name.size() < 60; ++p) {
        if (std::isalnum(static_cast<unsigned char>(*p)) != 0) {
            if (gap) name += '_';
            name += *p;
            gap = false;
        } else {
            gap = true;
        }
    }
    return name;
}
