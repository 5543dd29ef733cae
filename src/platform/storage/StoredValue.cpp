/*
 * Names the stored types and compares two stored values exactly.
 */
#include "platform/storage/StoredValue.h"

#include "platform/runtime/CharConv.h"

namespace fs {

const char* ValueTypeName(ValueType t) {
  switch (t) {
    case ValueType::Int: return "int";
    case ValueType::Float: return "float";
    case ValueType::String: return "string";
  }
  return "unknown";
}

bool SameStoredValue(const StoredValue& a, const StoredValue& b) {
  if (a.index() != b.index()) return false;
  // Floats are compared by bits, since == would call a NaN different from itself and -0 equal to
  // 0.
  if (const float* fa = std::get_if<float>(&a))
    return std::bit_cast<uint32_t>(*fa) == std::bit_cast<uint32_t>(std::get<float>(b));
  return a == b;
}

}  // namespace fs
