#pragma once
// MeshLibrary: static meshes from files in the content folder, parsed once per process and kept
// (a renderer uploads each once). A mesh is named by resource path without extension; the file is
// the first of <path>.obj, <path>.gltf and <path>.glb that exists (at most 32 MB). Wavefront OBJ:
// positions and faces; polygons are split into fans, normals and texture coordinates in the file are
// not used: surfaces are drawn as flat facets. glTF (JSON text or the binary container): positions
// and triangles of the file's meshes; its buffers are .bin files beside it. Both formats count in a
// right-handed space, so x is mirrored on load (and the faces turned) to keep the model's look in our
// left-handed space. Files are found through the resource store: a link that leads outside the
// content folder is refused like a path with "..". A missing or malformed file logs one error naming the file, line and
// problem the first time and yields null: the renderer then draws nothing for it. The content checker lists every
// template's mesh renderer whose file does not load.
#include <functional>
#include <string>
#include <string_view>

#include "platform/render/PrimitiveMesh.h"

namespace fs {

namespace MeshLibrary {
// The mesh at `path`, or null (see above).
const MeshData* Get(std::string_view path);
// Why the mesh at `path` does not load ("" when it does), without logging (the content checker).
std::string Problem(std::string_view path);
// Parses OBJ text; false with "line N: problem" in `error`. `out` holds the file's vertices
// (normals: the mean of their faces') and its faces split into triangles.
bool ParseObj(std::string_view text, MeshData& out, std::string& error);
// Parses a glTF file (JSON text or the binary container); `loadBuffer(uri, bytes, error)` reads a
// buffer the file names. False with the problem in `error`.
using BufferLoader = std::function<bool(const std::string& uri, std::string& bytes, std::string& error)>;
bool ParseGltf(std::string_view file, const BufferLoader& loadBuffer, MeshData& out, std::string& error);
}  // namespace MeshLibrary

}  // namespace fs
