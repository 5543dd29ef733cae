/*
 * Turns mesh files from the content folder into triangle data and remembers each result, good or
 * bad. Get and Problem both go through Load, which finds and reads the file and hands its bytes to
 * ParseObj or ParseGltf; both parsers collect mirrored positions and triangle indices, then end in
 * Finish for normals and bounds. Problems travel as text: a parser fills `error` and returns
 * false, Load puts the file name in front and stores it, and only a call from Get logs it. One
 * mutex guards the cache. A static initialiser also registers a content check built on Problem.
 */
#include "platform/render/MeshLibrary.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <sstream>
#include <unordered_map>

#include "platform/render/MeshRenderer.h"
#include "platform/resources/DataNode.h"
#include "platform/resources/ResourceStore.h"
#include "platform/runtime/CharConv.h"
#include "platform/runtime/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace fs {

namespace {

constexpr size_t kMaxFileBytes = 32u << 20;
// 1 << 20 is 1,048,576, which the error messages call a million. The messages spell the limits out
// in words, so a changed limit needs its messages changed too.
constexpr size_t kMaxTriangles = 1u << 20;
// This bound also guarantees that a vertex index fits the uint32_t index list.
constexpr size_t kMaxVertices = 1u << 20;
constexpr size_t kMaxPolygonCorners = 256;

// Cuts the next word off the front of `line` and returns it; an empty result means the line is
// used up. Counting '\r' as a blank lets files with Windows line ends parse the same. The token
// points into the caller's text and owns nothing.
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
  // The whole token must be used, so "1.5x" is refused. from_chars accepts "inf" and "nan", hence
  // the separate finite test.
  return ec == std::errc() && ptr == s.data() + s.size() && std::isfinite(out);
}

// The position index of a face corner ("7", "7/2", "7//3", "7/2/3"; negative counts from the end).
bool ParseCorner(std::string_view s, size_t count, size_t& out) {
  // Only the part before the first '/' is looked at; without a slash, find gives npos and the
  // whole token is taken.
  std::string_view first = s.substr(0, s.find('/'));
  long long i = 0;
  auto [ptr, ec] = std::from_chars(first.data(), first.data() + first.size(), i);
  if (ec != std::errc() || ptr != first.data() + first.size() || i == 0) return false;
  // File indices start at 1, ours at 0. With 8 vertices so far, "7" gives 6 and "-1" gives 8 - 1 =
  // 7. Index 0 was refused above, and "9" or "-9" fails the range test below.
  long long resolved = i > 0 ? i - 1 : static_cast<long long>(count) + i;
  if (resolved < 0 || resolved >= static_cast<long long>(count)) return false;
  out = size_t(resolved);
  return true;
}

// The file's bytes (at most 32 MB); "" when read, "missing", or the reason it was not read.
std::string ReadLimited(const std::filesystem::path& path, std::string& out) {
  std::error_code ec;
  // The error_code overloads keep file system trouble from throwing. The word "missing" is a
  // signal as well as a message: Load compares against it to try the next extension, so the two
  // must stay the same. A directory counts as missing too.
  if (!std::filesystem::is_regular_file(path, ec)) return "missing";
  auto size = std::filesystem::file_size(path, ec);
  if (ec) return "the file cannot be read";
  // Tested before anything is read, so an oversized file costs no memory.
  if (size > kMaxFileBytes) return "the file is larger than 32 MB";
  std::ifstream in(path, std::ios::binary);
  if (!in) return "the file cannot be read";
  std::ostringstream s;
  s << in.rdbuf();
  out = std::move(s).str();
  return "";
}

// One remembered result. After loading, either `mesh` is set and `why` is empty, or `mesh` is null
// and `why` holds the reason.
struct Entry {
  std::unique_ptr<MeshData> mesh;  // null: it does not load
  std::string why;
  bool reported = false;  // its problem has been logged (once, by the first draw that wanted it)
};
// Entries are never erased, and an unordered_map does not move its elements when it grows.
// References and mesh pointers handed out by Load therefore stay valid after the lock is released.
struct Cache {
  std::mutex mutex;
  std::unordered_map<std::string, Entry> entries;
};

