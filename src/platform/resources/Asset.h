#pragma once
// Asset: a typed record loaded from content (abilities, missions, controllers, configuration).
// Shared by reference: every field that names it points to the same object, and changes made at run
// time are seen by all. Owned by the resource store; reached through Ref<T> like any object.
#include <string>

#include "platform/scene/Object.h"

namespace fs {

struct TypeDesc;
class ReadContext;
class DataNode;

class Asset : public Object {
 public:
  const std::string& name() const { return _name; }  // file name without folder and extension
  const std::string& path() const { return _path; }  // resource path ("Missions/KillWolves")
  const TypeDesc& type() const { return *_type; }

 protected:
  // Called once its fields are read from `fields`; `errors` counts the problems they had. Work that
  // needs every field (decoding, validation) goes here; further problems go through `cx`.
  virtual void OnLoaded(ReadContext& /*cx*/, const DataNode& /*fields*/, int /*errors*/) {}

 private:
  friend class ResourceStore;
  std::string _name, _path;
  const TypeDesc* _type = nullptr;
};

}  // namespace fs
