#pragma once
// The type registry: every component, asset and plain record type declares its name and its designer
// fields once. That one declaration serves loading from content, copying at instantiation (references
// inside the copied tree follow the copy, references outside stay), the state dump and the content
// checker. Runtime state is simply not declared: it starts at its default in every copy.
//
//   FS_COMPONENT(Portal) {
//     type.Field("unlockType", &Portal::unlockType)
//         .Field("points", &Portal::points)
//         .Operation("Unlock", &Portal::Unlock);
//   }
//
// Value kinds: numbers, bool, string, enumerations by name (FS_ENUM), flag sets (FS_FLAGS), 2D/3D/4D
// vectors, rotations (Euler degrees in data), colours, gradients, curves, lists, records, references
// (Ref<T>: an object or component of the same tree by path, or an asset by resource path) and
// templates (TemplateRef<T>). See docs/content-format.md.
//
// The registry is split by what a header needs: RegistryEnums.h (FS_ENUM / FS_FLAGS only),
// RegistryTypes.h (descriptions, contexts, TemplateRef), RegistryCodecs.h (value codecs). This
// header brings all of them and the declaring macros, for the .cpp files that declare types.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/resources/RegistryCodecs.h"
#include "platform/resources/RegistryEnums.h"
#include "platform/resources/RegistryTypes.h"

namespace fs {

// ---- declaring types

namespace detail {
template <class Root, class U, class M>
struct MemberField final : FieldOps {
  M U::* member;
  explicit MemberField(M U::* m) : member(m) {}
  static U* Self(void* o) { return static_cast<U*>(static_cast<Root*>(o)); }
  static const U* Self(const void* o) { return static_cast<const U*>(static_cast<const Root*>(o)); }
  bool Read(void* o, const DataNode& v, ReadContext& cx) const override {
    return Codec<M>::Read(v, Self(o)->*member, cx);
  }
  DataNode Write(const void* o, WriteContext& cx) const override { return Codec<M>::Write(Self(o)->*member, cx); }
  void Copy(const void* from, void* to, const CloneMap& map) const override {
    Codec<M>::Copy(Self(from)->*member, Self(to)->*member, map);
  }
};

// A designer value reached through a getter and a setter (settings that take effect when set).
template <class Root, class U, class G, class V>
struct PropertyField final : FieldOps {
  G (U::*get)() const;
  void (U::*set)(V);
  using Value = std::decay_t<V>;
  PropertyField(G (U::*g)() const, void (U::*s)(V)) : get(g), set(s) {}
  static U* Self(void* o) { return static_cast<U*>(static_cast<Root*>(o)); }
  static const U* Self(const void* o) { return static_cast<const U*>(static_cast<const Root*>(o)); }
  bool Read(void* o, const DataNode& v, ReadContext& cx) const override {
    Value value = (Self(o)->*get)();
    if (!Codec<Value>::Read(v, value, cx)) return false;
    (Self(o)->*set)(value);
    return true;
  }
  DataNode Write(const void* o, WriteContext& cx) const override { return Codec<Value>::Write((Self(o)->*get)(), cx); }
  void Copy(const void* from, void* to, const CloneMap& map) const override {
    Value value = (Self(to)->*get)();
    Codec<Value>::Copy((Self(from)->*get)(), value, map);
    (Self(to)->*set)(value);
  }
};

template <class A>
constexpr ArgKind KindOf() {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, bool>)
    return ArgKind::Bool;
  else if constexpr (std::is_integral_v<D>)
    return ArgKind::Int;
  else if constexpr (std::is_floating_point_v<D>)
    return ArgKind::Float;
  else {
    static_assert(std::is_same_v<D, std::string>, "operations take no argument or one bool, int, float or string");
    return ArgKind::String;
  }
}
template <class A>
std::decay_t<A> ArgAs(const ArgValue& v) {
  using D = std::decay_t<A>;
  if constexpr (std::is_same_v<D, bool>)
    return std::get<bool>(v);
  else if constexpr (std::is_integral_v<D>)
    return static_cast<D>(std::get<int>(v));
  else if constexpr (std::is_floating_point_v<D>)
    return static_cast<D>(std::get<float>(v));
  else
    return std::get<std::string>(v);
}
}  // namespace detail

