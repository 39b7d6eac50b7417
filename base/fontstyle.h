#pragma once

#include <cstdint>

namespace ql {

// Font style set, one bit per flag, as the documents and the settings files
// store them.
enum TFontStyle : std::uint8_t
{
    fsBold = 1,
    fsItalic = 2,
    fsUnderline = 4,
    fsStrikeOut = 8
};
using TFontStyles = std::uint8_t;

} // namespace ql
