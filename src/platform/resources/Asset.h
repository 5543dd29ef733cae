#pragma once
// Asset: a typed record loaded from content (abilities, missions, controllers, configuration).
// Shared by reference: every field that names it points to the same object, and changes made at run
// time are seen by all. Owned by the resource store; reached through Ref<T> like any object.
#include <string>

#include "platform/scene/Object.h"

namespace fs {

struct TypeDesc;

class Asset : public Object {
 public:
  const std::string& name() const { return _name; }  // file name without folder and extension
  const std::string& path() const { return _path; }  // resource path ("Missions/KillWolves")
  const TypeDesc& type() const { return *_type; }

 private:
  friend class ResourceStore;
  std::string _name, _path;
  const TypeDesc* _type = nullptr;
};

}  // namespace fs
