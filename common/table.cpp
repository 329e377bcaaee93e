/*
 * Reports a failed table bounds check on stderr, then aborts.
 */
#include "common/table.h"

#include <cstdio>
#include <cstdlib>

namespace tables_detail {
void IndexOutOfRange(const char* table, int dimension, long long index, int bound) {
    // Flat() passes -1, since a flat position belongs to no dimension.
    if (dimension < 0) std::fprintf(stderr, "table %s: flat position %lld outside 0..%d\n", table, index, bound);
    else
        std::fprintf(stderr, "table %s: index %lld of dimension %d outside 0..%d\n", table, index, dimension + 1,
                     bound);
    // abort() need not flush open streams.
    std::fflush(stderr);
    std::abort();
}
}  // namespace tables_detail
