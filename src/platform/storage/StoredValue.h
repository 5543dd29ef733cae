#pragma once
// The values the device store keeps: 32-bit signed integers, 32-bit floats and strings, each kept
// with its type. The numbers of ValueType are part of the file format (docs/storage.md).
#include <cstdint>
#include <string>
#include <variant>

namespace fs {

enum class ValueType : int { Int = 1, Float = 2, String = 3 };

// The variant's index follows ValueType: Int, Float, String.
using StoredValue = std::variant<int32_t, float, std::string>;

inline ValueType TypeOfValue(const StoredValue& v) { return static_cast<ValueType>(v.index() + 1); }
// "int", "float", "string".
const char* ValueTypeName(ValueType t);
// Same type and same bits (a float -0 differs from 0, NaN payloads are told apart).
bool SameStoredValue(const StoredValue& a, const StoredValue& b);

}  // namespace fs
