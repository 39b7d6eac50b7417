/*
 * Lets GoogleTest print a TRect in failure messages as (Left, Top, Right, Bottom).
 */
#pragma once

#include "rect.h"
#include "testfiles.h"

#include <ostream>

namespace ql {
inline void PrintTo(const TRect &r, std::ostream *os)
{
    *os << "(" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ")";
}
} // namespace ql
