#pragma once
// ResourceStore: the game's content, loaded by resource path from the content folder.
// - Templates ({"template": {...}}) are parsed once into dormant object trees; instantiating one
//   copies that tree (no JSON on the instantiate path).
// - Assets ({"<AssetType>": {...}}) are loaded once and shared by every reference.
// - Scenes ({"scene": [...]}) are copied into a world as a whole.
// A resource path is relative, without extension, made of segments of letters, digits, '_', '-',
// '.', space; a path that breaks the rule is refused with one warning and yields nothing.
// Problems in content are logged as "file:line: where: what" and kept for the content checker.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/resources/Asset.h"
#include "platform/resources/DataNode.h"
#include "platform/resources/Problems.h"
#include "platform/resources/RegistryTypes.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"

namespace fs {

class ResourceStore {
 public:
  // `root` is the content folder. The newest store is the current one until it goes.
  explicit ResourceStore(std::string root);
  ~ResourceStore();
  ResourceStore(const ResourceStore&) = delete;
  ResourceStore& operator=(const ResourceStore&) = delete;
  static ResourceStore* Current();
  const std::string& root() const { return _root; }

  // ---- loading by path
  // GameObject: a template's root; a component type: the component of that type on a template's
  // root; an asset type: the asset. Null (with a warning or a content error) when there is none.
  template <class T>
  T* Load(std::string_view path) {
    if constexpr (std::is_same_v<T, GameObject>) {
      return LoadTemplate(path);
    } else if constexpr (std::is_base_of_v<Component, T>) {
      GameObject* root = LoadTemplate(path);
      T* c = root ? root->GetComponent<T>() : nullptr;
      if (root && !c) Log::Warning("template '" + std::string(path) + "' has no " + TypeOf<T>().name + " on its root");
      return c;
    } else {
      static_assert(std::is_base_of_v<Asset, T>, "Load<T>: T is a GameObject, a component type or an asset type");
      return static_cast<T*>(LoadAsset(path, &Registry::Of<T>()));
    }
  }
  // Everything of type T under a folder (and its subfolders), in path order; other files are skipped.
  template <class T>
  std::vector<T*> LoadAll(std::string_view folder) {
    std::vector<T*> out;
    for (const std::string& path : ListPaths(folder)) {
      if constexpr (std::is_base_of_v<Asset, T>) {
        if (Asset* a = Peek(path).asset; a && a->type().IsA(Registry::Of<T>())) out.push_back(static_cast<T*>(a));
      } else if constexpr (std::is_same_v<T, GameObject>) {
        if (GameObject* g = Peek(path).root) out.push_back(g);
      } else {
        if (GameObject* g = Peek(path).root)
          if (T* c = g->GetComponent<T>()) out.push_back(c);
      }
    }
    return out;
  }
  GameObject* LoadTemplate(std::string_view path);
  // The asset at `path`; when `expected` is given, also checks its type (warning and null if wrong).
  Asset* LoadAsset(std::string_view path, const TypeDesc* expected = nullptr);
  // Plain text ("<path>.txt").
  std::optional<std::string> LoadText(std::string_view path);
  // Copies the scene at `path` into `world` (all creation steps after every object is built).
  std::vector<GameObject*> LoadScene(World& world, std::string_view path);

  // ---- paths
  // Why a path is refused, or empty when it is fine.
  static std::string PathProblem(std::string_view path);
  // Resource paths of the JSON files under a folder ("" for the whole store), sorted. Folders that
  // cannot be read, links that lead nowhere or out of the content folder are skipped; with
  // `skipped`, each one is described there ("'Maps/Old' cannot be read (Permission denied)").
  std::vector<std::string> ListPaths(std::string_view folder) const;
  std::vector<std::string> ListPaths(std::string_view folder, std::vector<std::string>* skipped) const;
  // Where a resource file ("Sprites/Coin.png") is on disk. Empty when there is none or the file
  // system refuses the name (too long...); `refused` when it is a link that leads outside the
  // content folder. Never throws.
  struct Located {
    std::string path;
    bool refused = false;
  };
  Located Locate(std::string_view file) const;
  // The bytes of a resource file; empty when it is missing, or (with a warning, and the reason in
  // `why`) when it is a folder, cannot be read or is refused.
  std::optional<std::string> ReadResource(std::string_view file, std::string* why = nullptr) const;
  // Objects one load (a file and the templates it instantiates, nested) may make; the largest map
  // makes a few thousand. An instance that would pass it is left out with a content error.
  static constexpr size_t kMaxObjectsPerLoad = 200'000;
  // Folders one listing visits at most (links could otherwise make it endless).
  static constexpr size_t kMaxFolders = 10000;

  // ---- checking
  // Loads every scene, template and asset, and runs the extra checks; returns every problem found.
  const Problems& CheckAll();
  const Problems& problems() const { return _problems; }
  Problems& problems() { return _problems; }
  // Checks later modules add (names the code looks up: sounds, effects, maps...).
  using Check = std::function<void(ResourceStore&, Problems&)>;
  static void AddCheck(std::string name, Check check);

  // ---- text (tests and tools)
  // Builds a template from JSON text under a made-up file name (not cached by path).
  GameObject* ParseTemplate(std::string_view json, const std::string& file = "<text>");
  // The template JSON of an object tree, with every declared field.
  static std::string DumpTemplate(const GameObject& root);
  // The object tree as data (declared fields of every component); paths are relative to `root`, or
  // start with a root object's name when `root` is null (a whole scene).
  static DataNode DumpObject(const GameObject& object, const GameObject* root);
  // Every object of a world, as a scene file ({"scene": [...]}).
  static std::string DumpScene(const World& world);

  World& library() { return _library; }

 private:
  struct Entry {
    GameObject* root = nullptr;        // template
    std::vector<GameObject*> objects;  // scene roots
    Asset* asset = nullptr;
    bool scene = false;
    bool building = false;
    bool failed = false;
    size_t size = 0;  // objects in the template's tree
  };
  friend Asset* LoadAssetFor(ReadContext&, const DataNode&, std::string_view, const TypeDesc&);
  friend GameObject* LoadTemplateFor(ReadContext&, const DataNode&, std::string_view);
  class Builder;

  bool CheckPath(std::string_view path) const;   // warns when refused
  bool FileExists(std::string_view file) const;  // a refused file exists (it is not reported as missing)
  Entry& Peek(const std::string& path);          // loads whatever the file holds
  void Build(Entry& e, const std::string& path, const DataNode& doc, const std::string& file);
  bool Allow(size_t objects);  // counts objects against the load's limit; false when over it

  std::string _root;
  mutable std::optional<std::string> _realRoot;  // the canonical root, found at the first read
  World _library{World::Dormant{}};
  std::unordered_map<std::string, Entry> _cache;
  std::vector<std::unique_ptr<Asset>> _assets;
  Problems _problems;
  std::vector<std::string> _chain;  // templates being built, outermost first
  size_t _loadObjects = 0;
  bool _overLimit = false;
  ResourceStore* _previous = nullptr;
};

}  // namespace fs
