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
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Math.h"
#include "platform/resources/Asset.h"
#include "platform/resources/DataNode.h"
#include "platform/resources/Problems.h"
#include "platform/scene/CloneMap.h"
#include "platform/scene/GameObject.h"

namespace fs {

class ResourceStore;

// ---- reading and writing contexts

// Where values being read come from, and where their problems go.
class ReadContext {
 public:
  std::string file;                 // resource file (for messages)
  Problems* problems = nullptr;
  ResourceStore* store = nullptr;
  // Objects of the tree being loaded, by path ("Body/Hand"); null when there is none.
  std::function<GameObject*(std::string_view path)> findObject;
  std::string where;                // "Portal/Portal.points[2]": object and field being read
  int errors = 0;

  void Error(const DataNode& at, const std::string& message);
  // Appends to `where` for the life of the scope.
  class Scope {
   public:
    Scope(ReadContext& cx, std::string_view part) : _cx(cx), _size(cx.where.size()) { cx.where += part; }
    ~Scope() { _cx.where.resize(_size); }

   private:
    ReadContext& _cx;
    size_t _size;
  };
};

class WriteContext {
 public:
  // Path of an object of the tree being written ("" for the root of a template); empty optional when
  // the object lies outside it.
  std::function<std::optional<std::string>(const GameObject&)> pathOf;
};

// Hooks the resource store provides to the value readers (defined with the store).
Asset* LoadAssetFor(ReadContext& cx, const DataNode& at, std::string_view path, const TypeDesc& expected);
GameObject* LoadTemplateFor(ReadContext& cx, const DataNode& at, std::string_view path);

// ---- type descriptions

enum class TypeKind { Component, Asset, Record };

struct FieldOps {
  virtual ~FieldOps() = default;
  // `object` points to the root base of the declaring type (Component, Asset, or the record itself).
  virtual bool Read(void* object, const DataNode& value, ReadContext& cx) const = 0;
  virtual DataNode Write(const void* object, WriteContext& cx) const = 0;
  virtual void Copy(const void* from, void* to, const CloneMap& map) const = 0;
};

struct FieldDesc {
  std::string name;
  std::unique_ptr<FieldOps> ops;
};

using ArgValue = std::variant<bool, int, float, std::string>;
enum class ArgKind { Bool, Int, Float, String };

// An operation content may call through a binding.
struct OperationDesc {
  std::string name;
  std::vector<ArgKind> args;
  std::function<void(Component&, const std::vector<ArgValue>&)> call;
};

struct TypeDesc {
  std::string name;
  TypeKind kind = TypeKind::Record;
  bool declared = false;                  // registered with FS_COMPONENT / FS_ASSET / FS_RECORD
  const TypeDesc* base = nullptr;         // declared base type, whose fields and operations it shares
  std::vector<FieldDesc> fields;          // own fields, in declaration order
  std::vector<OperationDesc> operations;  // own operations
  TypeInfo* component = nullptr;          // for components: how to make and copy one
  std::unique_ptr<Asset> (*createAsset)() = nullptr;
  void (*describe)(TypeDesc&) = nullptr;  // fills fields and operations, on first use
  bool built = false;
  const std::type_info* cpp = nullptr;    // the declared C++ type

  bool IsA(const TypeDesc& other) const;
  const FieldDesc* FindField(std::string_view name) const;        // own or inherited
  const OperationDesc* FindOperation(std::string_view name) const;  // own or inherited
  // Own and inherited fields, base fields first.
  std::vector<const FieldDesc*> AllFields() const;
};

class Registry {
 public:
  // Registration (through the macros below).
  static void Add(std::string name, const std::type_info& cpp, TypeKind kind, void (*describe)(TypeDesc&),
                  TypeInfo* component, std::unique_ptr<Asset> (*createAsset)());
  // Declared type by name, or null.
  static const TypeDesc* Find(std::string_view name);
  // Description of a C++ type (an empty, undeclared one when it was never registered).
  // Type names are short class names and must be unique across the program: a second class with the
  // same name is refused (its data would be read with the other's fields).
  template <class T>
  static const TypeDesc& Of() {
    static const TypeDesc& d = Lookup(detail::ShortTypeName(typeid(T)), typeid(T));
    return d;
  }
  static const TypeDesc* ForComponent(const TypeInfo& type);
  static std::vector<const TypeDesc*> All();

