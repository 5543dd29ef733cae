#include "platform/render/MeshLibrary.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <unordered_map>

#include "platform/render/MeshRenderer.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/runtime/Log.h"

namespace fs {

namespace {

constexpr size_t kMaxFileBytes = 32u << 20;
constexpr size_t kMaxTriangles = 1u << 20;
constexpr size_t kMaxVertices = 1u << 20;
constexpr size_t kMaxPolygonCorners = 256;

std::string_view NextToken(std::string_view& line) {
  size_t start = line.find_first_not_of(" \t\r");
  if (start == std::string_view::npos) {
    line = {};
    return {};
  }
  size_t end = line.find_first_of(" \t\r", start);
  std::string_view token = line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
  line = end == std::string_view::npos ? std::string_view{} : line.substr(end);
  return token;
}

bool ParseFloat(std::string_view s, float& out) {
  // from_chars does not take a leading '+'.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && ptr == s.data() + s.size() && std::isfinite(out);
}

// The position index of a face corner ("7", "7/2", "7//3", "7/2/3"; negative counts from the end).
bool ParseCorner(std::string_view s, size_t count, size_t& out) {
  std::string_view first = s.substr(0, s.find('/'));
  long long i = 0;
  auto [ptr, ec] = std::from_chars(first.data(), first.data() + first.size(), i);
  if (ec != std::errc() || ptr != first.data() + first.size() || i == 0) return false;
  long long resolved = i > 0 ? i - 1 : static_cast<long long>(count) + i;
  if (resolved < 0 || resolved >= static_cast<long long>(count)) return false;
  out = size_t(resolved);
  return true;
}

struct Entry {
  std::unique_ptr<MeshData> mesh;  // null: it does not load
  std::string why;
  bool reported = false;  // its problem has been logged (once, by the first draw that wanted it)
};
struct Cache {
  std::mutex mutex;
  std::unordered_map<std::string, Entry> entries;
};

// The cached entry of `path`, loaded on first use; `report` logs its problem once.
const Entry& Load(std::string_view path, bool report);

}  // namespace

bool MeshLibrary::ParseObj(std::string_view text, MeshData& out, std::string& error) {
  out = {};
  std::vector<Vector3> positions;
  std::vector<size_t> corners;
  size_t lineNo = 0;
  while (!text.empty()) {
    ++lineNo;
    size_t eol = text.find('\n');
    std::string_view line = text.substr(0, eol);
    text = eol == std::string_view::npos ? std::string_view{} : text.substr(eol + 1);
    if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    std::string_view key = NextToken(line);
    auto fail = [&](const std::string& what) {
      error = "line " + std::to_string(lineNo) + ": " + what;
      return false;
    };
    if (key == "v") {
      Vector3 p;
      for (int a = 0; a < 3; ++a)
        if (!ParseFloat(NextToken(line), p[a])) return fail("a vertex needs three finite numbers");
      if (positions.size() >= kMaxVertices) return fail("more than a million vertices");
      positions.push_back({-p.x, p.y, p.z});
    } else if (key == "f") {
      corners.clear();
      for (std::string_view c = NextToken(line); !c.empty(); c = NextToken(line)) {
        size_t index = 0;
        if (!ParseCorner(c, positions.size(), index))
          return fail("face corner '" + std::string(c) + "' names no vertex (" + std::to_string(positions.size()) +
                      " so far)");
        if (corners.size() >= kMaxPolygonCorners) return fail("a face has more than 256 corners");
        corners.push_back(index);
      }
      if (corners.size() < 3) return fail("a face needs at least three corners");
      for (size_t k = 1; k + 1 < corners.size(); ++k) {
        if (out.indices.size() / 3 >= kMaxTriangles) return fail("more than a million triangles");
        // Mirroring x turns the winding: keep the faces' fronts by taking the corners the other way.
        out.indices.insert(out.indices.end(), {uint32_t(corners[0]), uint32_t(corners[k + 1]), uint32_t(corners[k])});
      }
    }
    // Other records (normals, texture coordinates, groups, materials, smoothing) do not change the shape.
  }
  if (out.indices.empty()) {
    error = "it has no faces";
    return false;
  }
  // Each vertex's normal: the area-weighted mean of its faces' (the renderer shades each face flat).
  out.vertices.resize(positions.size());
  for (size_t i = 0; i < positions.size(); ++i) out.vertices[i] = {positions[i], Vector3{0.f}};
  for (size_t t = 0; t + 2 < out.indices.size(); t += 3) {
    const Vector3 &a = positions[out.indices[t]], &b = positions[out.indices[t + 1]], &c = positions[out.indices[t + 2]];
    Vector3 n = Math::Cross(b - a, c - a);
    for (int k = 0; k < 3; ++k) out.vertices[out.indices[t + size_t(k)]].normal += n;
  }
  for (auto& v : out.vertices) {
    float len = Math::Magnitude(v.normal);
    v.normal = len > 1e-20f && std::isfinite(len) ? v.normal / len : Vector3{0.f, 1.f, 0.f};
  }
  out.boundsMin = out.boundsMax = out.vertices[0].position;
  for (const auto& v : out.vertices) {
    out.boundsMin = glm::min(out.boundsMin, v.position);
    out.boundsMax = glm::max(out.boundsMax, v.position);
  }
  return true;
}

namespace {

const Entry& Load(std::string_view path, bool report) {
  static Cache cache;
  ResourceStore* store = ResourceStore::Current();
  std::string key = (store ? store->root() : std::string()) + "|" + std::string(path);
  std::lock_guard lock(cache.mutex);
  auto [it, fresh] = cache.entries.try_emplace(std::move(key));
  Entry& e = it->second;
  if (!fresh) {
    if (report && !e.why.empty() && !e.reported) {
      e.reported = true;
      Log::Error("mesh '" + std::string(path) + "' is not drawn: " + e.why);
    }
    return e;
  }
  e.mesh = std::make_unique<MeshData>();
  std::string file = std::string(path) + ".obj", why = ResourceStore::PathProblem(path);
  if (why.empty() && !store) why = "there is no content folder";
  if (why.empty()) {
    std::filesystem::path full = std::filesystem::path(store->root()) / file;
    std::error_code ec;
    auto size = std::filesystem::file_size(full, ec);
    std::ifstream in(full, std::ios::binary);
    if (ec || !in) {
      why = "there is no such file";
    } else if (size > kMaxFileBytes) {
      why = "the file is larger than 32 MB";
    } else {
      std::ostringstream s;
      s << in.rdbuf();
      std::string text = std::move(s).str();
      if (!MeshLibrary::ParseObj(text, *e.mesh, why)) why = file + ": " + why;
      else why.clear();
    }
  }
  if (!why.empty()) {
    if (report) Log::Error("mesh '" + std::string(path) + "' is not drawn: " + why);
    e.reported = report;
    e.mesh.reset();
    e.why = std::move(why);
  }
  return e;
}

// The content checker: every mesh renderer of every template whose mesh file does not load.
[[maybe_unused]] const bool kCheckRegistered = [] {
  ResourceStore::AddCheck("mesh files", [](ResourceStore& store, Problems& problems) {
    for (GameObject* root : store.LoadAll<GameObject>("")) {
      root->transform().ForEachInHierarchy([&](Transform& t) {
        for (MeshRenderer* r : t.gameObject().GetComponents<MeshRenderer>()) {
          if (r->meshFile.empty()) continue;
          std::string why = MeshLibrary::Problem(r->meshFile);
          if (why.empty()) continue;
          std::string where;
          for (const Transform* p = &t; p; p = p->parent()) where = p->gameObject().name() + (where.empty() ? "" : "/") + where;
          problems.Add({"", 0, where + ".MeshRenderer.meshFile", "mesh '" + r->meshFile + "' does not load: " + why});
        }
      });
    }
  });
  return true;
}();

}  // namespace

const MeshData* MeshLibrary::Get(std::string_view path) {
  if (path.empty()) return nullptr;
  return Load(path, true).mesh.get();
}

std::string MeshLibrary::Problem(std::string_view path) {
  if (path.empty()) return {};
  return Load(path, false).why;
}

}  // namespace fs