// The cached entry of `path`, loaded on first use; `report` logs its problem once.
const Entry& Load(std::string_view path, bool report);

// Vertices with the area-weighted mean of their faces' normals, and the bounds; false without faces.
bool Finish(const std::vector<Vector3>& positions, MeshData& out, std::string& error) {
  if (out.indices.empty()) {
    error = "it has no faces";
    return false;
  }
  // Each vertex's normal: the area-weighted mean of its faces' (the renderer shades each face flat).
  out.vertices.resize(positions.size());
  // Normals start at zero because the loop below adds to them.
  for (size_t i = 0; i < positions.size(); ++i) out.vertices[i] = {positions[i], Vector3{0.f}};
  for (size_t t = 0; t + 2 < out.indices.size(); t += 3) {
    const Vector3 &a = positions[out.indices[t]], &b = positions[out.indices[t + 1]],
                  &c = positions[out.indices[t + 2]];
    // The cross product is twice as long as the triangle's area, so adding it without normalising
    // gives the weighting: a face of area 2 counts twice as much as one of area 1.
    Vector3 n = Math::Cross(b - a, c - a);
    for (int k = 0; k < 3; ++k) out.vertices[out.indices[t + size_t(k)]].normal += n;
  }
  for (auto& v : out.vertices) {
    float len = Math::Magnitude(v.normal);
    // A vertex that no face uses, or whose faces have no area or cancel out, has no direction to
    // normalise. It gets straight up instead of a division by zero; a length that overflowed is
    // treated the same.
    v.normal = len > 1e-20f && std::isfinite(len) ? v.normal / len : Vector3{0.f, 1.f, 0.f};
  }
  // Vertex 0 exists here, since there is at least one face and its indices are valid. Vertices
  // that no face uses widen the bounds as well.
  out.boundsMin = out.boundsMax = out.vertices[0].position;
  for (const auto& v : out.vertices) {
    out.boundsMin = glm::min(out.boundsMin, v.position);
    out.boundsMax = glm::max(out.boundsMax, v.position);
  }
  return true;
}

// ---- glTF

bool Int(const DataNode* n, int64_t& out, int64_t limit = int64_t(1) << 40) {
  if (!n || !n->isNumber()) return false;
  double v = n->number();
  if (!(v >= 0.0 && v <= double(limit)) || v != std::floor(v)) return false;
  out = int64_t(v);
  return true;
}

// Puts the value together byte by byte, so neither alignment nor the machine's byte order matters.
// The caller must make sure that four bytes exist at `at`.
uint32_t Le32(std::string_view b, size_t at) {
  return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
         uint32_t(uint8_t(b[at + 3])) << 24;
}

bool Base64(std::string_view in, std::string& out) {
  out.clear();
  uint32_t acc = 0;
  int bits = 0;
  for (char ch : in) {
    int v = ch >= 'A' && ch <= 'Z'   ? ch - 'A'
            : ch >= 'a' && ch <= 'z' ? ch - 'a' + 26
            : ch >= '0' && ch <= '9' ? ch - '0' + 52
            : ch == '+'              ? 62
            : ch == '/'              ? 63
                                     : -1;
    if (ch == '=') break;
    if (v < 0) return false;
    // Each character adds 6 bits and a byte leaves as soon as 8 are waiting. "TW" gives 19 then
    // 22: 19 * 64 + 22 = 1238, 12 bits, and 1238 >> 4 = 77 is 'M', with 4 bits left for the next
    // byte. Old bits shifted out at the top of `acc` have already been written.
    acc = (acc << 6) | uint32_t(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(char((acc >> bits) & 0xff));
    }
  }
  return true;
}

// One accessor's bytes: `count` elements of `size` bytes, `stride` apart, all inside their buffer.
struct View {
  const std::string* buffer = nullptr;
  size_t offset = 0, stride = 0, count = 0;
  int64_t componentType = 0;
};

