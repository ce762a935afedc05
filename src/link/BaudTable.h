#pragma once

#include <array>
#include <cstdint>

// The four line rates a handheld unit uses, by baud index (0 = 300 .. 3 = 4800).
inline constexpr std::array<std::uint16_t, 4> BaudTable{300, 1200, 2400, 4800};
inline constexpr int HighestBaudIndex = 3;