 private:
  static const TypeDesc& Lookup(const std::string& name, const std::type_info& cpp);
};

// Copies the declared fields of one component to a fresh one (TypeInfo::copyFields of declared types).
void CopyDeclaredFields(const Component& from, Component& to, const CloneMap& map);

// ---- enumerations and flag sets by name

template <class E>
struct EnumInfo {
  static constexpr bool declared = false;
};

// FS_ENUM(ElementType, {"none", ElementType::none}, {"fire", ElementType::fire}, ...) after the enum.
#define FS_ENUM(E, ...)                                                    \
  template <>                                                              \
  struct fs::EnumInfo<E> {                                                 \
    static constexpr bool declared = true;                                 \
    static constexpr bool flags = false;                                   \
    static const std::vector<std::pair<std::string_view, E>>& Table() {    \
      static const std::vector<std::pair<std::string_view, E>> t{__VA_ARGS__}; \
      return t;                                                            \
    }                                                                      \
  }
// FS_FLAGS(PortalType, {"Zone", PortalType::Zone}, ...): data is a list of names (or a number).
#define FS_FLAGS(E, ...)                                                   \
  template <>                                                              \
  struct fs::EnumInfo<E> {                                                 \
    static constexpr bool declared = true;                                 \
    static constexpr bool flags = true;                                    \
    static const std::vector<std::pair<std::string_view, E>>& Table() {    \
      static const std::vector<std::pair<std::string_view, E>> t{__VA_ARGS__}; \
      return t;                                                            \
    }                                                                      \
  }

// ---- template references

// A template, by resource path: the root of its parsed copy, ready to be instantiated.
template <class T = GameObject>
class TemplateRef {
 public:
  TemplateRef() = default;
  T* Get() const { return _root.Get(); }
  T* operator->() const { return _root.Get(); }
  explicit operator bool() const { return bool(_root); }
  const std::string& path() const { return _path; }
  bool operator==(const TemplateRef& o) const { return _path == o._path; }
  void Set(T* root, std::string path) {
    _root = root;
    _path = std::move(path);
  }

