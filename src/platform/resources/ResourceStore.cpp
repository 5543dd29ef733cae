/*
 * Turns JSON content files under one root folder into templates, scenes and assets, and writes
 * live objects back in the same format. Requests for JSON content check the path and go through
 * Peek, which returns the cached entry or reads, parses and builds the file. Build passes the
 * parsed document to a Builder, which makes objects and components first and reads their fields
 * afterwards; a nested instance or a reference leads back into Peek, so loads recurse. The cache,
 * the problem list, the chain of files being built and the object count belong to the store and
 * are shared by the whole recursion. Scenes are kept as originals and copied into a world on
 * request.
 */
#include "platform/resources/ResourceStore.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/resources/Registry.h"
#include "platform/runtime/Log.h"

namespace fs {
namespace {

// Top of a stack of stores linked through `_previous`: a new store becomes current, and its
// destructor puts the one before it back.
ResourceStore* s_current = nullptr;

// Allocated on first use and never freed, so a check can be registered from a static initialiser
// in another source file, whatever the order in which those run. The map keeps one check per name,
// and a later one replaces it.
std::map<std::string, ResourceStore::Check>& Checks() {
  static auto* c = new std::map<std::string, ResourceStore::Check>;
  return *c;
}

// Returns nullopt when the file cannot be read, but an empty string for an empty file: streaming
// no characters sets the fail bit on `s`, not on `in`, and only `in.bad()` is tested. The
// error_code overload keeps a refused name from throwing.
std::optional<std::string> ReadFile(const std::filesystem::path& p) {
  std::error_code ec;
  // A folder opens as a stream on some systems and reads as nothing: only regular files are content.
  if (!std::filesystem::is_regular_file(p, ec)) return std::nullopt;
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return s.str();
}

// Whether `path` lies inside `folder` (both canonical).
bool Inside(const std::filesystem::path& path, const std::filesystem::path& folder) {
  // Compares whole path components, not characters: "/data/content2" shares a string prefix with
  // "/data/content" but differs in its last component, so it is outside. The folder counts as
  // inside itself.
  auto [f, p] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
  return f == folder.end();
}

// Plain ASCII ranges, so the answer does not depend on the locale. Bytes of non-ASCII UTF-8
// characters and ':' are refused, which also rules out drive letters.
bool IsPathChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
         c == '.' || c == ' ';
}

// Objects in a tree, its root included.
size_t CountObjects(const GameObject& root) {
  // Starts at 1 for the object itself, so a root with two childless children gives 3.
  size_t n = 1;
  for (const Transform* child : root.transform().children()) n += CountObjects(child->gameObject());
  return n;
}

// Object by path from a root ("" is the root itself).
GameObject* FindFrom(GameObject& root, std::string_view path) {
  if (path.empty()) return &root;
  Transform* t = root.transform().Find(path);
  return t ? &t->gameObject() : nullptr;
}

}  // namespace

// ---- building templates, scenes and assets from data

class ResourceStore::Builder {
 public:
  // `entry`: the cache entry of the template being built; its root is set as soon as it exists.
  Builder(ResourceStore& store, const std::string& file, Entry* entry = nullptr) : _store(store), _entry(entry) {
    _cx.file = file;
    _cx.problems = &store._problems;
    _cx.store = &store;
  }

  // Pass 1 for every root, then the fields (references can then point anywhere in the tree).
  std::vector<GameObject*> BuildTree(const std::vector<const DataNode*>& nodes, bool scene) {
    // The first pass creates objects and components and only queues field data; nothing looks up
    // an object by path until the whole tree stands. Overrides come last, so they win over fields
    // of components added on the instance node and can also reach children added there.
    std::vector<GameObject*> roots;
    for (const DataNode* n : nodes)
      if (GameObject* g = Object(*n, nullptr, "")) {
        roots.push_back(g);
        if (_entry && !scene) _entry->root = g;
      }
    if (scene) {
      // Scene paths start with a root's name: "Hall/Door" picks the root "Hall" and then looks for
      // "Door" below it. Of roots with the same name the first in the file answers, and the search
      // does not go on to the next. `roots` is captured by copy because `_cx` keeps the function
      // after this call returns.
      _cx.findObject = [roots](std::string_view path) -> GameObject* {
        size_t slash = path.find('/');
        std::string_view first = path.substr(0, slash);
        for (GameObject* r : roots)
          if (r->name() == first) return slash == std::string_view::npos ? r : FindFrom(*r, path.substr(slash + 1));
        return nullptr;
      };
    } else if (!roots.empty()) {
      // Template paths start below the root and leave out its name: "Body/Hand" is a grandchild of
      // the root, and "" is the root itself.
      GameObject* root = roots[0];
      _cx.findObject = [root](std::string_view path) { return FindFrom(*root, path); };
    }
    for (auto& f : _fields) ReadFields(f.component, *f.node, f.where);
    for (auto& o : _overrides) ApplyOverrides(*o.instance, *o.node, o.where);
    return roots;
  }

