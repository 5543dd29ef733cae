#pragma once
// Number texts, the same on every machine and locale.
#include <optional>
#include <string>
#include <string_view>

namespace fs::Format {

// Shortest text that reads back as the same value: 10 -> "10", 2.5 -> "2.5", 0.1f -> "0.1".
std::string Number(float v);
std::string Number(double v);
// Fixed number of decimals: Fixed(2.345, 1) -> "2.3".
std::string Fixed(double v, int decimals);
// Parses a whole text as a number ("." as the decimal mark); empty when it is not one.
std::optional<float> ParseFloat(std::string_view text);
std::optional<int> ParseInt(std::string_view text);

}  // namespace fs::Format