 private:
  Ref<T> _root;
  std::string _path;
};

// ---- value codecs: how each kind of designer value reads, writes and copies

// The general case is a plain record declared with FS_RECORD; other kinds specialise it below.
template <class M, class = void>
struct Codec;

namespace detail {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
bool ReadFloats(const DataNode& n, float* out, int count, ReadContext& cx, const char* what);
DataNode WriteFloats(const float* v, int count);
std::string DescribeKind(const DataNode& n);
bool ReadRecord(const TypeDesc& desc, void* object, const DataNode& n, ReadContext& cx);
DataNode WriteRecord(const TypeDesc& desc, const void* object, WriteContext& cx);
void CopyRecord(const TypeDesc& desc, const void* from, void* to, const CloneMap& map);
GameObject* FindInTree(ReadContext& cx, const DataNode& at);
}  // namespace detail

template <>
struct Codec<bool> {
  static bool Read(const DataNode& n, bool& out, ReadContext& cx) {
    if (!n.isBool()) {
      cx.Error(n, "expected true or false, found " + detail::DescribeKind(n));
      return false;
    }
    out = n.boolean();
    return true;
  }
  static DataNode Write(bool v, WriteContext&) { return DataNode::Bool(v); }
  static void Copy(bool from, bool& to, const CloneMap&) { to = from; }
};

template <class M>
struct Codec<M, std::enable_if_t<std::is_arithmetic_v<M> && !std::is_same_v<M, bool>>> {
  static bool Read(const DataNode& n, M& out, ReadContext& cx) {
    if (!n.isNumber()) {
      cx.Error(n, "expected a number, found " + detail::DescribeKind(n));
      return false;
    }
    double v = n.number();
    if constexpr (std::is_integral_v<M>) {
      // Range first: converting an out-of-range number is undefined. max() + 1 rounds to max() as a
      // double for 64-bit types, where max() itself already reads as 2^63 (or 2^64): '<' keeps it out.
      const double lo = static_cast<double>(std::numeric_limits<M>::lowest());
      const double hi = static_cast<double>(std::numeric_limits<M>::max()) + 1.0;
      if (!(v >= lo && v < hi) || std::trunc(v) != v) {
        cx.Error(n, "expected a whole number in range, found " + DataNode::Number(v).ToJson(false));
        return false;
      }
    }
    out = static_cast<M>(v);
    return true;
  }
  static DataNode Write(M v, WriteContext&) {
    if constexpr (std::is_same_v<M, float>)
      return DataNode::Float(v);
    else
      return DataNode::Number(static_cast<double>(v));
  }
  static void Copy(M from, M& to, const CloneMap&) { to = from; }
};

template <>
struct Codec<std::string> {
  static bool Read(const DataNode& n, std::string& out, ReadContext& cx) {
    if (!n.isString()) {
      cx.Error(n, "expected a string, found " + detail::DescribeKind(n));
      return false;
    }
    out = n.text();
    return true;
  }
  static DataNode Write(const std::string& v, WriteContext&) { return DataNode::String(v); }
  static void Copy(const std::string& from, std::string& to, const CloneMap&) { to = from; }
};

template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static_assert(EnumInfo<E>::declared, "declare the enumeration's names with FS_ENUM or FS_FLAGS");
  using U = std::underlying_type_t<E>;
  static bool Name(const DataNode& n, E& out, ReadContext& cx) {
    for (auto& [name, value] : EnumInfo<E>::Table())
      if (name == n.text()) {
        out = value;
        return true;
      }
    std::string known;
    for (auto& [name, value] : EnumInfo<E>::Table()) known += (known.empty() ? "" : ", ") + std::string(name);
    cx.Error(n, "unknown " + detail::ShortTypeName(typeid(E)) + " '" + n.text() + "' (known: " + known + ")");
    return false;
  }
  static bool Read(const DataNode& n, E& out, ReadContext& cx) {
    if (n.isNumber()) {
      U raw{};
      if (!Codec<U>::Read(n, raw, cx)) return false;
      out = static_cast<E>(raw);
      return true;
    }
    if (n.isString()) return Name(n, out, cx);
    if (EnumInfo<E>::flags && n.isArray()) {
      U bits = 0;
      for (auto& item : n.items()) {
        E one{};
        if (!item.isString() || !Name(item, one, cx)) {
          if (!item.isString()) cx.Error(item, "expected a flag name");
          return false;
        }
        bits = static_cast<U>(bits | static_cast<U>(one));
      }
      out = static_cast<E>(bits);
      return true;
    }
    cx.Error(n, std::string("expected a name") + (EnumInfo<E>::flags ? " or a list of names" : "") + ", found " +
                    detail::DescribeKind(n));
    return false;
  }
  static DataNode Write(E v, WriteContext&) {
    if constexpr (EnumInfo<E>::flags) {
      DataNode list = DataNode::Array();
      U bits = static_cast<U>(v), left = bits;
      for (auto& [name, value] : EnumInfo<E>::Table()) {
        U b = static_cast<U>(value);
        if (b != 0 && (bits & b) == b) {
          list.Add(DataNode::String(std::string(name)));
          left = static_cast<U>(left & ~b);
        }
      }
      if (left != 0) return DataNode::Number(static_cast<double>(bits));  // bits without names: keep the number
      return list;
    } else {
      for (auto& [name, value] : EnumInfo<E>::Table())
        if (value == v) return DataNode::String(std::string(name));
      return DataNode::Number(static_cast<double>(static_cast<U>(v)));
    }
  }
  static void Copy(E from, E& to, const CloneMap&) { to = from; }
};