// Follows accessor to buffer view to buffer, checking each link, and fills `out` only with a range
// that lies inside the buffer. `index` must not be negative, which holds for values read by Int.
// The component type is passed on unchecked for the caller to judge. The returns use the comma
// operator: they set `error`, then yield false.
bool ReadAccessor(const DataNode& root, const std::vector<std::string>& buffers, int64_t index, const char* type,
                  size_t elementSize, View& out, std::string& error) {
  const DataNode* accessors = root.Find("accessors");
  const DataNode* views = root.Find("bufferViews");
  if (!accessors || !accessors->isArray() || index >= int64_t(accessors->size()))
    return error = "accessor " + std::to_string(index) + " is missing", false;
  const DataNode& a = accessors->items()[size_t(index)];
  const std::string where = "accessor " + std::to_string(index) + ": ";
  const DataNode* t = a.Find("type");
  int64_t viewIndex = 0, offset = 0, count = 0;
  if (!t || !t->isString() || t->text() != type) return error = where + "its type is not " + type, false;
  if (a.Find("sparse")) return error = where + "sparse accessors are not read", false;
  if (!Int(a.Find("componentType"), out.componentType)) return error = where + "no component type", false;
  // The cap of 2^22 = 4,194,304 leaves room for the 3,145,728 indices of the largest mesh allowed.
  if (!Int(a.Find("count"), count, int64_t(1) << 22) || count == 0) return error = where + "a bad count", false;
  if (!Int(a.Find("bufferView"), viewIndex) || !views || !views->isArray() || viewIndex >= int64_t(views->size()))
    return error = where + "no buffer view", false;
  if (a.Find("byteOffset") && !Int(a.Find("byteOffset"), offset)) return error = where + "a bad byte offset", false;
  const DataNode& v = views->items()[size_t(viewIndex)];
  int64_t buffer = 0, viewOffset = 0, length = 0, stride = 0;
  if (!Int(v.Find("buffer"), buffer) || buffer >= int64_t(buffers.size()))
    return error = where + "its buffer view names no buffer", false;
  if (!Int(v.Find("byteLength"), length) || (v.Find("byteOffset") && !Int(v.Find("byteOffset"), viewOffset)) ||
      (v.Find("byteStride") && !Int(v.Find("byteStride"), stride, 252)))
    return error = where + "its buffer view has a bad offset, length or stride", false;
  // A missing or zero stride means that the elements are packed without gaps.
  if (stride == 0) stride = int64_t(elementSize);
  if (stride < int64_t(elementSize)) return error = where + "its elements overlap", false;
  const std::string& bytes = buffers[size_t(buffer)];
  // The last element needs only its own size, not a full stride: 3 positions of 12 bytes at stride
  // 16 take 16 * 2 + 12 = 44 bytes. The view must fit the buffer and the elements must fit the
  // view.
  if (viewOffset + length > int64_t(bytes.size()) || offset + stride * (count - 1) + int64_t(elementSize) > length)
    return error = where + "it reaches past the end of its buffer", false;
  out.buffer = &bytes;
  out.offset = size_t(viewOffset + offset);
  out.stride = size_t(stride);
  out.count = size_t(count);
  return true;
}

}  // namespace

// Reads the text line by line in one pass. A face can name only vertices that stand above it,
// because corners are resolved against the positions read so far. On failure `out` may be partly
// filled, and Load throws it away.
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
    // Cuts the comment before the key is read, so a '#' after data on the same line works too.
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
      // Only the first three numbers are read; whatever follows them on the line is ignored.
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
      // Splits the polygon into a fan around its first corner, n corners giving n - 2 triangles. A
      // face "1 2 3 4" becomes 0,2,1 and 0,3,2.
      for (size_t k = 1; k + 1 < corners.size(); ++k) {
        if (out.indices.size() / 3 >= kMaxTriangles) return fail("more than a million triangles");
        // Mirroring x turns the winding: keep the faces' fronts by taking the corners the other way.
        out.indices.insert(out.indices.end(), {uint32_t(corners[0]), uint32_t(corners[k + 1]), uint32_t(corners[k])});
      }
    }
    // Other records (normals, texture coordinates, groups, materials, smoothing) do not change the shape.
  }
  return Finish(positions, out, error);
}

