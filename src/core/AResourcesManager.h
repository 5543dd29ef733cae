#pragma once
// AResourcesManager: the base of the resource catalogues. Wraps the resource store: load one
// resource by path, or every asset of a type under a folder as a name -> asset dictionary.
#include <map>
#include <string>

#include "core/OVBehaviour.h"
#include "platform/resources/ResourceStore.h"

namespace fs {

class AResourcesManager : public OVBehaviour {
 public:
  // The resource of type T at `path` (a template root component, a template, or an asset), or null.
  template <class T>
  static T* Load(const std::string& path) {
    ResourceStore* store = Store();
    return store ? store->Load<T>(path) : nullptr;
  }
  // Every asset of type T under `path`, by asset name (a later asset with the same name replaces an
  // earlier one); logs "[<path>] : <count> <type> load !".
  template <class T>
  static std::map<std::string, T*> LoadDictionary(const std::string& path) {
    std::map<std::string, T*> out;
    if (ResourceStore* store = Store())
      for (T* a : store->LoadAll<T>(path)) out[a->name()] = a;
    Log::Info("[" + path + "] : " + std::to_string(out.size()) + " " + Registry::Of<T>().name + " load !");
    return out;
  }
  // "[GameUtils - Ressource Loader] " + message, when the publisher configuration's activeLogs has
  // GUResourceLoad.
  static void DebugLog(const std::string& message);

 private:
  static ResourceStore* Store();
};

}  // namespace fs