template <glm::length_t L>
struct Codec<glm::vec<L, float, glm::defaultp>> {
  using V = glm::vec<L, float, glm::defaultp>;
  static bool Read(const DataNode& n, V& out, ReadContext& cx) {
    V v;
    if (!detail::ReadFloats(n, &v[0], L, cx, "vector")) return false;
    out = v;
    return true;
  }
  static DataNode Write(const V& v, WriteContext&) { return detail::WriteFloats(&v[0], L); }
  static void Copy(const V& from, V& to, const CloneMap&) { to = from; }
};

template <>
struct Codec<Quaternion> {
  static bool Read(const DataNode& n, Quaternion& out, ReadContext& cx) {
    Vector3 e;
    if (!detail::ReadFloats(n, &e[0], 3, cx, "rotation (Euler degrees)")) return false;
    out = Math::Euler(e);
    return true;
  }
  static DataNode Write(const Quaternion& q, WriteContext&) {
    Vector3 e = Math::EulerAngles(q);
    return detail::WriteFloats(&e[0], 3);
  }
  static void Copy(const Quaternion& from, Quaternion& to, const CloneMap&) { to = from; }
};

template <>
struct Codec<Color> {
  static bool Read(const DataNode& n, Color& out, ReadContext& cx);
  static DataNode Write(const Color& c, WriteContext&);
  static void Copy(const Color& from, Color& to, const CloneMap&) { to = from; }
};

template <>
struct Codec<Gradient> {
  static bool Read(const DataNode& n, Gradient& out, ReadContext& cx);
  static DataNode Write(const Gradient& g, WriteContext&);
  static void Copy(const Gradient& from, Gradient& to, const CloneMap&) { to = from; }
};

template <>
struct Codec<Curve> {
  static bool Read(const DataNode& n, Curve& out, ReadContext& cx);
  static DataNode Write(const Curve& c, WriteContext&);
  static void Copy(const Curve& from, Curve& to, const CloneMap&) { to = from; }
};

template <class T, class A>
struct Codec<std::vector<T, A>> {
  static bool Read(const DataNode& n, std::vector<T, A>& out, ReadContext& cx) {
    if (!n.isArray()) {
      cx.Error(n, "expected a list, found " + detail::DescribeKind(n));
      return false;
    }
    std::vector<T, A> v(n.items().size());
    for (size_t i = 0; i < n.items().size(); ++i) {
      // Appended, not "[" + std::string: GCC 12 misreads that as an overlapping copy (-Wrestrict).
      ReadContext::Scope s(cx, std::string("[").append(std::to_string(i)).append("]"));
      T item{};
      if (Codec<T>::Read(n.items()[i], item, cx)) v[i] = std::move(item);  // a bad entry keeps its default
    }
    out = std::move(v);
    return true;
  }
  static DataNode Write(const std::vector<T, A>& v, WriteContext& cx) {
    DataNode list = DataNode::Array();
    for (auto& item : v) list.Add(Codec<T>::Write(item, cx));
    return list;
  }
  static void Copy(const std::vector<T, A>& from, std::vector<T, A>& to, const CloneMap& map) {
    to.resize(from.size());
    for (size_t i = 0; i < from.size(); ++i) Codec<T>::Copy(from[i], to[i], map);
  }
};

// Ref<T>: an asset by resource path, or an object / component of the same tree by path.
template <class T>
struct Codec<Ref<T>> {
  static bool Read(const DataNode& n, Ref<T>& out, ReadContext& cx) {
    if (n.isNull()) {
      out = nullptr;
      return true;
    }
    if (!n.isString()) {
      cx.Error(n, "expected a path, found " + detail::DescribeKind(n));
      return false;
    }
    if constexpr (std::is_base_of_v<Asset, T>) {
      Asset* a = LoadAssetFor(cx, n, n.text(), Registry::Of<T>());
      if (!a) return false;
      out = static_cast<T*>(a);
      return true;
    } else {
      GameObject* g = detail::FindInTree(cx, n);
      if (!g) return false;
      if constexpr (std::is_same_v<T, GameObject>) {
        out = g;
      } else if constexpr (std::is_same_v<T, Transform>) {
        out = &g->transform();
      } else {
        T* c = g->GetComponent<T>();
        if (!c) {
          cx.Error(n, "'" + n.text() + "' has no " + detail::ShortTypeName(typeid(T)));
          return false;
        }
        out = c;
      }
      return true;
    }
  }
  static DataNode Write(const Ref<T>& r, WriteContext& cx) {
    T* t = r.Get();
    if (!t) return DataNode();
    if constexpr (std::is_base_of_v<Asset, T>) {
      return DataNode::String(t->path());
    } else {
      const GameObject* g;
      if constexpr (std::is_same_v<T, GameObject>)
        g = t;
      else
        g = &t->gameObject();
      auto p = cx.pathOf ? cx.pathOf(*g) : std::nullopt;
      return p ? DataNode::String(*p) : DataNode();
    }
  }
  static void Copy(const Ref<T>& from, Ref<T>& to, const CloneMap& map) { to = map.Remap(from); }
};

