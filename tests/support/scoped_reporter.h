#pragma once

#include <utility>

#include "tables/opener.h"

namespace quillon::testing {

// Reports table failures to the test while it lives, then puts back the reporter it replaced:
// the window tests that run later in the same program report through the application again.
class ScopedTableErrorReporter {
public:
    explicit ScopedTableErrorReporter(TableErrorReporter reporter)
        : previous(setTableErrorReporter(std::move(reporter))) {}
    ~ScopedTableErrorReporter() { setTableErrorReporter(std::move(previous)); }
    ScopedTableErrorReporter(const ScopedTableErrorReporter&) = delete;
    ScopedTableErrorReporter& operator=(const ScopedTableErrorReporter&) = delete;

private:
    TableErrorReporter previous;
};

}  // namespace quillon::testing
