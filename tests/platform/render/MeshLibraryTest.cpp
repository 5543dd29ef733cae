// Static meshes from OBJ and glTF files and the decoding of textures and sprites: well-formed files give the
// shape, malformed ones a reason and nothing else (never a crash). Also the 9-slice grid of images.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/render/MeshLibrary.h"
#include "platform/render/TextureLibrary.h"
#include "platform/resources/ResourceStore.h"
#include "platform/runtime/Log.h"
#include "platform/storage/TempFolder.h"
#include "platform/ui/Image.h"

namespace fs {
namespace {

// The vertex count shows that corners naming the same position share one vertex however they are
// written: '1/1/1' and '-4' both mean the first of the four. The fan of the quad gives 6 indices
// and the triangle 3, hence 9.
TEST(MeshLibrary, ObjFacesBecomeTrianglesMirroredIntoOurSpace) {
  MeshData m;
  std::string error;
  // A quad (split in two) and a triangle by negative index, with the other record forms mixed in.
  ASSERT_TRUE(
      MeshLibrary::ParseObj("# comment\nv 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nvt 0 0\nvn 0 0 1\n"
                            "g side\nf 1/1/1 2/1/1 3/1/1 4/1/1\r\nf -4 -3 -1\n",
                            m, error))
      << error;
  EXPECT_EQ(m.vertices.size(), 4u);
  EXPECT_EQ(m.indices.size(), 9u);
  // File x runs from 0 to 1, so negating it gives -1 to 0. The bounds must be taken after the
  // mirroring, with the smaller value still in boundsMin.
  EXPECT_EQ(m.boundsMin, (Vector3{-1, 0, 0}));  // x mirrored
  EXPECT_EQ(m.boundsMax, (Vector3{0, 1, 0}));
  // The face looked at +Z in the file's space; mirrored, its front still points at +Z.
  for (const MeshData::Vertex& v : m.vertices) EXPECT_NEAR(v.normal.z, 1.f, 1e-5f);
  // Mirroring alone turns a triangle's winding round. The quad's corners (0,0), (1,0), (1,1)
  // become (0,0), (-1,0), (-1,1), whose cross product has z = -1. The product is positive here
  // only if the parser also reverses the corner order, so this loop guards the winding separately
  // from the stored normals.
  for (size_t t = 0; t < m.indices.size(); t += 3) {
    Vector3 a = m.vertices[m.indices[t]].position, b = m.vertices[m.indices[t + 1]].position,
            c = m.vertices[m.indices[t + 2]].position;
    EXPECT_GT(Math::Cross(b - a, c - a).z, 0.f);
  }
}

// Messages are compared whole, so wording, line number and vertex count are all fixed here. A
// problem in one record carries its line, while a file that merely ends without faces has no line
// to name.
TEST(MeshLibrary, MalformedObjTextIsRefusedWithTheLineAndTheProblem) {
  // Indices count from 1, and negative ones count back from the latest vertex: with three vertices
  // -3 is the first and -4 falls off the front. Corners are resolved as the face is read, so a
  // face placed before its vertices fails with '0 so far'. Numbers must be used up entirely ('0x'
  // fails) and must fit: 1e999 overflows to infinity.
  struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"", "it has no faces"},
      {"v 0 0 0\nv 1 0 0\n", "it has no faces"},
      {"v 0 0\n", "line 1: a vertex needs three finite numbers"},
      {"v 0 nan 0\n", "line 1: a vertex needs three finite numbers"},
      {"v 0 1e999 0\n", "line 1: a vertex needs three finite numbers"},
      {"v 0 0 0x\n", "line 1: a vertex needs three finite numbers"},
      {"v 0 0 0\nv 1 0 0\nf 1 2\n", "line 3: a face needs at least three corners"},
      {"v 0 0 0\nv 1 0 0\nf 1 2 3\n", "line 3: face corner '3' names no vertex (2 so far)"},
      {"v 0 0 0\nv 1 0 0\nv 1 1 0\nf 0 1 2\n", "line 4: face corner '0' names no vertex (3 so far)"},
      {"v 0 0 0\nv 1 0 0\nv 1 1 0\nf -4 1 2\n", "line 4: face corner '-4' names no vertex (3 so far)"},
      {"v 0 0 0\nv 1 0 0\nv 1 1 0\nf 1 2 x\n", "line 4: face corner 'x' names no vertex (3 so far)"},
      {"v 0 0 0\nv 1 0 0\nv 1 1 0\nf 1 2 99999999999999999999\n",
       "line 4: face corner '99999999999999999999' names no vertex (3 so far)"},
      {"f 1 2 3\nv 0 0 0\nv 1 0 0\nv 1 1 0\n", "line 1: face corner '1' names no vertex (0 so far)"},
  };
  for (const auto& c : cases) {
    // A fresh mesh and error for each case keep a message from one case from satisfying the next.
    MeshData m;
    std::string error;
    EXPECT_FALSE(MeshLibrary::ParseObj(c.text, m, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

// Damaged files (bytes changed, cut short) parse or are refused, and what parses is whole.
TEST(MeshLibrary, DamagedFilesNeverBreakTheLoaders) {
  ResourceStore store(std::string(FS_SOURCE_DIR) + "/tests/fixtures/render");
  // The starting text mixes plain, full, normal-only and negative corners, so a single changed
  // character can land in any of these forms.
  std::string obj =
      "v -0.5 -0.5 -0.5\nv 0.5 -0.5 -0.5\nv 0.5 -0.5 0.5\nv 0 0.5 0\nf 1 2 3\nf 2/1/1 1//1 4\nf -1 -2 -3 -4\n";
  std::ifstream in(std::string(FS_SOURCE_DIR) + "/tests/fixtures/render/Sprites/Frame.png", std::ios::binary);
  std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // A file that could not be opened reads as an empty string. The loop below would then take a
  // remainder by zero, and 'bytes.size() - 8' would wrap round to a huge unsigned number, so the
  // test stops here instead.
  ASSERT_GT(png.size(), 50u);
  // The fixed seed makes each run damage the files in the same way, so a failing round can be
  // repeated. It must not be zero: the shift-and-xor steps below would then return zero for ever.
  uint32_t state = 12345;
  auto next = [&] {
    state ^= state << 13, state ^= state >> 17, state ^= state << 5;
    return state;
  };
  std::ifstream glbIn(std::string(FS_SOURCE_DIR) + "/tests/fixtures/render/Meshes/PyramidBinary.glb", std::ios::binary);
  std::string glb((std::istreambuf_iterator<char>(glbIn)), std::istreambuf_iterator<char>());
  ASSERT_GT(glb.size(), 50u);
  // Damage may turn a glTF file into one that asks for a separate buffer. This reader refuses
  // without filling in a message, and the glTF branch below therefore asserts nothing about the
  // error text.
  auto noBuffers = [](const std::string&, std::string&, std::string&) { return false; };
  // These are characters that mean something in OBJ text, so the damage often yields nearly valid
  // records. The written '\0' is a wanted entry: 'sizeof pool - 1' leaves out just the terminator
  // the compiler adds, so zero bytes are drawn too.
  const char pool[] = " \n/-+.0123456789efvnx#\0";
  for (int round = 0; round < 400; ++round) {
    std::string text = obj, bytes = png, binary = glb;
    for (int k = 0, n = 1 + int(next() % 4); k < n; ++k) {
      text[next() % text.size()] = pool[next() % (sizeof pool - 1)];
      // The first 8 bytes are the PNG signature. Keeping them unchanged lets the damage reach the
      // chunks and pixel data instead of failing at the first check.
      bytes[8 + next() % (bytes.size() - 8)] = char(next());
      binary[next() % binary.size()] = char(next());
    }
    // One round in five (80 of the 400) also cuts the files short. The remainder gives a length
    // from 0 to size - 1, so an entirely empty input is possible.
    if (round % 5 == 0)
      text.resize(next() % text.size()), bytes.resize(next() % bytes.size()), binary.resize(next() % binary.size());
    MeshData m;
    std::string error;
    if (MeshLibrary::ParseObj(text, m, error)) {
      for (uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size()) << text;
    } else {
      // The error string is new in this round and ParseObj is its first user, so any text in it
      // comes from this refusal.
      EXPECT_FALSE(error.empty());
    }
    // The mesh may still hold the OBJ result from just above. The index check passes only if a
    // successful ParseGltf leaves vertices and indices that belong together, with no old indices
    // left behind.
    if (MeshLibrary::ParseGltf(binary, noBuffers, m, error)) {
      for (uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());
    }
    TextureData t;
    if (TextureLibrary::DecodePng(bytes, t, error)) {
      // Four bytes per pixel. The sizes are widened before multiplying so that damaged dimensions
      // cannot overflow an int in the check itself.
      EXPECT_EQ(t.rgba.size(), size_t(t.width) * size_t(t.height) * 4);
    }
  }
}

TEST(MeshLibrary, FilesLoadOnceAndABadOneIsReportedOnce) {
  Log::Capture capture;
  // The store is not passed to MeshLibrary, yet Get looks names up in its folder, so it has to be
  // constructed before the first Get and stay alive through the test.
  ResourceStore store(std::string(FS_SOURCE_DIR) + "/tests/fixtures/render");
  const MeshData* pyramid = MeshLibrary::Get("Meshes/Pyramid");
  ASSERT_NE(pyramid, nullptr);
  EXPECT_EQ(pyramid->indices.size(), 18u);  // a square base (two triangles) and four sides
  // Comparing pointers rather than contents shows that the second call returns the mesh already
  // loaded.
  EXPECT_EQ(MeshLibrary::Get("Meshes/Pyramid"), pyramid);
  // A failure has to be remembered as well as a success. Renderers may ask for a mesh again and
  // again, and without that memory the three rounds would log three errors for each name.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(MeshLibrary::Get("Meshes/Missing"), nullptr);
    EXPECT_EQ(MeshLibrary::Get("../Meshes/Pyramid"), nullptr);
  }
  EXPECT_EQ(capture.Count(Log::Level::Error, "mesh 'Meshes/Missing' is not drawn: there is no such file"), 1);
  // The name is refused for its '..' before any lookup, which is why the reason differs from
  // 'there is no such file'.
  EXPECT_EQ(capture.Count(Log::Level::Error, "mesh '../Meshes/Pyramid' is not drawn: it leaves its folder ('..')"), 1);
}

TEST(MeshLibrary, LinksThatLeadOutOfTheContentFolderAreRefused) {
  namespace sfs = std::filesystem;
  const std::string fixtures = std::string(FS_SOURCE_DIR) + "/tests/fixtures/render/Meshes/";
  // Two separate folders: one becomes the content folder, the other holds real, loadable files.
  // Each refusal below is therefore due to where the link leads and not to what it leads to.
  test::TempFolder content, outside;
  const sfs::path meshes = sfs::path(content.path()) / "Meshes";
  sfs::create_directories(meshes);
  const std::string obj = test::ReadBytes(fixtures + "Pyramid.obj");
  std::string gltf = test::ReadBytes(fixtures + "PyramidSplit.gltf");
  // 16 is the length of 'PyramidSplit.bin'. The buffer gets a new name so that it matches the link
  // made below; the glTF file itself is an ordinary file inside the content folder, and only its
  // buffer leads out.
  gltf.replace(gltf.find("PyramidSplit.bin"), 16, "Split.bin");
  test::WriteBytes(outside / "Pyramid.obj", obj);
  test::WriteBytes(outside / "Split.bin", test::ReadBytes(fixtures + "PyramidSplit.bin"));
  test::WriteBytes((meshes / "Inside.obj").string(), obj);
  test::WriteBytes((meshes / "Split.gltf").string(), gltf);
  sfs::create_symlink(outside / "Pyramid.obj", meshes / "Out.obj");
  // Here the mesh file is no link itself; a folder on the way to it is. Checking just the last
  // part of the path would let this one through.
  sfs::create_directory_symlink(outside.path(), meshes / "Far");
  sfs::create_symlink(outside / "Split.bin", meshes / "Split.bin");
  // A relative link target is resolved from the folder holding the link, so this reaches the
  // Inside.obj next to it. It shows that links as such are allowed.
  sfs::create_symlink("Inside.obj", meshes / "Near.obj");  // stays inside: fine

  Log::Capture capture;
  ResourceStore store(content.path());
  EXPECT_NE(MeshLibrary::Get("Meshes/Inside"), nullptr);
  EXPECT_NE(MeshLibrary::Get("Meshes/Near"), nullptr);
  struct Case {
    const char* path;
    const char* error;
  };
  const Case cases[] = {
      {"Meshes/Out", "mesh 'Meshes/Out' is not drawn: Meshes/Out.obj: it leads outside the content folder"},
      {"Meshes/Far/Pyramid",
       "mesh 'Meshes/Far/Pyramid' is not drawn: Meshes/Far/Pyramid.obj: it leads outside the content folder"},
      {"Meshes/Split",
       "mesh 'Meshes/Split' is not drawn: Meshes/Split.gltf: buffer 0: it leads outside the content "
       "folder"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MeshLibrary::Get(c.path), nullptr) << c.path;
    EXPECT_EQ(capture.Count(Log::Level::Error, c.error), 1) << c.path;
    // Problem keeps the reason available to callers after the failed Get, apart from the log line.
    EXPECT_FALSE(MeshLibrary::Problem(c.path).empty()) << c.path;
  }
}

// The facet normals of a mesh, rounded and sorted (the same shape however its file lists it).
std::vector<std::string> Facets(const MeshData& m) {
  std::vector<std::string> out;
  // Writing the bound as 't + 2 < size' skips an incomplete last triangle and also works for an
  // empty mesh, where 'size - 2' would wrap round.
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    Vector3 a = m.vertices[m.indices[t]].position, b = m.vertices[m.indices[t + 1]].position,
            c = m.vertices[m.indices[t + 2]].position;
    // The normal is worked out from the corner order, not read from the vertices, so a file whose
    // triangles were wound the other way would give different facets.
    Vector3 n = Math::Normalized(Math::Cross(b - a, c - a));
    char text[64];
    // Adding 0.f turns a negative zero into a plain one. Otherwise '-0.000' and '0.000' would
    // count as different facets. Three decimals hide small rounding differences between the
    // formats.
    std::snprintf(text, sizeof text, "%.3f %.3f %.3f", n.x + 0.f, n.y + 0.f, n.z + 0.f);
    out.push_back(text);
  }
  std::sort(out.begin(), out.end());
  return out;
}

TEST(MeshLibrary, GltfTextBinaryAndSplitFilesGiveTheSameShapeAsTheObj) {
  Log::Capture capture;
  ResourceStore store(std::string(FS_SOURCE_DIR) + "/tests/fixtures/render");
  const MeshData* obj = MeshLibrary::Get("Meshes/Pyramid");
  ASSERT_NE(obj, nullptr);
  for (const char* path : {"Meshes/PyramidText", "Meshes/PyramidBinary", "Meshes/PyramidSplit"}) {
    const MeshData* m = MeshLibrary::Get(path);
    ASSERT_NE(m, nullptr) << path;
    EXPECT_EQ(Facets(*m), Facets(*obj)) << path;
    // Facet normals say nothing about size or position: a pyramid twice as large has the same
    // ones. Comparing the bounds covers that.
    EXPECT_EQ(m->boundsMin, obj->boundsMin) << path;
    EXPECT_EQ(m->boundsMax, obj->boundsMax) << path;
  }
  // A buffer outside the mesh's folder is not read.
  EXPECT_EQ(MeshLibrary::Get("Meshes/Escape"), nullptr);
  // Frame.png exists in the fixtures, so the refusal comes from the name in the file and not from
  // a failed read.
  EXPECT_EQ(capture.Count(Log::Level::Error,
                          "mesh 'Meshes/Escape' is not drawn: Meshes/Escape.gltf: buffer 0: the "
                          "buffer file '../Sprites/Frame.png' is not a .bin file beside the mesh"),
            1);
}

TEST(MeshLibrary, MalformedGltfIsRefusedWithTheProblem) {
  // A triangle: three positions (36 bytes) and three 16-bit indices, as base64.
  auto doc = [](const std::string& accessors,
                const std::string& primitive = R"({"attributes": {"POSITION": 0}, "indices": 1})",
                const std::string& data = "AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAgD8AAAAAAAABAAIAAAA=") {
    // The default document adds up exactly: 36 bytes of positions and an 8-byte index view make
    // 44. Three 16-bit indices use 6 of those 8 bytes, which leaves room for the cases below to
    // reread the view with other types.
    return R"({"buffers": [{"byteLength": 44, "uri": "data:application/octet-stream;base64,)" + data +
           R"("}], "bufferViews": [{"buffer": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": 8}],
           "accessors": [)" +
           accessors + R"(], "meshes": [{"primitives": [)" + primitive + "]}]}";
  };
  const std::string positions = R"({"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"})";
  const std::string indices = R"({"bufferView": 1, "componentType": 5123, "count": 3, "type": "SCALAR"})";
  // The text set here must come back behind the buffer's number, as 'buffer 0: no files here',
  // which shows that the reader's own reason is passed on.
  auto noBuffers = [](const std::string&, std::string&, std::string& error) {
    error = "no files here";
    return false;
  };
  MeshData m;
  std::string error;
  // The unchanged document has to load first. Otherwise the refusals below could all stem from a
  // mistake in the template.
  ASSERT_TRUE(MeshLibrary::ParseGltf(doc(positions + "," + indices), noBuffers, m, error)) << error;
  EXPECT_EQ(m.indices.size(), 3u);
  // Each altered accessor breaks one rule and satisfies the others. Four VEC3 floats need 48 bytes
  // of a 36-byte view, so that one fails on length. Two float indices fill exactly 8 bytes, so
  // only their type is wrong. Fifteen byte-sized indices fit and make whole triangles, so only the
  // value 128 is left to refuse, as there are just three vertices.
  struct {
    // A std::string, because the last case contains zero bytes. Built with its length of 12 it
    // keeps them; from a bare C string it would end after five characters.
    std::string file;
    const char* error;
  } cases[] = {
      {"{", "line 1: expected a quoted key"},
      {"{}", "it has no meshes"},
      {doc(positions + "," + indices, R"({"attributes": {"POSITION": 0}, "indices": 1, "mode": 1})"),
       "primitive 0 is not made of triangles"},
      {doc(positions + "," + indices, R"({"attributes": {}})"), "primitive 0 has no positions"},
      {doc(R"({"bufferView": 0, "componentType": 5126, "count": 4, "type": "VEC3"},)" + indices),
       "accessor 0: it reaches past the end of its buffer"},
      {doc(R"({"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC2"},)" + indices),
       "accessor 0: its type is not VEC3"},
      {doc(R"({"bufferView": 0, "componentType": 5123, "count": 3, "type": "VEC3"},)" + indices),
       "positions are not floats"},
      {doc(R"({"bufferView": 7, "componentType": 5126, "count": 3, "type": "VEC3"},)" + indices),
       "accessor 0: no buffer view"},
      {doc(R"({"bufferView": 0, "componentType": 5126, "count": -3, "type": "VEC3"},)" + indices),
       "accessor 0: a bad count"},
      {doc(positions + "," + R"({"bufferView": 1, "componentType": 5126, "count": 2, "type": "SCALAR"})"),
       "indices are not unsigned whole numbers"},
      {doc(positions + "," + R"({"bufferView": 0, "componentType": 5121, "count": 15, "type": "SCALAR"})"),
       "an index names no vertex (128)"},
      {doc(positions + "," + R"({"bufferView": 1, "componentType": 5123, "count": 2, "type": "SCALAR"})"),
       "primitive 0: indices are not whole triangles"},
      {doc(positions + "," + indices, R"({"attributes": {"POSITION": 0}, "indices": 1})", "!!"),
       "buffer 0: its data is not base64"},
      {R"({"buffers": [{"uri": "Other.bin"}], "meshes": [{"primitives": []}]})", "buffer 0: no files here"},
      {std::string("glTF\2\0\0\0\x40\0\0\0", 12), "the binary header is cut short"},
  };
  for (const auto& c : cases) {
    // The same mesh and error serve all the cases, so each refusal must replace the previous
    // message rather than add to it.
    EXPECT_FALSE(MeshLibrary::ParseGltf(c.file, noBuffers, m, error)) << c.file;
    EXPECT_EQ(error, c.error) << c.file;
  }
}

TEST(MeshLibrary, TheContentCheckerListsMeshFilesThatDoNotLoad) {
  Log::Capture capture;
  ResourceStore store(std::string(FS_SOURCE_DIR) + "/tests/fixtures/render");
  const Problems& problems = store.CheckAll();
  std::vector<std::string> meshes;
  // CheckAll reports on the whole content folder, so the list is narrowed to mesh renderers.
  // Problems of other kinds in the fixtures do not affect this test.
  for (const Problem& p : problems.all())
    if (p.where.find("MeshRenderer") != std::string::npos) meshes.push_back(p.where + ": " + p.message);
  // The comparison is with the complete list, so a sound mesh reported by mistake fails the test
  // just as an unreported broken one does.
  EXPECT_EQ(meshes,
            (std::vector<std::string>{"Rocks/Bad.MeshRenderer.meshFile: mesh 'Meshes/Broken' does not load: "
                                      "Meshes/Broken.obj: line 3: face corner '9' names no vertex (2 so far)"}));
}

TEST(TextureLibrary, BuiltInTexturesSpritesAndBadFiles) {
  Log::Capture capture;
  ResourceStore store(std::string(FS_SOURCE_DIR) + "/tests/fixtures/render");
  const TextureData* noise = TextureLibrary::Get("Noise");
  ASSERT_NE(noise, nullptr);
  // The dissolve relies on the noise reaching both ends of its range.
  int lowest = 255, highest = 0;
  // Steps of four visit the red byte of each pixel. The starting values are the wrong way round on
  // purpose (lowest 255, highest 0), so the first pixel replaces both.
  for (size_t i = 0; i < noise->rgba.size(); i += 4) {
    lowest = std::min<int>(lowest, noise->rgba[i]);
    highest = std::max<int>(highest, noise->rgba[i]);
  }
  // Both limits leave a margin of 40 from the ends of the byte range, 0 and 255.
  EXPECT_LT(lowest, 40);
  EXPECT_GT(highest, 215);
  const TextureData* frame = TextureLibrary::Sprite("Frame");
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->width, 32);
  EXPECT_EQ(frame->rgba[0], 220);                       // a border pixel
  EXPECT_EQ(TextureLibrary::Sprite("panel"), nullptr);  // no file: a plain panel, without a warning
  // Asked for twice on purpose: the count below must still be one warning.
  EXPECT_EQ(TextureLibrary::Get("Textures/None"), nullptr);
  EXPECT_EQ(TextureLibrary::Get("Textures/None"), nullptr);
  EXPECT_EQ(
      capture.Count(Log::Level::Warning, "texture 'Textures/None' is not drawn: there is no file Textures/None.png"),
      1);

