/*
 * Keeps one process-wide table of type descriptions by name, plus the reading and writing code
 * that needs no templates. Registration only stores a describe callback; fields are filled in on
 * the first lookup, so types can refer to each other whatever order they register in. Reading
 * looks up each data member with FindField and hands it to that field's ops, while writing and
 * copying walk the chain of base types. Readers report through ReadContext::Error, which counts
 * the error and adds the current field path, and loading then goes on with the next field.
 */
#include "platform/resources/Registry.h"

#include <algorithm>
#include <map>

#include "platform/runtime/Format.h"
#include "platform/runtime/Log.h"

namespace fs {
namespace {

// The description is held by pointer and filled in place, so an address handed out by Lookup
// before the declaration stays valid after it.
struct Entry {
  std::unique_ptr<TypeDesc> desc;
};

// Ordered by name so listings (checker, dumps) are stable.
std::map<std::string, Entry, std::less<>>& Entries() {
  // Created on first use because registrars run during static initialisation, in no fixed order
  // between source files. It is never deleted, so lookups during shutdown still find it.
  static auto* e = new std::map<std::string, Entry, std::less<>>;
  return *e;
}

// Runs the describe callback on first use. A lookup made while the callback is still running gets
// the same object with only the fields added so far, which is enough to keep its address.
const TypeDesc& Build(TypeDesc& d) {
  if (!d.built) {
    d.built = true;  // before describing: a type naming itself as a field type must not recurse
    if (d.describe) d.describe(d);
  }
  return d;
}
const TypeDesc& Build(Entry& e) { return Build(*e.desc); }

}  // namespace

void ReadContext::Error(const DataNode& at, const std::string& message) {
  // The count rises whether or not a problem list is attached. Problems::Add logs by itself, so
  // either branch below logs the error once.
  ++errors;
  Problem p{file, at.line(), where, message};
  if (problems)
    problems->Add(std::move(p));
  else
    Log::Error(p.Text());
}

// ---- registry

void Registry::Add(const std::string& name, const std::type_info& cpp, TypeKind kind, void (*describe)(TypeDesc&),
                   TypeInfo* component, std::unique_ptr<Asset> (*createAsset)()) {
  auto& entries = Entries();
  auto it = entries.find(name);
  // An entry left behind by an earlier Lookup is not declared yet, so it passes this test and is
  // completed below instead of being refused.
  if (it != entries.end() && it->second.desc->declared) {
    Log::Error("type '" + name + "' is declared twice (" + it->second.desc->cpp->name() + " and " + cpp.name() +
               "); the first declaration stays");
    return;
  }
  Entry& e = entries[name];
  if (!e.desc) e.desc = std::make_unique<TypeDesc>();
  e.desc->name = name;
  e.desc->kind = kind;
  e.desc->declared = true;
  e.desc->component = component;
  e.desc->createAsset = createAsset;
  e.desc->describe = describe;
  // A Lookup before the declaration has already marked the empty description as built. Without
  // this reset the callback would not run and the type would stay without fields.
  e.desc->built = false;
  e.desc->cpp = &cpp;
  // This link lets ForComponent reach the description directly, without a search by name.
  if (component) component->desc = e.desc.get();
}

// Unlike Lookup, this adds no entry: an unknown name and a name that was only looked up but not
// declared both give null.
const TypeDesc* Registry::Find(std::string_view name) {
  auto& entries = Entries();
  auto it = entries.find(name);
  if (it == entries.end() || !it->second.desc->declared) return nullptr;
  return &Build(it->second);
}

// Returns a description in every case, so callers must test `declared` before relying on its
// fields. The class is compared as well as the name, since names are short and two classes can
// share one.
const TypeDesc& Registry::Lookup(const std::string& name, const std::type_info& cpp) {
  Entry& e = Entries()[name];
  if (!e.desc) {
    // Not (yet) declared: an empty description that a later declaration fills in place.
    e.desc = std::make_unique<TypeDesc>();
    e.desc->name = name;
  }
  if (e.desc->cpp && *e.desc->cpp != cpp) {
    // Another class took this name: never read this one's data with that one's fields.
    static auto* strays = new std::map<std::string, std::unique_ptr<TypeDesc>>;
    // Keyed by the C++ type name, so each stray class gets one lasting description and its error
    // is logged only the first time.
    auto& stray = (*strays)[cpp.name()];
    if (!stray) {
      Log::Error("type name '" + name + "' belongs to another class; " + cpp.name() + " has no declared fields");
      stray = std::make_unique<TypeDesc>();
      stray->name = name;
    }
    return *stray;
  }
  return Build(e);
}

// Null means the component class has no declaration. The cast is needed because the fields are
// filled in lazily; the descriptions themselves are created non-const in Add and Lookup.
const TypeDesc* Registry::ForComponent(const TypeInfo& type) {
  return type.desc ? &Build(const_cast<TypeDesc&>(*type.desc)) : nullptr;
}

std::vector<const TypeDesc*> Registry::All() {
  std::vector<const TypeDesc*> out;
  // Building a type may add entries for types it names while this loop runs. std::map keeps its
  // iterators valid on insertion, and entries that are not declared are skipped.
  for (auto& [name, e] : Entries())
    if (e.desc->declared) out.push_back(&Build(e));
  return out;
}

// Compares addresses, not names, and counts a type as derived from itself. The base link is set by
// the describe callback, so the description must have been built first.
bool TypeDesc::IsA(const TypeDesc& other) const {
  for (const TypeDesc* t = this; t; t = t->base)
    if (t == &other) return true;
  return false;
}

// Searches the type itself before its bases, so a field declared again in a derived type hides the
// base's field of that name. The pointer leads into the `fields` vector and is valid only until
// that vector grows.
const FieldDesc* TypeDesc::FindField(std::string_view n) const {
  for (const TypeDesc* t = this; t; t = t->base)
    for (auto& f : t->fields)
      if (f.name == n) return &f;
  return nullptr;
}

const OperationDesc* TypeDesc::FindOperation(std::string_view n) const {
  for (const TypeDesc* t = this; t; t = t->base)
    for (auto& o : t->operations)
      if (o.name == n) return &o;
  return nullptr;
}

// Lists base fields first: a base with a and b and a derived type with c give a, b, c. A name
// declared on both levels appears twice, as nothing is hidden here.
std::vector<const FieldDesc*> TypeDesc::AllFields() const {
  std::vector<const TypeDesc*> chain;
  for (const TypeDesc* t = this; t; t = t->base) chain.push_back(t);
  std::vector<const FieldDesc*> out;
  // The chain was gathered from derived to base, so it is walked backwards.
  for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    for (auto& f : (*it)->fields) out.push_back(&f);
  return out;
}

void CopyDeclaredFields(const Component& from, Component& to, const CloneMap& map) {
  const TypeDesc* d = Registry::ForComponent(from.type());
  if (!d) return;
  // The pointers are converted to Component before they become void*, because the field ops cast
  // them back to exactly that type. Passing a derived pointer as void* could give a wrong address
  // under multiple inheritance. Both objects must be of the same type.
  for (const TypeDesc* t = d; t; t = t->base)
    for (auto& f : t->fields) f.ops->Copy(static_cast<const Component*>(&from), static_cast<Component*>(&to), map);
}

// ---- value readers shared by the codecs

namespace detail {

std::string DescribeKind(const DataNode& n) {
  switch (n.kind()) {
    case DataNode::Kind::String: return "\"" + n.text() + "\"";
    case DataNode::Kind::Number: return Format::Number(n.number());
    default: return DataNode::KindName(n.kind());
  }
}

// Needs exactly `count` numbers. `what` only names the value in error messages.
bool ReadFloats(const DataNode& n, float* out, int count, ReadContext& cx, const char* what) {
  if (!n.isArray() || static_cast<int>(n.items().size()) != count) {
    cx.Error(n, std::string("expected a ") + what + " of " + std::to_string(count) + " numbers, found " +
                    (n.isArray() ? "a list of " + std::to_string(n.items().size()) : DescribeKind(n)));
    return false;
  }
  // Checks every entry before storing the first, so a failed read leaves `out` as it was: [1, 2,
  // "x"] changes nothing. The error is placed at the bad entry, not at the list.
  for (int i = 0; i < count; ++i) {
    const DataNode& v = n.items()[static_cast<size_t>(i)];
    if (!v.isNumber()) {
      cx.Error(v, std::string("expected a number in the ") + what + ", found " + DescribeKind(v));
      return false;
    }
  }
  for (int i = 0; i < count; ++i) out[i] = static_cast<float>(n.items()[static_cast<size_t>(i)].number());
  return true;
}

DataNode WriteFloats(const float* v, int count) {
  DataNode list = DataNode::Array();
  for (int i = 0; i < count; ++i) list.Add(DataNode::Float(v[i]));
  return list;
}

// Fields absent from the data keep the value the object already has. An unknown or unreadable
// field is reported and the rest are still read, so true means only that the data was an object of
// a declared type; errors inside it show in `cx.errors`.
bool ReadRecord(const TypeDesc& desc, void* object, const DataNode& n, ReadContext& cx) {
  if (!desc.declared) {
    cx.Error(n, "record type " + desc.name + " has no declared fields");
    return false;
  }
  if (!n.isObject()) {
    cx.Error(n, "expected an object of " + desc.name + " fields, found " + DescribeKind(n));
    return false;
  }
  for (auto& [key, value] : n.members()) {
    // Extends the error path for this member only: inside "Portal", the key "points" is reported
    // as "Portal.points".
    ReadContext::Scope s(cx, "." + key);
    const FieldDesc* f = desc.FindField(key);
    if (!f) {
      cx.Error(value, "unknown field of " + desc.name);
      continue;
    }
    f->ops->Read(object, value, cx);
  }
  return true;
}

DataNode WriteRecord(const TypeDesc& desc, const void* object, WriteContext& cx) {
  DataNode o = DataNode::Object();
  for (const FieldDesc* f : desc.AllFields()) o.Set(f->name, f->ops->Write(object, cx));
  return o;
}

// Touches declared fields only; everything else in `to` keeps its value. The map is handed on so
// that references in nested values can be remapped.
void CopyRecord(const TypeDesc& desc, const void* from, void* to, const CloneMap& map) {
  for (const TypeDesc* t = &desc; t; t = t->base)
    for (auto& f : t->fields) f.ops->Copy(from, to, map);
}

// `findObject` is unset when the content being read has no object tree, and then every path fails.
// The error is reported here, so callers just return false.
GameObject* FindInTree(ReadContext& cx, const DataNode& at) {
  GameObject* g = cx.findObject ? cx.findObject(at.text()) : nullptr;
  if (!g) cx.Error(at, "no object at path '" + at.text() + "' in this " + (cx.findObject ? "tree" : "asset"));
  return g;
}

}  // namespace detail

// ---- colours, gradients, curves

bool Codec<Color>::Read(const DataNode& n, Color& out, ReadContext& cx) {
  if (n.isString()) {
    auto c = Color::FromHex(n.text());
    if (!c) {
      cx.Error(n, "expected a colour \"#rrggbb\" or \"#rrggbbaa\", found \"" + n.text() + "\"");
      return false;
    }
    out = *c;
    return true;
  }
  if (n.isArray() && (n.items().size() == 3 || n.items().size() == 4)) {
    // Alpha starts at 1, so a list of three numbers gives an opaque colour: [1, 0, 0] becomes (1,
    // 0, 0, 1).
    float v[4] = {1, 1, 1, 1};
    if (!detail::ReadFloats(n, v, static_cast<int>(n.items().size()), cx, "colour")) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
  }
  cx.Error(n, "expected a colour (\"#rrggbb[aa]\" or [r, g, b(, a)] in 0-1), found " + detail::DescribeKind(n));
  return false;
}

// Writes four numbers whatever form was read, so a colour given as "#rrggbb" comes back as a list.
DataNode Codec<Color>::Write(const Color& c, WriteContext&) {
  float v[4] = {c.r, c.g, c.b, c.a};
  return detail::WriteFloats(v, 4);
}

// Bad keys are reported and left out while the good ones are kept. Once the data is known to be an
// object, `out` is replaced even if the result is false.
bool Codec<Gradient>::Read(const DataNode& n, Gradient& out, ReadContext& cx) {
  if (!n.isObject()) {
    cx.Error(n, "expected a gradient {\"colors\": [[t, colour], ...], \"alphas\": [[t, a], ...]}");
    return false;
  }
  Gradient g;
  bool ok = true;
  for (auto& [key, list] : n.members()) {
    ReadContext::Scope s(cx, "." + key);
    if ((key != "colors" && key != "alphas") || !list.isArray()) {
      cx.Error(list, key == "colors" || key == "alphas" ? "expected a list of keys" : "unknown gradient part");
      ok = false;
      continue;
    }
    for (auto& k : list.items()) {
      if (!k.isArray() || k.items().size() != 2 || !k.items()[0].isNumber()) {
        cx.Error(k, "expected a key [time, value]");
        ok = false;
        continue;
      }
      float t = static_cast<float>(k.items()[0].number());
      if (key == "colors") {
        Color c;
        if (Codec<Color>::Read(k.items()[1], c, cx)) g.colorKeys.push_back({t, c});
      } else if (k.items()[1].isNumber()) {
        g.alphaKeys.push_back({t, static_cast<float>(k.items()[1].number())});
      } else {
        cx.Error(k.items()[1], "expected an alpha number");
      }
    }
  }
  // The sort is stable so that two keys at the same time, which make a hard step, keep the order
  // in which the content lists them.
  std::stable_sort(g.colorKeys.begin(), g.colorKeys.end(), [](auto& a, auto& b) { return a.time < b.time; });
  std::stable_sort(g.alphaKeys.begin(), g.alphaKeys.end(), [](auto& a, auto& b) { return a.time < b.time; });
  out = std::move(g);
  return ok;
}

DataNode Codec<Gradient>::Write(const Gradient& g, WriteContext& cx) {
  DataNode o = DataNode::Object(), colors = DataNode::Array(), alphas = DataNode::Array();
  for (auto& k : g.colorKeys) {
    DataNode key = DataNode::Array();
    key.Add(DataNode::Float(k.time));
    key.Add(Codec<Color>::Write(k.color, cx));
    colors.Add(std::move(key));
  }
  for (auto& k : g.alphaKeys) {
    DataNode key = DataNode::Array();
    key.Add(DataNode::Float(k.time));
    key.Add(DataNode::Float(k.alpha));
    alphas.Add(std::move(key));
  }
  o.Set("colors", std::move(colors));
  o.Set("alphas", std::move(alphas));
  return o;
}

// Keys may come in any order and with or without tangents. A bad key is reported and dropped, and
// the remaining keys still make the curve.
bool Codec<Curve>::Read(const DataNode& n, Curve& out, ReadContext& cx) {
  if (!n.isArray()) {
    cx.Error(n, "expected a curve: a list of keys [time, value] or [time, value, inTangent, outTangent]");
    return false;
  }
  Curve c;
  std::vector<bool> autoTangent;
  for (auto& k : n.items()) {
    // Anything that is not a list counts as 0 entries and so fails the length test below.
    size_t count = k.isArray() ? k.items().size() : 0;
    float v[4] = {0, 0, 0, 0};
    if ((count != 2 && count != 4) || !detail::ReadFloats(k, v, static_cast<int>(count), cx, "curve key")) {
      // ReadFloats has already reported a bad number, so only a wrong length is reported here;
      // otherwise one key would give two errors.
      if (count != 2 && count != 4) cx.Error(k, "expected a curve key [time, value(, in, out)]");
      continue;
    }
    c.keys.push_back({v[0], v[1], v[2], v[3]});
    autoTangent.push_back(count == 2);
  }
  // Sorts indexes rather than keys, so that the flags in `autoTangent` can be put in the same
  // order as the keys they belong to.
  std::vector<size_t> order(c.keys.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return c.keys[a].time < c.keys[b].time; });
  Curve sorted;
  std::vector<bool> autoSorted;
  for (size_t i : order) {
    sorted.keys.push_back(c.keys[i]);
    autoSorted.push_back(autoTangent[i]);
  }
  // Keys without tangents get straight lines to their neighbours.
  auto slope = [&](size_t a, size_t b) {
    float dt = sorted.keys[b].time - sorted.keys[a].time;
    // Two keys at the same time have no slope between them; 0 avoids a division by zero.
    return dt > 0.f ? (sorted.keys[b].value - sorted.keys[a].value) / dt : 0.f;
  };
  // For keys [0, 0], [1, 2], [3, 2] the middle one gets an in tangent of 2 and an out tangent of
  // 0. The outer sides of the first and last key stay flat.
  for (size_t i = 0; i < sorted.keys.size(); ++i) {
    if (!autoSorted[i]) continue;
    sorted.keys[i].inTangent = i > 0 ? slope(i - 1, i) : 0.f;
    sorted.keys[i].outTangent = i + 1 < sorted.keys.size() ? slope(i, i + 1) : 0.f;
  }
  out = std::move(sorted);
  return true;
}

// Tangents are always written out, so ones worked out by Read become explicit values when the
// result is read again.
DataNode Codec<Curve>::Write(const Curve& c, WriteContext&) {
  DataNode list = DataNode::Array();
  for (auto& k : c.keys) {
    float v[4] = {k.time, k.value, k.inTangent, k.outTangent};
    list.Add(detail::WriteFloats(v, 4));
  }
  return list;
}

}  // namespace fs