// Gathers all buffers first, then merges every primitive of the first mesh into one vertex and
// index list. Node transforms are not applied, so positions stay as the accessors give them.
bool MeshLibrary::ParseGltf(std::string_view file, const BufferLoader& loadBuffer, MeshData& out, std::string& error) {
  out = {};
  std::string_view json = file, bin;
  bool glb = file.size() >= 4 && file.substr(0, 4) == "glTF";
  if (glb) {
    // The binary container: a header, the JSON chunk, then an optional binary chunk.
    if (file.size() < 20 || Le32(file, 8) > file.size() || Le32(file, 8) < 20)
      return error = "the binary header is cut short", false;
    // The order of the tests matters: the file has at least 20 bytes before any field is read, and
    // the total is at least 20 before 20 is subtracted, so the unsigned difference cannot wrap.
    size_t total = Le32(file, 8), jsonLength = Le32(file, 12);
    if (Le32(file, 16) != 0x4E4F534Au || jsonLength > total - 20) return error = "the JSON chunk is missing", false;
    json = file.substr(20, jsonLength);
    size_t next = 20 + jsonLength;
    // With a total of 120 and 60 bytes of JSON, the second chunk's header starts at 80 and its
    // data at 88, with at most 32 bytes. If that chunk is absent, of another type or too long,
    // `bin` stays empty and accessors into it fail their range test.
    if (next + 8 <= total) {
      size_t binLength = Le32(file, next);
      if (Le32(file, next + 4) == 0x004E4942u && binLength <= total - next - 8) bin = file.substr(next + 8, binLength);
    }
  }
  ParseResult parsed = ParseJson(json);
  if (!parsed.ok) return error = "line " + std::to_string(parsed.line) + ": " + parsed.error, false;
  const DataNode& root = parsed.root;
  std::vector<std::string> buffers;
  if (const DataNode* list = root.Find("buffers"); list && list->isArray()) {
    for (size_t i = 0; i < list->size(); ++i) {
      const DataNode* uri = list->items()[i].Find("uri");
      std::string data;
      if (!uri) {
        // Only the first buffer of a binary container may lack a uri; it then stands for the
        // binary chunk.
        if (!glb || i != 0) return error = "buffer " + std::to_string(i) + " has no uri", false;
        data = std::string(bin);
      } else if (!uri->isString()) {
        return error = "buffer " + std::to_string(i) + " has no uri", false;
      } else if (uri->text().rfind("data:", 0) == 0) {
        size_t comma = uri->text().find(";base64,");
        if (comma == std::string::npos || !Base64(std::string_view(uri->text()).substr(comma + 8), data))
          return error = "buffer " + std::to_string(i) + ": its data is not base64", false;
      } else if (!loadBuffer(uri->text(), data, error)) {
        return error = "buffer " + std::to_string(i) + ": " + error, false;
      }
      // The list is complete before the first accessor is read, so the pointers that views hold
      // into it stay valid.
      buffers.push_back(std::move(data));
    }
  }
  const DataNode* meshes = root.Find("meshes");
  if (!meshes || !meshes->isArray() || meshes->size() == 0) return error = "it has no meshes", false;
  const DataNode* primitives = meshes->items()[0].Find("primitives");
  if (!primitives || !primitives->isArray()) return error = "its first mesh has no primitives", false;
  std::vector<Vector3> positions;
  for (size_t p = 0; p < primitives->size(); ++p) {
    const DataNode& prim = primitives->items()[p];
    int64_t mode = 4, position = 0, indices = 0;
    // A primitive without a mode keeps 4, triangles. A mode that is not a proper number becomes
    // -1, so that it is refused and not taken for the default.
    if (prim.Find("mode") && !Int(prim.Find("mode"), mode)) mode = -1;
    if (mode != 4) return error = "primitive " + std::to_string(p) + " is not made of triangles", false;
    const DataNode* attributes = prim.Find("attributes");
    if (!attributes || !Int(attributes->Find("POSITION"), position))
      return error = "primitive " + std::to_string(p) + " has no positions", false;
    View v;
    if (!ReadAccessor(root, buffers, position, "VEC3", 12, v, error)) return false;
    if (v.componentType != 5126) return error = "positions are not floats", false;
    // Indices in a primitive count from its own first vertex. If the primitives before it added 24
    // vertices, its index 0 becomes 24 in the merged list.
    size_t base = positions.size();
    if (base + v.count > kMaxVertices) return error = "more than a million vertices", false;
    for (size_t i = 0; i < v.count; ++i) {
      float xyz[3];
      // Copied instead of cast, because the bytes at this offset need not be aligned for a float.
      std::memcpy(xyz, v.buffer->data() + v.offset + i * v.stride, sizeof xyz);
      if (!std::isfinite(xyz[0]) || !std::isfinite(xyz[1]) || !std::isfinite(xyz[2]))
        return error = "a position is not a finite number", false;
      positions.push_back({-xyz[0], xyz[1], xyz[2]});  // mirrored into our left-handed space
    }
    std::vector<uint32_t> corners;
    if (prim.Find("indices")) {
      if (!Int(prim.Find("indices"), indices)) return error = "primitive " + std::to_string(p) + ": bad indices", false;
      View iv;
      size_t size = 0;
      // The element size depends on the component type, which is known only once the accessor is
      // read. This first call assumes one byte to learn the type; for wider indices the second
      // call repeats the stride and range tests with the true size.
      if (!ReadAccessor(root, buffers, indices, "SCALAR", 1, iv, error)) return false;
      size = iv.componentType == 5121 ? 1 : iv.componentType == 5123 ? 2 : iv.componentType == 5125 ? 4 : 0;
      if (size == 0) return error = "indices are not unsigned whole numbers", false;
      if (size > 1 && !ReadAccessor(root, buffers, indices, "SCALAR", size, iv, error)) return false;
      for (size_t i = 0; i < iv.count; ++i) {
        const char* at = iv.buffer->data() + iv.offset + i * iv.stride;
        uint32_t k = 0;
        if (size == 1) k = uint8_t(*at);
        if (size == 2) k = uint32_t(uint8_t(at[0])) | uint32_t(uint8_t(at[1])) << 8;
        if (size == 4) k = Le32(std::string_view(at, 4), 0);
        // Compared with this primitive's own vertex count before `base` is added, so an index
        // cannot reach into another primitive.
        if (k >= v.count) return error = "an index names no vertex (" + std::to_string(k) + ")", false;
        corners.push_back(uint32_t(base + k));
      }
    } else {
      // Without indices the vertices are used in order, three to a triangle.
      for (size_t i = 0; i < v.count; ++i) corners.push_back(uint32_t(base + i));
    }
    if (corners.size() % 3 != 0)
      return error = "primitive " + std::to_string(p) + ": indices are not whole triangles", false;
    // Counts the triangles of earlier primitives too, so the limit holds for the whole mesh.
    if ((out.indices.size() + corners.size()) / 3 > kMaxTriangles)
      return error = "more than a million triangles", false;
    // Mirroring x turns the winding: each triangle's corners the other way.
    for (size_t t = 0; t < corners.size(); t += 3)
      out.indices.insert(out.indices.end(), {corners[t], corners[t + 2], corners[t + 1]});
  }
  return Finish(positions, out, error);
}