  TextureData out;
  std::string error;
  // DecodePng hands its reason back through the error argument and logs nothing; the total of two
  // log lines at the end depends on that.
  EXPECT_FALSE(TextureLibrary::DecodePng("", out, error));
  EXPECT_FALSE(TextureLibrary::DecodePng("not a png at all", out, error));
  EXPECT_EQ(error, "it is not a PNG image");
  // A real PNG one pixel wider than a texture may be.
  EXPECT_EQ(TextureLibrary::Get("Textures/TooWide"), nullptr);
  EXPECT_EQ(
      capture.Count(Log::Level::Warning, "texture 'Textures/TooWide' is not drawn: its size 4097x1 is outside 1..4096"),
      1);
  // The two lines are those for 'Textures/None' and 'Textures/TooWide'.
  EXPECT_EQ(capture.lines().size(), 2u);  // nothing about the sprite without a file
}

TEST(Image, SlicedBordersKeepTheirSizeAndShrinkTogetherWhenTooWide) {
  Image image;
  image.border = {8, 4, 8, 12};
  // Four grid lines on each axis bound three columns and three rows, which makes the nine cells.
  // xs and ys are positions in the drawn rectangle, us and vs the matching fractions of the
  // texture.
  float xs[4], ys[4], us[4], vs[4];
  image.SliceGrid({10, 20, 200, 60}, {32, 32}, xs, ys, us, vs);
  // The border's first and third values are the insets at the low and high x sides: 10 + 8 = 18
  // and 210 - 8 = 202. The second and fourth do the same for y: 20 + 4 = 24 and 80 - 12 = 68.
  EXPECT_EQ((std::vector<float>{xs[0], xs[1], xs[2], xs[3]}), (std::vector<float>{10, 18, 202, 210}));
  EXPECT_EQ((std::vector<float>{ys[0], ys[1], ys[2], ys[3]}), (std::vector<float>{20, 24, 68, 80}));
  // Texture fractions divide the same insets by the texture's 32 pixels: 8 / 32 = 0.25, and 1 - 8
  // / 32 = 0.75. They do not depend on how large the image is drawn.
  EXPECT_EQ((std::vector<float>{us[0], us[1], us[2], us[3]}), (std::vector<float>{0, 0.25f, 0.75f, 1}));
  EXPECT_EQ((std::vector<float>{vs[0], vs[1], vs[2], vs[3]}), (std::vector<float>{0, 0.125f, 0.625f, 1}));
  // Narrower than its two borders: they meet in the middle, in proportion.
  image.SliceGrid({0, 0, 8, 60}, {32, 32}, xs, ys, us, vs);
  // The borders want 8 + 8 = 16 in a width of 8, so both are scaled by 8 / 16 to 4. The inner
  // lines coincide at 4 and the middle column has no width; without the scaling they would cross.
  EXPECT_FLOAT_EQ(xs[1], 4.f);
  EXPECT_FLOAT_EQ(xs[2], 4.f);
  // Negative or non-finite insets count as none.
  image.border = {-5, NAN, INFINITY, 0};
  image.SliceGrid({0, 0, 100, 100}, {32, 32}, xs, ys, us, vs);
  // Each check covers one bad inset: -5 for the low x side, NaN for the low y side and infinity
  // for the high x side. With all of them taken as 0, the inner lines fall on the rectangle's
  // edges.
  EXPECT_EQ(xs[1], 0.f);
  EXPECT_EQ(ys[1], 0.f);
  EXPECT_EQ(xs[2], 100.f);
}

}  // namespace
}  // namespace fs