  void ReadAsset(Asset& asset, const TypeDesc& type, const DataNode& fields) {
    if (!fields.isObject()) {
      _cx.Error(fields, "expected an object of " + type.name + " fields");
      return;
    }
    // Problems are located as "path:Type.field". The Scope in the loop cuts `where` back to
    // "path:Type" after each field, so the names do not pile up.
    _cx.where = asset.path() + ":" + type.name;
    for (auto& [key, value] : fields.members()) {
      ReadContext::Scope s(_cx, "." + key);
      const FieldDesc* f = type.FindField(key);
      if (!f)
        _cx.Error(value, "unknown field of " + type.name);
      else
        f->ops->Read(static_cast<Asset*>(&asset), value, _cx);
    }
  }

  ReadContext& cx() { return _cx; }

 private:
  // Work left for the second pass. `node` points into the parsed document, which must therefore
  // stay alive until BuildTree returns; `where` is saved because `_cx.where` has moved on by then.
  struct PendingFields {
    Component* component;
    const DataNode* node;
    std::string where;
  };
  struct PendingOverrides {
    GameObject* instance;
    const DataNode* node;
    std::string where;
  };

  static std::string Join(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
  }

  // Object keys shared by plain nodes, instance nodes and overrides.
  bool ObjectKey(GameObject& g, const std::string& key, const DataNode& v) {
    // Returns true when the key is known, even if its value is bad, so a caller reports an unknown
    // key only for names that are not object keys. A value that fails to read leaves the object's
    // present setting alone.
    if (key == "name") {
      std::string name;
      if (Codec<std::string>::Read(v, name, _cx)) g.SetName(name);
    } else if (key == "tag") {
      std::string tag;
      if (Codec<std::string>::Read(v, tag, _cx)) g.SetTag(tag);
    } else if (key == "layer") {
      int layer = 0;
      if (Codec<int>::Read(v, layer, _cx)) {
        if (layer < 0 || layer > 31)
          _cx.Error(v, "layer must be 0 to 31");
        else
          g.SetLayer(layer);
      }
    } else if (key == "active") {
      bool active = true;
      if (Codec<bool>::Read(v, active, _cx)) g.SetActive(active);
    } else if (key == "position") {
      Vector3 p;
      if (Codec<Vector3>::Read(v, p, _cx)) g.transform().SetLocalPosition(p);
    } else if (key == "rotation") {
      Quaternion q;
      if (Codec<Quaternion>::Read(v, q, _cx)) g.transform().SetLocalRotation(q);
    } else if (key == "scale") {
      Vector3 s;
      // A single number scales all three axes: 2 becomes (2, 2, 2).
      if (v.isNumber()) {
        float u = static_cast<float>(v.number());
        g.transform().SetLocalScale({u, u, u});
      } else if (Codec<Vector3>::Read(v, s, _cx)) {
        g.transform().SetLocalScale(s);
      }
    } else {
      return false;
    }
    return true;
  }

