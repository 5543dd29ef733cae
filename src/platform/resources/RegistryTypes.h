#pragma once
// The type registry's descriptions: reading and writing contexts, type and field descriptions, the
// registry itself and template references. Registry.h adds the value codecs and the declaring macros.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <variant>
#include <vector>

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
  std::string file;  // resource file (for messages)
  Problems* problems = nullptr;
  ResourceStore* store = nullptr;
  // Objects of the tree being loaded, by path ("Body/Hand"); null when there is none.
  std::function<GameObject*(std::string_view path)> findObject;
  std::string where;  // "Portal/Portal.points[2]": object and field being read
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
  const std::type_info* cpp = nullptr;  // the declared C++ type

  bool IsA(const TypeDesc& other) const;
  const FieldDesc* FindField(std::string_view name) const;          // own or inherited
  const OperationDesc* FindOperation(std::string_view name) const;  // own or inherited
  // Own and inherited fields, base fields first.
  std::vector<const FieldDesc*> AllFields() const;
};

class Registry {
 public:
  // Registration (through the macros below).
  static void Add(const std::string& name, const std::type_info& cpp, TypeKind kind, void (*describe)(TypeDesc&),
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

// How one kind of designer value reads, writes and copies: specialised in RegistryCodecs.h, and by a
// type's own header for its values (WiredEvent).
template <class M, class = void>
struct Codec;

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

}  // namespace fs