template <class T>
struct Codec<TemplateRef<T>> {
  static bool Read(const DataNode& n, TemplateRef<T>& out, ReadContext& cx) {
    if (n.isNull()) {
      out = TemplateRef<T>();
      return true;
    }
    if (!n.isString()) {
      cx.Error(n, "expected a template path, found " + detail::DescribeKind(n));
      return false;
    }
    GameObject* root = LoadTemplateFor(cx, n, n.text());
    if (!root) return false;
    if constexpr (std::is_same_v<T, GameObject>) {
      out.Set(root, n.text());
    } else {
      T* c = root->GetComponent<T>();
      if (!c) {
        cx.Error(n, "template '" + n.text() + "' has no " + detail::ShortTypeName(typeid(T)) + " on its root");
        return false;
      }
      out.Set(c, n.text());
    }
    return true;
  }
  static DataNode Write(const TemplateRef<T>& r, WriteContext&) {
    return r.path().empty() ? DataNode() : DataNode::String(r.path());
  }
  static void Copy(const TemplateRef<T>& from, TemplateRef<T>& to, const CloneMap&) { to = from; }
};

// Plain records: declared with FS_RECORD, read from an object of their fields.
template <class R, class>
struct Codec {
  static_assert(std::is_class_v<R>, "no codec for this field type");
  static bool Read(const DataNode& n, R& out, ReadContext& cx) { return detail::ReadRecord(Registry::Of<R>(), &out, n, cx); }
  static DataNode Write(const R& v, WriteContext& cx) { return detail::WriteRecord(Registry::Of<R>(), &v, cx); }
  static void Copy(const R& from, R& to, const CloneMap& map) { detail::CopyRecord(Registry::Of<R>(), &from, &to, map); }
};

// ---- declaring types

namespace detail {
template <class Root, class U, class M>
struct MemberField final : FieldOps {
  M U::*member;
  explicit MemberField(M U::*m) : member(m) {}
  static U* Self(void* o) { return static_cast<U*>(static_cast<Root*>(o)); }
  static const U* Self(const void* o) { return static_cast<const U*>(static_cast<const Root*>(o)); }
  bool Read(void* o, const DataNode& v, ReadContext& cx) const override { return Codec<M>::Read(v, Self(o)->*member, cx); }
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
  TypeBuilder& Field(const char* name, M U::*member) {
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
  TypeBuilder& Setter(const char* name, M U::*member) {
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

#define FS_DECLARE_TYPE_(T, line)                                                         \
  static void FsDescribe_##line(::fs::TypeBuilder<T>& type);                              \
  [[maybe_unused]] static const ::fs::detail::Registrar<T> fsRegistrar_##line{&FsDescribe_##line}; \
  static void FsDescribe_##line([[maybe_unused]] ::fs::TypeBuilder<T>& type)
#define FS_DECLARE_TYPE(T, line) FS_DECLARE_TYPE_(T, line)
// Declares a component, asset or record type and its fields (in a .cpp, at namespace scope).
#define FS_COMPONENT(T) FS_DECLARE_TYPE(T, __LINE__)
#define FS_ASSET(T) FS_DECLARE_TYPE(T, __LINE__)
#define FS_RECORD(T) FS_DECLARE_TYPE(T, __LINE__)

}  // namespace fs
