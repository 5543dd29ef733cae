/*
 * Chooses at compile time, from a field's C++ type, the static functions that read, write and copy
 * it; the codecs hold no state. A list or record calls the codecs of its elements or fields in
 * turn, down to single values, with the context carrying the error path and the path lookups
 * along. Apart from the gradient, a Read here that returns false has left its output as it was, so
 * the earlier value survives bad content. The CloneMap is passed down through lists and records
 * and is used only where a reference is copied.
 */
#pragma once
// The value codecs: how each kind of designer value reads from content, writes and copies (numbers,
// bool, strings, enumerations, vectors, rotations, colours, gradients, curves, lists, references,
// templates and plain records).
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Math.h"
#include "platform/resources/RegistryEnums.h"
#include "platform/resources/RegistryTypes.h"

namespace fs {

// ---- value codecs: how each kind of designer value reads, writes and copies

// The general case is a plain record declared with FS_RECORD; other kinds specialise it below (the
// template itself is declared in RegistryTypes.h, so a type's header can declare its own codec).

namespace detail {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
// These helpers are defined once in Registry.cpp; they are declared here because the templates
// below are instantiated in other source files.
bool ReadFloats(const DataNode& n, float* out, int count, ReadContext& cx, const char* what);
DataNode WriteFloats(const float* v, int count);
std::string DescribeKind(const DataNode& n);
bool ReadRecord(const TypeDesc& desc, void* object, const DataNode& n, ReadContext& cx);
DataNode WriteRecord(const TypeDesc& desc, const void* object, WriteContext& cx);
void CopyRecord(const TypeDesc& desc, const void* from, void* to, const CloneMap& map);
GameObject* FindInTree(ReadContext& cx, const DataNode& at);
}  // namespace detail

// Strict on purpose of type: the numbers 0 and 1 are refused, not taken for false and true.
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

// Integer types accept only whole numbers that fit; floating-point types take any number and
// convert it to their own precision.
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
      // For an 8-bit unsigned type the limits are 0 and 256, with 256 itself excluded: 255 passes,
      // while 256, -1 and 1.5 are refused.
      const double hi = static_cast<double>(std::numeric_limits<M>::max()) + 1.0;
      // Written as a negated "in range" test so that NaN, which fails every comparison, is refused
      // too.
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
  // Gives a readable message at compile time when an enumeration without a name table is used as a
  // field.
  static_assert(EnumInfo<E>::declared, "declare the enumeration's names with FS_ENUM or FS_FLAGS");
  using U = std::underlying_type_t<E>;
  // Looks for an exact, case-sensitive match in the name table. On failure it reports the error
  // itself, listing the known names, so callers add none.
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
    // A plain number is checked against the range of the underlying type but not against the
    // table. Write falls back to numbers for values without a name, and this reads them back.
    if (n.isNumber()) {
      U raw{};
      if (!Codec<U>::Read(n, raw, cx)) return false;
      out = static_cast<E>(raw);
      return true;
    }
    if (n.isString()) return Name(n, out, cx);
    // A list of names is combined with OR: names worth 1 and 4 give 5, and an empty list gives 0.
    // One bad entry refuses the whole list.
    if (EnumInfo<E>::flags && n.isArray()) {
      U bits = 0;
      for (auto& item : n.items()) {
        E one{};
        if (!item.isString() || !Name(item, one, cx)) {
          // Name has already reported an unknown name, so only an entry that is not a string needs
          // an error here.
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
      // `left` tracks the bits no name has covered. With names for 1 and 2 only, the value 3 is
      // written as two names, while 9 leaves 8 over and is written as the number 9.
      U bits = static_cast<U>(v), left = bits;
      for (auto& [name, value] : EnumInfo<E>::Table()) {
        U b = static_cast<U>(value);
        // A name for zero would match every value, so it is skipped. A name for several bits needs
        // all of them set, and is listed along with the names of its single bits; OR makes that
        // harmless when read back.
        if (b != 0 && (bits & b) == b) {
          list.Add(DataNode::String(std::string(name)));
          left = static_cast<U>(left & ~b);
        }
      }
      if (left != 0) return DataNode::Number(static_cast<double>(bits));  // bits without names: keep the number
      return list;
    } else {
      // If two names share a value, the first one in the table is written.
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
    // Read into a local so that a wrong entry leaves `out` alone. The components lie next to each
    // other in memory, which lets `&v[0]` serve as an array of L floats.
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
  // The angles are worked out again from the quaternion, so they need not be the three numbers
  // that were read, even though they describe the same rotation.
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

// Reading sorts both key lists by time, so code that gets a gradient from content can count on
// that order.
template <>
struct Codec<Gradient> {
  static bool Read(const DataNode& n, Gradient& out, ReadContext& cx);
  static DataNode Write(const Gradient& g, WriteContext&);
  static void Copy(const Gradient& from, Gradient& to, const CloneMap&) { to = from; }
};

// After reading, the keys are sorted by time and every tangent is filled in, whether given or
// worked out.
template <>
struct Codec<Curve> {
  static bool Read(const DataNode& n, Curve& out, ReadContext& cx);
  static DataNode Write(const Curve& c, WriteContext&);
  static void Copy(const Curve& from, Curve& to, const CloneMap&) { to = from; }
};

// Reading replaces the whole list and does not append. Its length equals the length of the data
// even when entries are bad, so the other entries keep their positions.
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
      // Read into a separate item because some codecs fill their output partly before failing, as
      // the gradient's does; `v[i]` then still holds a clean default.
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
  // Copies entry by entry instead of assigning the vector, so that references inside the list go
  // through the map. Record entries already present in `to` keep the values of their undeclared
  // members.
  static void Copy(const std::vector<T, A>& from, std::vector<T, A>& to, const CloneMap& map) {
    to.resize(from.size());
    for (size_t i = 0; i < from.size(); ++i) Codec<T>::Copy(from[i], to[i], map);
  }
};

// Ref<T>: an asset by resource path, or an object / component of the same tree by path.
template <class T>
struct Codec<Ref<T>> {
  static bool Read(const DataNode& n, Ref<T>& out, ReadContext& cx) {
    // An explicit null clears the reference and is not an error, unlike a path that cannot be
    // found.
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
      // The cast does no check of its own: it relies on LoadAssetFor returning an asset of the
      // type whose description was passed to it.
      out = static_cast<T*>(a);
      return true;
    } else {
      GameObject* g = detail::FindInTree(cx, n);
      if (!g) return false;
      // A path names an object, and T decides what is taken from it: the object itself, its
      // transform, or its component of that type.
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
  // A component is written as the path of its object alone, since T picks the component again on
  // reading. A null reference gives a null node.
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
      // `pathOf` may be unset or may have no path for the object; null is written in both cases.
      auto p = cx.pathOf ? cx.pathOf(*g) : std::nullopt;
      return p ? DataNode::String(*p) : DataNode();
    }
  }
  // The one place in these codecs where the map is applied; a plain assignment would leave a
  // copied tree pointing into the original.
  static void Copy(const Ref<T>& from, Ref<T>& to, const CloneMap& map) { to = map.Remap(from); }
};

// Keeps the path next to the pointer, so writing needs no search for where the template came from.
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
      // The component is looked up on the template's root object, and its absence is an error that
      // leaves `out` unchanged.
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
  // Copied as it is, without the map: a copy keeps using the same template.
  static void Copy(const TemplateRef<T>& from, TemplateRef<T>& to, const CloneMap&) { to = from; }
};

// Plain records: declared with FS_RECORD, read from an object of their fields.
template <class R, class>
struct Codec {
  // Types that no specialisation takes end up here. The assertion stops a raw pointer field, for
  // example, with a clear message.
  static_assert(std::is_class_v<R>, "no codec for this field type");
  static bool Read(const DataNode& n, R& out, ReadContext& cx) {
    // The address is passed as void* and cast back by the field ops, so the description must be
    // the one for exactly this type.
    return detail::ReadRecord(Registry::Of<R>(), &out, n, cx);
  }
  static DataNode Write(const R& v, WriteContext& cx) { return detail::WriteRecord(Registry::Of<R>(), &v, cx); }
  // Only declared fields are copied; other members of `to` keep what they hold.
  static void Copy(const R& from, R& to, const CloneMap& map) {
    detail::CopyRecord(Registry::Of<R>(), &from, &to, map);
  }
};

}  // namespace fs