namespace {

const Entry& Load(std::string_view path, bool report) {
  static Cache cache;
  ResourceStore* store = ResourceStore::Current();
  // The content root is part of the key, so the same path under another content folder gets an
  // entry of its own.
  std::string key = (store ? store->root() : std::string()) + "|" + std::string(path);
  // Held during the whole load: a second thread asking for the same mesh waits for the result and
  // does not parse it again. Nothing called from here may come back into Load, since the mutex is
  // not recursive.
  std::lock_guard lock(cache.mutex);
  auto [it, fresh] = cache.entries.try_emplace(std::move(key));
  Entry& e = it->second;
  // Failures are remembered like successes, so a file added later is not noticed while the process
  // runs. If only Problem has asked so far, the stored reason is logged here on the first call
  // from Get.
  if (!fresh) {
    if (report && !e.why.empty() && !e.reported) {
      e.reported = true;
      Log::Error("mesh '" + std::string(path) + "' is not drawn: " + e.why);
    }
    return e;
  }
  e.mesh = std::make_unique<MeshData>();
  std::string why = ResourceStore::PathProblem(path), file;
  if (why.empty() && !store) why = "there is no content folder";
  if (why.empty()) {
    // The resource folder of the mesh (its buffers are named from there).
    std::string folder(path);
    size_t slash = folder.rfind('/');
    folder = slash == std::string::npos ? std::string() : folder.substr(0, slash + 1);
    // The file of a resource path, through the store's check: a link out of the content folder is
    // refused like a path with "..".
    auto read = [&](const std::string& resource, std::string& data) -> std::string {
      ResourceStore::Located where = store->Locate(resource);
      if (where.refused) return "it leads outside the content folder";
      if (where.path.empty()) return "missing";
      return ReadLimited(where.path, data);
    };
    std::string bytes;
    // Stays as the reason when none of the three candidates exists.
    why = "there is no such file";
    for (const char* ext : {".obj", ".gltf", ".glb"}) {
      std::string candidate = std::string(path) + ext;
      std::string problem = read(candidate, bytes);
      // Only a missing file moves on to the next extension. An .obj that exists but is refused or
      // too large ends the search, even with a .gltf beside it.
      if (problem == "missing") continue;
      file = candidate;
      why = problem;
      if (!why.empty()) why = file + ": " + why;
      break;
    }
    if (why.empty()) {
      // A glTF file's buffers sit next to it: a plain file name (a resource path segment) ending in .bin.
      auto loadBuffer = [&](const std::string& uri, std::string& data, std::string& problem) {
        // The size test comes before the substr, which would start before the beginning of a
        // shorter name; 5 is one character plus ".bin".
        if (!ResourceStore::PathProblem(uri).empty() || uri.find('/') != std::string::npos || uri.size() < 5 ||
            uri.substr(uri.size() - 4) != ".bin") {
          problem = "the buffer file '" + uri + "' is not a .bin file beside the mesh";
          return false;
        }
        problem = read(folder + uri, data);
        if (problem == "missing") problem = "there is no buffer file " + uri;
        return problem.empty();
      };
      bool ok = file.size() > 4 && file.substr(file.size() - 4) == ".obj"
                    ? MeshLibrary::ParseObj(bytes, *e.mesh, why)
                    : MeshLibrary::ParseGltf(bytes, loadBuffer, *e.mesh, why);
      if (ok)
        why.clear();
      else
        why = file + ": " + why;
    }
  }
  if (!why.empty()) {
    if (report) Log::Error("mesh '" + std::string(path) + "' is not drawn: " + why);
    // Stays false when only Problem asked, so the first draw that wants the mesh still logs the
    // reason.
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
          // Problem loads without logging, so each failure shows up in the checker's list and not
          // also as an error in the log.
          std::string why = MeshLibrary::Problem(r->meshFile);
          if (why.empty()) continue;
          std::string where;
          // Climbs from the object to the root, putting each parent's name in front: "Wheel", then
          // "Cart/Wheel".
          for (const Transform* p = &t; p; p = p->parent())
            where = p->gameObject().name() + (where.empty() ? "" : "/") + where;
          problems.Add({"", 0, where + ".MeshRenderer.meshFile", "mesh '" + r->meshFile + "' does not load: " + why});
        }
      });
    }
  });
  return true;
}();

}  // namespace

// An empty path means that no mesh file is wanted: null without an error. The pointer belongs to
// the cache and must not be deleted.
const MeshData* MeshLibrary::Get(std::string_view path) {
  if (path.empty()) return nullptr;
  return Load(path, true).mesh.get();
}

std::string MeshLibrary::Problem(std::string_view path) {
  if (path.empty()) return {};
  return Load(path, false).why;
}

}  // namespace fs