  GameObject* Object(const DataNode& n, Transform* parent, const std::string& parentPath) {
    // Returns null when the node cannot be made, and its whole subtree is then left out. The
    // siblings are still built, because the loops over nodes go on after a null.
    if (!n.isObject()) {
      _cx.where = parentPath;
      _cx.Error(n, "expected an object node, found " + detail::DescribeKind(n));
      return nullptr;
    }
    GameObject* g = nullptr;
    const DataNode* instance = n.Find("instance");
    if (instance) {
      _cx.where = parentPath;
      if (!instance->isString()) {
        _cx.Error(*instance, "\"instance\" takes a template path");
        return nullptr;
      }
      // Checked before LoadTemplate, since Peek would hand back the unfinished entry of a template
      // that is still being built. This stops direct and indirect nesting alike: A in B in A finds
      // A marked as building.
      auto it = _store._cache.find(instance->text());
      if (it != _store._cache.end() && it->second.building) {
        _cx.Error(*instance, "template '" + instance->text() + "' contains itself");
        return nullptr;
      }
      GameObject* nested = _store.LoadTemplate(instance->text());
      if (!nested) {
        _cx.Error(*instance, "no template at '" + instance->text() + "'");
        return nullptr;
      }
      // Nested instances multiply: a few small files could otherwise ask for billions of objects.
      size_t size = _store._cache[instance->text()].size;
      // A copy is charged in full, on top of the objects made when the nested file was first
      // parsed. A template of 3 objects instanced twice in one load costs 3 + 3 + 3 = 9, or 6 if
      // it was cached before.
      if (!_store.Allow(size)) {
        std::string chain;
        const auto& c = _store._chain;
        // With 10 names the loop prints 0, 1 and 2, then "...", jumps from 3 to 10 - 4 = 6 and
        // prints 6 to 9. Up to 8 names are printed in full.
        for (size_t i = 0; i < c.size(); ++i) {
          // A deep chain shows its ends: where the load started and where it blew up.
          if (c.size() > 8 && i == 3) {
            chain += "... > ";
            i = c.size() - 4;
          }
          chain += "'" + Log::Shorten(c[i]) + "' > ";
        }
        _cx.Error(*instance, "the load of " + chain + "'" + Log::Shorten(instance->text()) + "' would make more than " +
                                 std::to_string(kMaxObjectsPerLoad) + " objects; this instance is left out");
        return nullptr;
      }
      g = _store._library.Instantiate(*nested, parent);
    } else {
      // A plain node costs one object. `_overLimit` lives in the store, so the message appears
      // once per load even when several nested builders run into the limit.
      if (!_store.Allow(1)) {
        if (!_store._overLimit)
          _cx.Error(n,
                    "more than " + std::to_string(kMaxObjectsPerLoad) + " objects in one load; the rest is left out");
        _store._overLimit = true;
        return nullptr;
      }
      g = _store._library.CreateObject("GameObject", parent);
    }
    // The name is set ahead of the other keys, wherever it stands in the node, because `path` is
    // built from it and is used for every problem below this object.
    if (const DataNode* name = n.Find("name"); name && name->isString()) g->SetName(name->text());
    const std::string path = Join(parentPath, g->name());
    _cx.where = path;
    for (auto& [key, v] : n.members()) {
      // These keys are handled outside the loop. On an instance node, "components" and "children"
      // add to the copy of the template; they do not replace what it has.
      if (key == "instance" || key == "components" || key == "children") continue;
      if (key == "overrides") {
        // Only queued here: the paths inside may name children that are not created until the end
        // of this function.
        if (!instance)
          _cx.Error(v, "\"overrides\" belong to template instances");
        else if (!v.isObject())
          _cx.Error(v, "expected an object of path -> changes");
        else
          _overrides.push_back({g, &v, path});
        continue;
      }
      if (!ObjectKey(*g, key, v)) _cx.Error(v, "unknown object key '" + key + "'");
    }
    if (const DataNode* comps = n.Find("components")) {
      if (!comps->isArray()) {
        _cx.Error(*comps, "\"components\" takes a list of {\"Type\": {fields}}");
      } else {
        for (auto& c : comps->items()) AddComponent(*g, c, path);
      }
    }
    // Children get this object's path as their prefix, so a problem in a nested node reads
    // "Room/Door/Handle".
    if (const DataNode* kids = n.Find("children")) {
      if (!kids->isArray())
        _cx.Error(*kids, "\"children\" takes a list of objects");
      else
        for (auto& k : kids->items()) Object(k, &g->transform(), path);
    }
    return g;
  }

  void AddComponent(GameObject& g, const DataNode& c, const std::string& path) {
    _cx.where = path;
    // The single member's key is the type name and its value holds the fields. More than one
    // member would leave it open which type is meant, so the entry is refused.
    if (!c.isObject() || c.members().size() != 1) {
      _cx.Error(c, "a component is written {\"Type\": {fields}}");
      return;
    }
    const auto& [typeName, fields] = c.members()[0];
    const TypeDesc* type = Registry::Find(typeName);
    if (!type || type->kind != TypeKind::Component || !type->component) {
      _cx.Error(c, (type ? typeName + " is not a component type" : "unknown component type '" + typeName + "'"));
      return;
    }
    // Without a create function the type can serve as a base, or as a key in overrides, but cannot
    // be added by name.
    if (!type->component->create) {
      _cx.Error(c, typeName + " cannot be created (abstract)");
      return;
    }
    // A Transform is refused like a component that AddComponent will not add: the object has one
    // already, and its values are set by the "position", "rotation" and "scale" keys.
    Component* comp = type->component == &TypeOf<Transform>() ? nullptr : g.AddComponent(*type->component);
    if (!comp) {
      _cx.Error(c, "cannot add " + typeName + " here");
      return;
    }
    if (!fields.isObject()) {
      _cx.Error(fields, "expected an object of " + typeName + " fields");
      return;
    }
    // Fields wait until all objects exist. The component itself is added now, so references
    // between objects and overrides can find it in the second pass.
    _fields.push_back({comp, &fields, path + ":" + typeName});
  }

  void ReadFields(Component* comp, const DataNode& fields, const std::string& where) {
    const TypeDesc* type = Registry::ForComponent(comp->type());
    for (auto& [key, value] : fields.members()) {
      _cx.where = where + "." + key;
      // "enabled" belongs to components in general and is not a declared field. It is tested
      // first, so a declared field of that name could not be reached from content.
      if (key == "enabled") {
        bool e = true;
        if (Codec<bool>::Read(value, e, _cx)) comp->SetEnabled(e);
        continue;
      }
      const FieldDesc* f = type ? type->FindField(key) : nullptr;
      if (!f) {
        _cx.Error(value, "unknown field of " + comp->typeName());
        continue;
      }
      f->ops->Read(comp, value, _cx);
    }
  }