template <class T>
class TypeBuilder {
 public:
  using Root = std::conditional_t<std::is_base_of_v<Component, T>, Component,
                                  std::conditional_t<std::is_base_of_v<Asset, T>, Asset, T>>;
  explicit TypeBuilder(TypeDesc& d) : _d(d) {}

  // A designer field (of this type or of a base type).
  template <class U, class M>
    requires std::is_base_of_v<U, T>
  TypeBuilder& Field(const char* name, M U::* member) {
    _d.fields.push_back({name, std::make_unique<detail::MemberField<Root, U, M>>(member)});
    return *this;
  }
  // A designer value with a getter and a setter (the setter runs when loading and copying).
  template <class U, class G, class V>
    requires std::is_base_of_v<U, T>
  TypeBuilder& Property(const char* name, G (U::*get)() const, void (U::*set)(V)) {
    _d.fields.push_back({name, std::make_unique<detail::PropertyField<Root, U, G, V>>(get, set)});
    return *this;
  }
  // Shares the fields and operations declared for a base type.
  template <class B>
    requires std::is_base_of_v<B, T>
  TypeBuilder& Base() {
    _d.base = &Registry::Of<B>();
    return *this;
  }
  // An operation content can call through a binding: no argument or one bool/int/float/string.
  template <class U, class R, class... A>
    requires(std::is_base_of_v<U, T> && std::is_base_of_v<Component, T> && sizeof...(A) <= 1)
  TypeBuilder& Operation(const char* name, R (U::*fn)(A...)) {
    OperationDesc op{name, {detail::KindOf<A>()...}, {}};
    op.call = [fn](Component& c, const std::vector<ArgValue>& args) {
      U& self = static_cast<U&>(c);
      if constexpr (sizeof...(A) == 0) {
        (void)args;
        (self.*fn)();
      } else {
        (self.*fn)(detail::ArgAs<A...>(args[0]));
      }
    };
    _d.operations.push_back(std::move(op));
    return *this;
  }
  // An operation named after a field that sets it (content sets "Boss.bossActivated" to true).
  template <class U, class M>
    requires(std::is_base_of_v<U, T> && std::is_base_of_v<Component, T>)
  TypeBuilder& Setter(const char* name, M U::* member) {
    OperationDesc op{name, {detail::KindOf<M>()}, {}};
    op.call = [member](Component& c, const std::vector<ArgValue>& args) {
      static_cast<U&>(c).*member = detail::ArgAs<M>(args[0]);
    };
    _d.operations.push_back(std::move(op));
    return *this;
  }

 private:
  TypeDesc& _d;
};

namespace detail {
template <class T>
struct Registrar {
  explicit Registrar(void (*describe)(TypeBuilder<T>&)) {
    static void (*s_describe)(TypeBuilder<T>&) = describe;
    auto thunk = [](TypeDesc& d) {
      TypeBuilder<T> b(d);
      s_describe(b);
    };
    TypeInfo* info = nullptr;
    std::unique_ptr<Asset> (*create)() = nullptr;
    TypeKind kind = TypeKind::Record;
    if constexpr (std::is_base_of_v<Component, T>) {
      kind = TypeKind::Component;
      info = &TypeOf<T>();
      info->copyFields = &CopyDeclaredFields;
    } else if constexpr (std::is_base_of_v<Asset, T>) {
      kind = TypeKind::Asset;
      if constexpr (!std::is_abstract_v<T>) create = [] { return std::unique_ptr<Asset>(new T()); };
    }
    Registry::Add(ShortTypeName(typeid(T)), typeid(T), kind, thunk, info, create);
  }
};
}  // namespace detail

#define FS_DECLARE_TYPE_(T, line)                                                                  \
  static void FsDescribe_##line(::fs::TypeBuilder<T>& type);                                       \
  [[maybe_unused]] static const ::fs::detail::Registrar<T> fsRegistrar_##line{&FsDescribe_##line}; \
  static void FsDescribe_##line([[maybe_unused]] ::fs::TypeBuilder<T>& type)
#define FS_DECLARE_TYPE(T, line) FS_DECLARE_TYPE_(T, line)
// Declares a component, asset or record type and its fields (in a .cpp, at namespace scope).
#define FS_COMPONENT(T) FS_DECLARE_TYPE(T, __LINE__)
#define FS_ASSET(T) FS_DECLARE_TYPE(T, __LINE__)
#define FS_RECORD(T) FS_DECLARE_TYPE(T, __LINE__)

}  // namespace fs
