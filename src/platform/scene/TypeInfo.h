#pragma once
// Run-time description of a component type: its name, how to make a fresh one, which per-frame steps
// it takes part in, and how to copy its designer fields (the content layer fills that in).
#include <memory>
#include <string>
#include <typeinfo>

#include "platform/scene/Component.h"

namespace fs {

class CloneMap;
struct TypeDesc;  // declared fields and operations (resources/Registry.h)

struct TypeInfo {
  std::string name;
  unsigned steps = kStepNone;
  std::unique_ptr<Component> (*create)() = nullptr;
  // Copies designer fields from one component to a fresh one of the same type; references into the
  // copied tree are remapped through the map. Null: a copy starts with every field at its default.
  void (*copyFields)(const Component& from, Component& to, const CloneMap& map) = nullptr;
  const TypeDesc* desc = nullptr;  // set when the type is declared for content
};

namespace detail {
std::string ShortTypeName(const std::type_info& t);  // "fs::Game" -> "Game"
}

// The one TypeInfo of a component type (made on first use).
template <class T>
TypeInfo& TypeOf() {
  static TypeInfo info = [] {
    TypeInfo i;
    i.name = detail::ShortTypeName(typeid(T));
    i.steps = StepsOf<T>();
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
      i.create = [] { return std::unique_ptr<Component>(new T()); };
    return i;
  }();
  return info;
}

}  // namespace fs