  void ApplyOverrides(GameObject& instance, const DataNode& overrides, const std::string& where) {
    for (auto& [path, changes] : overrides.members()) {
      // With an instance at "Room/Door", the override path "Handle" gives "Room/Door/Handle", and
      // "" stands for the instance itself.
      _cx.where = where + (path.empty() ? "" : "/" + path);
      GameObject* target = FindFrom(instance, path);
      if (!target) {
        _cx.Error(changes, "no object at '" + path + "' in the instance");
        continue;
      }
      if (!changes.isObject()) {
        _cx.Error(changes, "expected an object of changes");
        continue;
      }
      for (auto& [key, v] : changes.members()) {
        // Object keys take precedence; other keys are tried as component type names.
        if (ObjectKey(*target, key, v)) continue;
        const TypeDesc* type = Registry::Find(key);
        Component* comp = nullptr;
        // IsA lets a key name a declared base type: it then selects the first component on the
        // object that is of that type or derives from it. Further matches are left unchanged.
        if (type && type->kind == TypeKind::Component)
          for (auto& c : target->components())
            if (const TypeDesc* d = Registry::ForComponent(c->type()); d && d->IsA(*type)) {
              comp = c.get();
              break;
            }
        if (!comp) {
          _cx.Error(v, "'" + target->name() + "' has no component or key '" + key + "'");
          continue;
        }
        if (!v.isObject()) {
          _cx.Error(v, "expected an object of " + key + " fields");
          continue;
        }
        ReadFields(comp, v, _cx.where + ":" + key);
      }
    }
  }

  ResourceStore& _store;
  // Null for a tree built by ParseTemplate, which has no place in the cache.
  Entry* _entry;
  ReadContext _cx;
  std::vector<PendingFields> _fields;
  std::vector<PendingOverrides> _overrides;
};

// ---- store

ResourceStore::ResourceStore(std::string root) : _root(std::move(root)), _previous(s_current) { s_current = this; }

ResourceStore::~ResourceStore() {
  // Restores the previous store only if this one is still current. The stack relies on stores
  // being destroyed in the reverse order of their creation.
  if (s_current == this) s_current = _previous;
}

ResourceStore* ResourceStore::Current() { return s_current; }

// Returns the reason a path is refused, or an empty string when it keeps the rule. The rule is
// purely about text; whether the file exists or is a link is left to Locate.
std::string ResourceStore::PathProblem(std::string_view path) {
  if (path.empty()) return "it is empty";
  if (path.front() == '/') return "it is absolute";
  if (path.find('\\') != std::string_view::npos) return "it contains a backslash";
  size_t start = 0;
  while (true) {
    // Takes one segment per round. For "ui/menu" the first is "ui" with the slash at 2, then
    // `start` is 3 and the rest, "menu", ends the loop. "ui/" and "ui//menu" both yield an empty
    // segment and are refused.
    size_t slash = path.find('/', start);
    std::string_view seg = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (seg.empty()) return "it has an empty segment";
    if (seg == "." || seg == "..") return "it leaves its folder ('" + std::string(seg) + "')";
    for (char c : seg)
      if (!IsPathChar(c)) return "it contains the character '" + std::string(1, c) + "'";
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return {};
}

bool ResourceStore::CheckPath(std::string_view path) const {
  std::string why = PathProblem(path);
  if (why.empty()) return true;
  Log::Warning("resource path '" + Log::Shorten(path) + "' refused: " + why);
  return false;
}

bool ResourceStore::Allow(size_t objects) {
  // Compares with what is left instead of adding first, so a huge count cannot overflow the sum.
  // Objects are added only after passing this test, so `_loadObjects` stays within the limit and
  // the subtraction does not wrap. A refused request costs nothing.
  if (objects > kMaxObjectsPerLoad - _loadObjects) return false;
  _loadObjects += objects;
  return true;
}

ResourceStore::Located ResourceStore::Locate(std::string_view file) const {
  namespace sfs = std::filesystem;
  // Three outcomes: `path` set for something that exists inside the root, `refused` for something
  // that exists outside it, and neither for a missing name.
  Located out;
  std::error_code ec;
  // A name the file system refuses (too long, a folder that cannot be read) is a missing file.
  sfs::path p = sfs::path(_root) / std::string(file);
  // canonical resolves links and needs the target to exist, so a dangling link ends up as a
  // missing file.
  sfs::path real = sfs::canonical(p, ec);
  if (ec) return out;
  // The root is resolved once and kept. An empty string records that this failed, and from then on
  // what is found is refused.
  if (!_realRoot) {
    sfs::path root = sfs::canonical(_root, ec);
    _realRoot = ec ? std::string() : root.string();
  }
  // A link that leads out of the content folder is refused like a path with "..".
  if (_realRoot->empty() || !Inside(real, sfs::path(*_realRoot))) {
    out.refused = true;
    return out;
  }
  out.path = p.string();
  return out;
}

std::optional<std::string> ResourceStore::ReadResource(std::string_view file, std::string* why) const {
  // A missing file returns nullopt with `why` empty; a refused or unreadable one returns nullopt
  // with a reason. Peek depends on the difference: it records a problem only for the second case
  // and leaves a missing file to whoever asked for it.
  if (why) why->clear();
  Located where = Locate(file);
  std::string problem;
  std::optional<std::string> text;
  if (where.refused) {
    problem = "it leads outside the content folder";
  } else if (!where.path.empty()) {
    std::error_code ec;
    text = ReadFile(where.path);
    if (!text) problem = std::filesystem::is_directory(where.path, ec) ? "it is a folder" : "it cannot be read";
  }
  if (!problem.empty()) {
    Log::Warning("resource file '" + Log::Shorten(file) + "' refused: " + problem);
    if (why) *why = std::move(problem);
  }
  return text;
}

bool ResourceStore::FileExists(std::string_view file) const {
  Located where = Locate(file);
  // A refused file counts as existing. ReadResource has already warned about it, and this keeps
  // the load functions from adding "no template" or "no asset" for the same name.
  return where.refused || !where.path.empty();
}

std::vector<std::string> ResourceStore::ListPaths(std::string_view folder) const { return ListPaths(folder, nullptr); }

std::vector<std::string> ResourceStore::ListPaths(std::string_view folder, std::vector<std::string>* skipped) const {
  std::vector<std::string> out;
  // An empty folder means the whole content root, though PathProblem would refuse it. Results are
  // relative to the root even when a subfolder is listed: "ui" gives "ui/menu", not "menu".
  if (!folder.empty() && !CheckPath(folder)) return out;
  namespace sfs = std::filesystem;
  std::error_code ec;
  sfs::path base = sfs::path(_root) / std::string(folder);
  if (!sfs::is_directory(base, ec)) return out;
  // Folder by folder: one that cannot be read is reported and skipped, the others are still listed.
  // Links are followed only while they stay inside the content folder.
  std::vector<sfs::path> pending{base};
  size_t visited = 0;
  while (!pending.empty()) {
    sfs::path dir = std::move(pending.back());
    pending.pop_back();
    // A link to a parent folder that stays inside the content makes the same folders turn up again
    // under longer paths; the cap ends such a walk.
    if (++visited > kMaxFolders) {
      if (skipped) skipped->push_back("more than " + std::to_string(kMaxFolders) + " folders: the rest is not listed");
      break;
    }
    std::vector<sfs::path> subfolders;
    sfs::directory_iterator it(dir, ec), end;
    // `ec` doubles as the loop's stop condition, so errors from looking at one entry are cleared
    // before the next. After the loop it is set only if the folder could not be opened or read on.
    for (; !ec && it != end; it.increment(ec)) {
      const sfs::path& p = it->path();
      std::string rel = p.lexically_relative(_root).generic_string();
      if (ec) break;
      Located where = Locate(rel);
      if (where.path.empty()) {
        // Gone since the listing began, a link that leads nowhere (or in a loop) or out of the folder.
        if (skipped && (where.refused || sfs::is_symlink(p, ec)))
          skipped->push_back("'" + rel + "' " +
                             (where.refused ? "leads outside the content folder" : "is a link that leads nowhere"));
        ec.clear();
        continue;
      }
      if (sfs::is_directory(p, ec)) {
        subfolders.push_back(p);
      } else if (p.extension() == ".json" && sfs::is_regular_file(p, ec)) {
        // Drops only the last extension, which Peek appends again: "ui/menu.json" becomes
        // "ui/menu" and "a.b.json" becomes "a.b". Names that break the path rule are left out, as
        // they could not be requested.
        std::string path = sfs::path(rel).replace_extension().generic_string();
        if (PathProblem(path).empty()) out.push_back(std::move(path));
      }
      ec.clear();
    }
    if (ec && skipped) {
      std::string why = ec.message();
      std::string rel = dir.lexically_relative(_root).generic_string();
      skipped->push_back((rel.empty() || rel == "." ? std::string("the content folder") : "'" + rel + "'") +
                         " cannot be read (" + why + ")");
    }
    ec.clear();
    // Sorted in descending order because `pending` is a stack: of "a" and "b", "b" is pushed first
    // and "a" is visited first. When the cap cuts the walk short, the folders reached do not
    // depend on the file system's order.
    std::sort(subfolders.begin(), subfolders.end(), std::greater<>());
    for (auto& sub : subfolders) pending.push_back(std::move(sub));
  }
  // Directory order is unspecified; sorting makes CheckAll load files in the same order on each
  // run.
  std::sort(out.begin(), out.end());
  return out;
}

// The path must already have passed the path rule. The entry is inserted before the file is read,
// so a nested load of the same path meets it instead of starting over, and a failed file stays
// cached as failed: its problems are not recorded again on later requests.
ResourceStore::Entry& ResourceStore::Peek(const std::string& path) {
  auto it = _cache.find(path);
  if (it != _cache.end()) return it->second;
  Entry& e = _cache[path];
  std::string file = path + ".json";
  std::string why;
  auto text = ReadResource(file, &why);
  if (!text) {
    if (!why.empty()) _problems.Add({file, 0, "", "the file is refused: " + why});
    e.failed = true;
    return e;
  }
  ParseResult r = ParseJson(*text);
  if (!r.ok) {
    _problems.Add({file, r.line, "", r.error + " (column " + std::to_string(r.column) + ")"});
    e.failed = true;
    return e;
  }
  Build(e, path, r.root, file);
  return _cache[path];  // the entry may have moved while nested loads filled the cache
}

void ResourceStore::Build(Entry& entry, const std::string& path, const DataNode& doc, const std::string& file) {
  if (!doc.isObject() || doc.members().size() != 1) {
    _problems.Add(
        {file, doc.line(), "",
         "a content file holds one of {\"template\": {...}}, {\"scene\": [...]} or {\"<AssetType>\": {...}}"});
    entry.failed = true;
    return;
  }
  const auto& [kind, body] = doc.members()[0];
  Builder b(*this, file, &entry);
  entry.building = true;
  // The objects one load makes are counted from the outermost file down through its templates.
  if (_chain.empty()) {
    _loadObjects = 0;
    _overLimit = false;
  }
  _chain.push_back(path);
  // Pops the chain on every way out, including the early return for an unknown asset type. A name
  // left behind would keep the next load from resetting the count.
  struct Pop {
    std::vector<std::string>& chain;
    ~Pop() { chain.pop_back(); }
  } pop{_chain};
  if (kind == "template") {
    // The root exists before its fields are read, so a template may refer to itself.
    std::vector<const DataNode*> nodes{&body};
    auto roots = b.BuildTree(nodes, false);
    Entry& e = _cache[path];
    e.building = false;
    if (roots.empty()) e.failed = true;
    // Counted after the overrides and fields are done. Object charges this size for each instance
    // of the template.
    if (!roots.empty()) e.size = CountObjects(*roots[0]);
  } else if (kind == "scene") {
    std::vector<const DataNode*> nodes;
    if (!body.isArray())
      b.cx().Error(body, "\"scene\" takes a list of objects");
    else
      for (auto& n : body.items()) nodes.push_back(&n);
    auto roots = b.BuildTree(nodes, true);
    Entry& e = _cache[path];
    e.building = false;
    e.scene = true;
    // The originals stay in the cache; LoadScene copies them into a world.
    e.objects = std::move(roots);
  } else {
    const TypeDesc* type = Registry::Find(kind);
    if (!type || type->kind != TypeKind::Asset || !type->createAsset) {
      b.cx().Error(doc, type ? kind + " is not an asset type" : "unknown asset type '" + kind + "'");
      Entry& e = _cache[path];
      e.building = false;
      e.failed = true;
      return;
    }
    std::unique_ptr<Asset> a = type->createAsset();
    // The name is the last segment: for "ui/icons/sword" the last slash is at 8 and the name
    // starts at 9, "sword". A path without a slash is taken whole.
    a->_name = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
    a->_path = path;
    a->_type = type;
    Asset* raw = a.get();
    _assets.push_back(std::move(a));
    _cache[path].asset = raw;  // before its fields: assets may refer to each other
    // The difference tells OnLoaded how many errors reading the fields caused. Such errors do not
    // mark the entry as failed, so the asset is still handed out with the fields that could be
    // read.
    int before = b.cx().errors;
    b.ReadAsset(*raw, *type, body);
    raw->OnLoaded(b.cx(), body, b.cx().errors - before);
    _cache[path].building = false;
  }
}

GameObject* ResourceStore::LoadTemplate(std::string_view path) {
  if (!CheckPath(path)) return nullptr;
  Entry& e = Peek(std::string(path));
  // A file that exists but failed gets no warning here, since its errors were recorded when it was
  // read. Only a missing file or the wrong kind of content is logged.
  if (!e.root) {
    if (e.failed && !e.asset && !e.scene && !FileExists(std::string(path) + ".json"))
      Log::Warning("no template at '" + Log::Shorten(path) + "'");
    else if (e.asset || e.scene)
      Log::Warning("'" + std::string(path) + "' is not a template");
  }
  return e.root;
}

Asset* ResourceStore::LoadAsset(std::string_view path, const TypeDesc* expected) {
  if (!CheckPath(path)) return nullptr;
  Entry& e = Peek(std::string(path));
  if (!e.asset) {
    // An entry that has not failed but holds no asset is some other kind of content. A failed one
    // is logged only if its file is missing.
    if (!e.failed || e.root || e.scene)
      Log::Warning("'" + std::string(path) + "' is not an asset");
    else if (!FileExists(std::string(path) + ".json"))
      Log::Warning("no asset at '" + Log::Shorten(path) + "'");
    return nullptr;
  }
  // A null `expected` accepts any asset type; otherwise the type itself and types derived from it
  // pass.
  if (expected && !e.asset->type().IsA(*expected)) {
    Log::Warning("asset '" + std::string(path) + "' is a " + e.asset->type().name + ", not a " + expected->name);
    return nullptr;
  }
  return e.asset;
}

std::optional<std::string> ResourceStore::LoadText(std::string_view path) {
  if (!CheckPath(path)) return std::nullopt;
  // Text is not cached: each call reads the file again.
  auto text = ReadResource(std::string(path) + ".txt");
  if (!text) Log::Warning("no text at '" + Log::Shorten(path) + "'");
  return text;
}

std::vector<GameObject*> ResourceStore::LoadScene(World& world, std::string_view path) {
  if (!CheckPath(path)) return {};
  Entry& e = Peek(std::string(path));
  if (!e.scene) {
    Log::Warning("no scene at '" + Log::Shorten(path) + "'");
    return {};
  }
  // All roots go to the world in one call, because fields in a scene can point from one root's
  // tree into another's. Loading the scene again copies the same cached originals.
  std::vector<const GameObject*> originals(e.objects.begin(), e.objects.end());
  return world.InstantiateAll(originals);
}

GameObject* ResourceStore::ParseTemplate(std::string_view json, const std::string& file) {
  ParseResult r = ParseJson(json);
  if (!r.ok) {
    _problems.Add({file, r.line, "", r.error + " (column " + std::to_string(r.column) + ")"});
    return nullptr;
  }
  const DataNode* body = r.root.Find("template");
  if (!body || r.root.members().size() != 1) {
    _problems.Add({file, r.root.line(), "", "expected {\"template\": {...}}"});
    return nullptr;
  }
  // Built without a cache entry, so each call makes a new tree, and `file` serves only for
  // messages and the chain. Templates named inside still go through the cache.
  Builder b(*this, file);
  if (_chain.empty()) {
    _loadObjects = 0;
    _overLimit = false;
  }
  _chain.push_back(file);
  auto roots = b.BuildTree({body}, false);
  _chain.pop_back();
  return roots.empty() ? nullptr : roots[0];
}

// ---- hooks for the value readers

namespace {
// Whether a path a value names can be looked up: false (with one content error) when there is no
// store here or the path breaks the rule.
bool UsablePath(ReadContext& cx, const DataNode& at, std::string_view path, const char* what) {
  if (!cx.store) {
    cx.Error(at, std::string(what) + " cannot be loaded here");
    return false;
  }
  std::string why = ResourceStore::PathProblem(path);
  if (why.empty()) return true;
  cx.Error(at, "resource path '" + std::string(path) + "' refused: " + why);
  return false;
}
}  // namespace

Asset* LoadAssetFor(ReadContext& cx, const DataNode& at, std::string_view path, const TypeDesc& expected) {
  // Unlike LoadAsset, failures become content errors at the value that named the path. In a cycle
  // A -> B -> A, B receives A's pointer while A's fields are still being read, so a reader may
  // keep the pointer but not rely on the contents yet.
  if (!UsablePath(cx, at, path, "assets")) return nullptr;
  ResourceStore::Entry& e = cx.store->Peek(std::string(path));
  if (!e.asset) {
    cx.Error(at, e.root || e.scene
                     ? "'" + std::string(path) + "' is a " + (e.root ? "template" : "scene") + ", not an asset"
                     : "no asset at '" + std::string(path) + "'");
    return nullptr;
  }
  // An undeclared C++ type has an empty description with nothing to compare against, so any asset
  // is accepted for it.
  if (expected.declared && !e.asset->type().IsA(expected)) {
    cx.Error(at, "'" + std::string(path) + "' is a " + e.asset->type().name + ", not a " + expected.name);
    return nullptr;
  }
  return e.asset;
}

GameObject* LoadTemplateFor(ReadContext& cx, const DataNode& at, std::string_view path) {
  if (!UsablePath(cx, at, path, "templates")) return nullptr;
  ResourceStore::Entry& e = cx.store->Peek(std::string(path));
  // The root is set before fields are read, so a template whose field names its own path gets its
  // own root here.
  if (!e.root)
    cx.Error(at, e.asset || e.scene
                     ? "'" + std::string(path) + "' is " + (e.asset ? "an asset" : "a scene") + ", not a template"
                     : "no template at '" + std::string(path) + "'");
  return e.root;
}

// ---- checking

void ResourceStore::AddCheck(std::string name, Check check) { Checks()[std::move(name)] = std::move(check); }

const Problems& ResourceStore::CheckAll() {
  std::vector<std::string> skipped;
  // Loading comes first, so the checks run with every listed file already in the cache. Files
  // loaded earlier are not built again, and the result includes the problems they left.
  for (const std::string& path : ListPaths("", &skipped)) Peek(path);
  for (const std::string& s : skipped) _problems.Add({"content", 0, "", s});
  for (auto& [name, check] : Checks()) check(*this, _problems);
  return _problems;
}

// ---- dumping

DataNode ResourceStore::DumpObject(const GameObject& object, const GameObject* root) {
  WriteContext cx;
  // Writes the paths that `findObject` reads back. With a root, the walk stops before it: the root
  // gives "" and its grandchild "Body/Hand". Without one it runs to the top and includes that
  // name, "Hall/Door", as scenes expect.
  cx.pathOf = [root, &object](const GameObject& g) -> std::optional<std::string> {
    std::vector<const std::string*> names;
    const Transform* stop = root ? &root->transform() : nullptr;
    const Transform* t = &g.transform();
    for (; t && t != stop; t = t->parent()) names.push_back(&t->gameObject().name());
    // The walk passed the top without meeting `root`, so the object is not below it.
    if (root && !t) return std::nullopt;  // outside the tree
    // Matters when there is no root: an object of another world, such as a template's original,
    // also has a path up to its top, but that path would mean nothing in this scene.
    if (&g.world() != &object.world()) return std::nullopt;
    std::string p;
    for (auto it = names.rbegin(); it != names.rend(); ++it) p += (p.empty() ? "" : "/") + **it;
    return p;
  };
  // A std::function because the lambda calls itself for children. Template instances are written
  // out as plain nodes with all their content; no "instance" key is produced.
  std::function<DataNode(const GameObject&)> dump = [&](const GameObject& g) {
    DataNode n = DataNode::Object();
    n.Set("name", DataNode::String(g.name()));
    // Tag, layer and active state are written only when they differ from "Untagged", 0 and true.
    // The transform's values are always written.
    if (g.tag() != "Untagged") n.Set("tag", DataNode::String(g.tag()));
    if (g.layer() != 0) n.Set("layer", DataNode::Number(g.layer()));
    if (!g.activeSelf()) n.Set("active", DataNode::Bool(false));
    const Transform& t = g.transform();
    n.Set("position", Codec<Vector3>::Write(t.localPosition(), cx));
    n.Set("rotation", Codec<Quaternion>::Write(t.localRotation(), cx));
    n.Set("scale", Codec<Vector3>::Write(t.localScale(), cx));
    DataNode comps = DataNode::Array();
    for (auto& c : g.components()) {
      // The Transform is covered by the keys above, and AddComponent in the Builder would refuse
      // it as a component.
      if (c.get() == &t || c->destroyed()) continue;
      DataNode fields = DataNode::Object();
      if (!c->enabled()) fields.Set("enabled", DataNode::Bool(false));
      // A component of a type without a description is still listed, with "enabled" as its only
      // possible field.
      if (const TypeDesc* d = Registry::ForComponent(c->type()))
        for (const FieldDesc* f : d->AllFields())
          fields.Set(f->name, f->ops->Write(static_cast<const Component*>(c.get()), cx));
      DataNode one = DataNode::Object();
      one.Set(c->typeName(), std::move(fields));
      comps.Add(std::move(one));
    }
    if (comps.size() > 0) n.Set("components", std::move(comps));
    DataNode kids = DataNode::Array();
    for (Transform* k : t.children()) kids.Add(dump(k->gameObject()));
    if (kids.size() > 0) n.Set("children", std::move(kids));
    return n;
  };
  return dump(object);
}

std::string ResourceStore::DumpTemplate(const GameObject& root) {
  DataNode doc = DataNode::Object();
  // The object is its own root, so references are written relative to it, as the template reader
  // looks them up.
  doc.Set("template", DumpObject(root, &root));
  return doc.ToJson();
}

std::string ResourceStore::DumpScene(const World& world) {
  DataNode list = DataNode::Array();
  // A null root makes references start with the name of a root object, which is how the scene
  // reader resolves them.
  for (Transform* r : world.roots()) list.Add(DumpObject(r->gameObject(), nullptr));
  DataNode doc = DataNode::Object();
  doc.Set("scene", std::move(list));
  return doc.ToJson();
}

}  // namespace fs
