/*
 * Loads a glTF file into the engine's Model. The entry point has tinygltf parse it, with callbacks
 * that check where files are read from and how large pictures are before decoding. The Reader then
 * converts images, materials, meshes and nodes, in that order because materials refer to textures,
 * and meshes to materials, by index. Accessor bytes are reached through spans whose ranges are
 * checked first. Bad data throws BadModel, which ends as an error text and a null model.
 * Positions, normals and poses are mirrored in X on the way.
 */
#include "engine/scene/gltf_model.h"

#include <stb/stb_image.h>
#include <tiny_gltf.h>

#include <cstring>
#include <filesystem>
#include <glm/gtx/matrix_decompose.hpp>
#include <limits>
#include <set>

#include "engine/core/file_read.h"
#include "engine/geometry/primitive_mesh.h"
#include "engine/scene/gltf_axes.h"

namespace ws {
namespace {

constexpr int kMaxNodeDepth = 64;
// Texture::kMaxSize has the same value and must not be lower: resize() would clamp the picture
// while texture() still writes all w * h pixels.
constexpr int kMaxImageSize = 8192;  // pixels a side

// True when [offset, offset + length) lies inside a block of `size` bytes, without wrapping.
bool fitsIn(uint64_t offset, uint64_t length, uint64_t size) {
  // Subtracting after the first test cannot wrap, whereas offset + length could: offset 90 and
  // length 20 in 100 bytes fail, as 20 > 10.
  return offset <= size && length <= size - offset;
}

// Checks an image's buffer view against its buffer (tinygltf hands over the bytes unchecked),
// then reads the image's size from its header before tinygltf decodes it, so a file that
// claims an enormous picture is refused instead of allocated. `user` is the model being read,
// whose buffers and views are already in.
bool loadImage(tinygltf::Image* image, const int index, std::string* err, std::string* warn,
               int width, int height, const unsigned char* bytes, int size, void* user) {
  const std::string what = "image " + std::to_string(index);
  const auto* gltf = static_cast<const tinygltf::Model*>(user);
  // Only an image embedded in a buffer has a view; the pointer in bytes comes from that view, so
  // the view is checked before bytes is read.
  if (image->bufferView >= 0) {
    const auto v = static_cast<std::size_t>(image->bufferView);
    if (!gltf || v >= gltf->bufferViews.size()) {
      if (err) *err += what + ": buffer view " + std::to_string(v) + " does not exist";
      return false;
    }
    const auto& view = gltf->bufferViews[v];
    const auto b = static_cast<std::size_t>(view.buffer);
    if (view.buffer < 0 || b >= gltf->buffers.size() ||
        !fitsIn(view.byteOffset, view.byteLength, gltf->buffers[b].data.size()) ||
        view.byteLength > std::size_t(std::numeric_limits<int>::max())) {
      if (err) *err += what + ": buffer view " + std::to_string(v) + " reaches past its buffer";
      return false;
    }
  }
  int w = 0, h = 0, channels = 0;
  if (size <= 0 || !bytes || !stbi_info_from_memory(bytes, size, &w, &h, &channels)) {
    if (err) *err += what + " is not a PNG or JPEG picture";
    return false;
  }
  if (w > kMaxImageSize || h > kMaxImageSize) {
    if (err)
      *err += what + " is " + std::to_string(w) + " x " + std::to_string(h) +
              " pixels, more than " + std::to_string(kMaxImageSize) + " a side";
    return false;
  }
  // The user argument is not passed on, because tinygltf's own loader would take it for its
  // options.
  return tinygltf::LoadImageData(image, index, err, warn, width, height, bytes, size, nullptr);
}

// Thrown inside the reader with what is wrong; the entry point turns it into the error text.
struct BadModel {
  std::string reason;
};

// Bytes in one component; 0 marks a type the reader does not handle, which span() refuses.
std::size_t componentSize(int type) {
  switch (type) {
    case TINYGLTF_COMPONENT_TYPE_BYTE:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
      return 1;
    case TINYGLTF_COMPONENT_TYPE_SHORT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
      return 2;
    case TINYGLTF_COMPONENT_TYPE_INT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
    case TINYGLTF_COMPONENT_TYPE_FLOAT:
      return 4;
    default:
      return 0;
  }
}

int componentCount(int type) {
  switch (type) {
    case TINYGLTF_TYPE_SCALAR:
      return 1;
    case TINYGLTF_TYPE_VEC2:
      return 2;
    case TINYGLTF_TYPE_VEC3:
      return 3;
    case TINYGLTF_TYPE_VEC4:
      return 4;
    default:
      return 0;
  }
}

// The bytes of one accessor's elements, checked against its view and buffer.
struct AccessorSpan {
  // Points into the tinygltf buffer, so a span lives no longer than the parsed model; null when
  // count is 0.
  const unsigned char* data = nullptr;
  std::size_t count = 0, stride = 0;
  int componentType = 0, components = 0;
  bool normalized = false;

  // Reads one number of an element with no range check: the caller keeps element below count and c
  // below components. Normalised integers are scaled to 0..1 or -1..1.
  double component(std::size_t element, int c) const {
    const unsigned char* p = data + element * stride + c * componentSize(componentType);
    switch (componentType) {
      case TINYGLTF_COMPONENT_TYPE_FLOAT: {
        float f;
        // Copied rather than cast, since the address need not be aligned for a float.
        std::memcpy(&f, p, 4);
        return f;
      }
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
        return normalized ? *p / 255.0 : *p;
      case TINYGLTF_COMPONENT_TYPE_BYTE:
        // Signed bytes reach -128, and -128 / 127 is about -1.008, hence the floor at -1.
        return normalized ? std::max(static_cast<int8_t>(*p) / 127.0, -1.0)
                          : static_cast<int8_t>(*p);
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        uint16_t v;
        std::memcpy(&v, p, 2);
        return normalized ? v / 65535.0 : v;
      }
      case TINYGLTF_COMPONENT_TYPE_SHORT: {
        int16_t v;
        std::memcpy(&v, p, 2);
        return normalized ? std::max(v / 32767.0, -1.0) : v;
      }
      case TINYGLTF_COMPONENT_TYPE_INT: {
        int32_t v;
        std::memcpy(&v, p, 4);
        return v;
      }
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
        uint32_t v;
        std::memcpy(&v, p, 4);
        return v;
      }
      default:
        return 0;
    }
  }

  // An element as the whole number it holds, whatever its component type, never normalised.
  int64_t integer(std::size_t element) const {
    const unsigned char* p = data + element * stride;
    switch (componentType) {
      case TINYGLTF_COMPONENT_TYPE_BYTE:
        return static_cast<int8_t>(*p);
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
        return *p;
      case TINYGLTF_COMPONENT_TYPE_SHORT: {
        int16_t v;
        std::memcpy(&v, p, 2);
        return v;
      }
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
        uint16_t v;
        std::memcpy(&v, p, 2);
        return v;
      }
      case TINYGLTF_COMPONENT_TYPE_INT: {
        int32_t v;
        std::memcpy(&v, p, 4);
        return v;
      }
      case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
        // The wider return type keeps large values positive: 4294967295 does not turn into -1.
        uint32_t v;
        std::memcpy(&v, p, 4);
        return v;
      }
      default:
        return -1;
    }
  }
};

// Converts one parsed model. It holds only a reference, so the tinygltf model must outlive it, and
// bad data leaves it as a BadModel exception.
class Reader {
 public:
  explicit Reader(const tinygltf::Model& gltf) : g_(gltf) {}

  std::shared_ptr<Model> read(const std::string& path) {
    auto model = std::make_shared<Model>();
    model->file = path;
    // The extension stays: models/tree.glb gives tree.glb, the prefix of the texture, mesh and
    // material names.
    const std::string stem = std::filesystem::path(path).filename().string();
    // One texture per image, in the same order, so an image index works on this list too.
    for (std::size_t i = 0; i < g_.images.size(); ++i) model->textures.push_back(texture(i, stem));
    for (std::size_t i = 0; i < g_.materials.size(); ++i)
      model->materials.push_back(material(i, stem, model->textures));
    for (std::size_t i = 0; i < g_.meshes.size(); ++i) {
      std::vector<std::shared_ptr<Material>> materials;
      // mesh() fills materials with one entry per submesh, so meshMaterials runs parallel to
      // meshes.
      model->meshes.push_back(mesh(i, stem, model->materials, materials));
      model->meshMaterials.push_back(std::move(materials));
    }
    std::vector<int> roots;
    if (!g_.scenes.empty()) {
      // tinygltf leaves defaultScene at -1 when the file names none; the first scene is then used.
      const int scene = g_.defaultScene >= 0 ? g_.defaultScene : 0;
      if (scene >= static_cast<int>(g_.scenes.size()))
        throw BadModel{"default scene " + std::to_string(scene) + " does not exist"};
      roots = g_.scenes[static_cast<std::size_t>(scene)].nodes;
    } else {
      // No scene: every node that is nobody's child is a root.
      std::vector<bool> isChild(g_.nodes.size(), false);
      for (const auto& n : g_.nodes)
        for (int c : n.children)
          if (c >= 0 && c < static_cast<int>(g_.nodes.size()))
            isChild[static_cast<std::size_t>(c)] = true;
      for (std::size_t i = 0; i < g_.nodes.size(); ++i)
        if (!isChild[i]) roots.push_back(static_cast<int>(i));
    }
    std::set<int> visiting;
    for (int r : roots) model->roots.push_back(node(r, 0, visiting));
    return model;
  }

 private:
  template <class T>
  const T& at(const std::vector<T>& list, int index, const char* what) const {
    // Indices come straight from the file, and tinygltf uses -1 for a missing one, so both ends
    // are checked.
    if (index < 0 || index >= static_cast<int>(list.size()))
      throw BadModel{std::string(what) + " " + std::to_string(index) + " does not exist"};
    return list[static_cast<std::size_t>(index)];
  }

  // Resolves accessor to view to buffer and checks each step, so that component() and integer()
  // can read unchecked. An empty accessor returns early with no data pointer.
  AccessorSpan span(int index, const char* use) const {
    const auto& a = at(g_.accessors, index, "accessor");
    const std::string what = std::string(use) + " accessor " + std::to_string(index);
    if (a.sparse.isSparse) throw BadModel{what + " is sparse, which is not supported"};
    AccessorSpan s;
    s.componentType = a.componentType;
    s.components = componentCount(a.type);
    s.normalized = a.normalized;
    s.count = a.count;
    const std::size_t size = componentSize(a.componentType);
    if (!size || !s.components) throw BadModel{what + " has an unknown element type"};
    const std::size_t element = size * static_cast<std::size_t>(s.components);
    if (s.count == 0) return s;
    const auto& view = at(g_.bufferViews, a.bufferView, "buffer view");
    const auto& buffer = at(g_.buffers, view.buffer, "buffer");
    // A stride of 0 means the elements are tightly packed: 12 bytes apart for three floats.
    s.stride = view.byteStride ? view.byteStride : element;
    if (s.stride < element) throw BadModel{what + " has a stride shorter than its elements"};
    if (!fitsIn(view.byteOffset, view.byteLength, buffer.data.size()))
      throw BadModel{what + ": buffer view " + std::to_string(a.bufferView) +
                     " reaches past the end of its buffer"};
    // Within the view, checked before multiplying, so a huge count cannot wrap around.
    const uint64_t room = view.byteLength;
    // The last element needs only its own size, not a whole stride. With room 40, offset 0 and
    // packed 12-byte elements, (40 - 12) / 12 is 2, so 3 elements pass and 4 do not. The first
    // test keeps the subtraction from going below zero.
    if (!fitsIn(a.byteOffset, element, room) ||
        (s.count - 1) > (room - a.byteOffset - element) / s.stride)
      throw BadModel{what + " reaches past the end of its buffer"};
    s.data = buffer.data.data() + view.byteOffset + a.byteOffset;
    return s;
  }

  std::vector<Vec3> vec3s(int index, const char* use) const {
    const AccessorSpan s = span(index, use);
    if (s.components != 3) throw BadModel{std::string(use) + " must be 3 numbers a vertex"};
    std::vector<Vec3> out(s.count);
    for (std::size_t i = 0; i < s.count; ++i)
      out[i] = Vec3(s.component(i, 0), s.component(i, 1), s.component(i, 2));
    return out;
  }

  std::shared_ptr<Texture> texture(std::size_t index, const std::string& stem) const {
    const auto& image = g_.images[index];
    auto t = std::make_shared<Texture>();
    t->name =
        stem + "/images/" + (image.name.empty() ? "image " + std::to_string(index) : image.name);
    const int w = image.width, h = image.height, comps = image.component;
    if (w <= 0 || h <= 0 || image.bits != 8 || comps < 1 || comps > 4 ||
        image.image.size() < std::size_t(w) * h * comps)
      throw BadModel{"image " + std::to_string(index) +
                     " could not be decoded (8-bit images only)"};
    t->resize(w, h);
    for (std::size_t p = 0; p < std::size_t(w) * h; ++p)
      for (int c = 0; c < 4; ++c) {
        // Source channel for each output channel, -1 meaning opaque 255: grey fills red, green and
        // blue, the second of two channels is alpha, and three or four are taken in order.
        const int from = comps >= 3 ? (c < comps ? c : -1) : (c < 3 ? 0 : comps == 2 ? 1 : -1);
        t->pixels[p * 4 + c] = from < 0 ? 255 : image.image[p * comps + from];
      }
    // resize() raised the version before these pixels were written, so it is raised again.
    t->touch();
    return t;
  }

  std::shared_ptr<Material> material(std::size_t index, const std::string& stem,
                                     const std::vector<std::shared_ptr<Texture>>& textures) const {
    const auto& m = g_.materials[index];
    auto out = std::make_shared<Material>();
    out->name = stem + "/" + (m.name.empty() ? "material " + std::to_string(index) : m.name);
    const auto& f = m.pbrMetallicRoughness.baseColorFactor;
    if (f.size() == 4) out->color = {float(f[0]), float(f[1]), float(f[2]), float(f[3])};
    // Alpha counts only in BLEND mode; a factor of 0.5 in any other mode becomes 1.
    if (m.alphaMode != "BLEND") out->color.a = 1;
    out->metallic = float(m.pbrMetallicRoughness.metallicFactor);
    out->roughness = float(m.pbrMetallicRoughness.roughnessFactor);
    if (const int t = m.pbrMetallicRoughness.baseColorTexture.index; t >= 0) {
      // Two steps: the material names a texture, whose source names the image, and the textures
      // list is ordered by image.
      const auto& tex = at(g_.textures, t, "texture");
      out->mainTexture = at(textures, tex.source, "image");
    }
    const auto& e = m.emissiveFactor;
    if (e.size() == 3 && e[0] + e[1] + e[2] > 0) {
      out->emissionColor = {float(e[0]), float(e[1]), float(e[2]), 1};
      out->enableKeyword("_EMISSION");
    }
    return out;
  }

  // Packs all primitives into one vertex and one index list, with a SubMesh marking each one's
  // index range. subMaterials gets one entry for each submesh, null where the primitive names
  // none.
  std::shared_ptr<Mesh> mesh(std::size_t index, const std::string& stem,
                             const std::vector<std::shared_ptr<Material>>& materials,
                             std::vector<std::shared_ptr<Material>>& subMaterials) const {
    const auto& m = g_.meshes[index];
    auto out = std::make_shared<Mesh>();
    out->name = stem + "/meshes/" + (m.name.empty() ? "mesh " + std::to_string(index) : m.name);
    MeshData& data = out->data;
    for (std::size_t p = 0; p < m.primitives.size(); ++p) {
      const auto& prim = m.primitives[p];
      const std::string where = "mesh '" + m.name + "' primitive " + std::to_string(p);
      if (prim.mode != -1 && prim.mode != TINYGLTF_MODE_TRIANGLES)
        throw BadModel{where + " is not made of triangles (mode " + std::to_string(prim.mode) +
                       ")"};
      auto attribute = [&](const char* name) {
        auto it = prim.attributes.find(name);
        return it == prim.attributes.end() ? -1 : it->second;
      };
      const int positionIndex = attribute("POSITION");
      if (positionIndex < 0) throw BadModel{where + " has no POSITION"};
      const std::vector<Vec3> positions = vec3s(positionIndex, "POSITION");
      std::vector<Vec3> normals;
      if (const int n = attribute("NORMAL"); n >= 0) {
        normals = vec3s(n, "NORMAL");
        if (normals.size() != positions.size())
          throw BadModel{where + " has " + std::to_string(normals.size()) + " normals for " +
                         std::to_string(positions.size()) + " positions"};
      }
      std::vector<Vec2> uvs;
      if (const int t = attribute("TEXCOORD_0"); t >= 0) {
        const AccessorSpan s = span(t, "TEXCOORD_0");
        if (s.components != 2 || s.count != positions.size())
          throw BadModel{where + " has TEXCOORD_0 that does not match its positions"};
        for (std::size_t i = 0; i < s.count; ++i)
          uvs.push_back(gltf::flipV(Vec2(s.component(i, 0), s.component(i, 1))));
      }
      std::vector<uint32_t> indices;
      if (prim.indices >= 0) {
        const AccessorSpan s = span(prim.indices, "index");
        if (s.components != 1 || s.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT)
          throw BadModel{where + " has indices that are not whole numbers"};
        indices.resize(s.count);
        const auto vertices = static_cast<int64_t>(positions.size());
        for (std::size_t i = 0; i < s.count; ++i) {
          const int64_t v = s.integer(i);
          if (v < 0) throw BadModel{where + " has a negative index " + std::to_string(v)};
          // Checked against this primitive's own vertices, before base is added; otherwise an
          // index could reach another primitive's vertices or past the list.
          if (v >= vertices)
            throw BadModel{where + " has index " + std::to_string(v) + " past its " +
                           std::to_string(vertices) + " vertices"};
          indices[i] = static_cast<uint32_t>(v);
        }
      } else {
        for (std::size_t i = 0; i < positions.size(); ++i) indices.push_back(uint32_t(i));
      }
      if (indices.size() % 3)
        throw BadModel{where + " has " + std::to_string(indices.size()) +
                       " indices, not a whole number of triangles"};
      if (data.vertices.size() + positions.size() > std::numeric_limits<uint32_t>::max())
        throw BadModel{where + " has too many vertices"};
      // File indices start at 0 in each primitive: after a first one of 24 vertices, index 3 of
      // the next becomes 27.
      const auto base = static_cast<uint32_t>(data.vertices.size());
      for (std::size_t i = 0; i < positions.size(); ++i) {
        Vertex v;
        v.position = gltf::mirror(positions[i]);
        if (!normals.empty()) v.normal = gltf::mirror(normals[i]);
        if (!uvs.empty()) v.uv = uvs[i];
        data.vertices.push_back(v);
      }
      // Made before the indices are added, so that firstIndex is where they will start.
      SubMesh sub{static_cast<uint32_t>(data.indices.size()), uint32_t(indices.size())};
      for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        // The mirror turns the winding round (gltf_axes.h).
        data.indices.insert(data.indices.end(),
                            {base + indices[i], base + indices[i + 2], base + indices[i + 1]});
      }
      // Runs after the triangles are stored, because it reads them and the mirrored positions from
      // data.
      if (normals.empty()) smoothNormals(data, sub, base);
      out->subMeshes.push_back(sub);
      subMaterials.push_back(prim.material >= 0 ? at(materials, prim.material, "material")
                                                : nullptr);
    }
    out->touch();
    return out;
  }

  // Normals for a primitive that brings none: each vertex the mean of its triangles' faces.
  static void smoothNormals(MeshData& data, const SubMesh& sub, uint32_t base) {
    for (std::size_t v = base; v < data.vertices.size(); ++v) data.vertices[v].normal = Vec3(0);
    for (uint32_t i = sub.firstIndex; i + 2 < sub.firstIndex + sub.indexCount; i += 3) {
      Vertex &a = data.vertices[data.indices[i]], &b = data.vertices[data.indices[i + 1]],
             &c = data.vertices[data.indices[i + 2]];
      // Left unnormalised: its length is twice the triangle's area, so larger faces weigh more. A
      // right angle with legs 2 and 3 gives 6.
      const Vec3 n = glm::cross(b.position - a.position, c.position - a.position);
      a.normal += n;
      b.normal += n;
      c.normal += n;
    }
    for (std::size_t v = base; v < data.vertices.size(); ++v) {
      Vec3& n = data.vertices[v].normal;
      // A vertex in no triangle, or only in ones without area, has a zero sum that cannot be
      // normalised, so it points up.
      n = glm::dot(n, n) > 0 ? glm::normalize(n) : Vec3(0, 1, 0);
    }
  }

  // Builds a node and its subtree by recursion. The depth limit bounds the stack: roots are at 0,
  // so 64 passes and 65 is refused.
  ModelNode node(int index, int depth, std::set<int>& visiting) const {
    const auto& n = at(g_.nodes, index, "node");
    if (depth > kMaxNodeDepth)
      throw BadModel{"nodes nest deeper than " + std::to_string(kMaxNodeDepth)};
    // visiting holds the path from the root to here, so meeting an index already in it means a
    // cycle.
    if (!visiting.insert(index).second)
      throw BadModel{"node " + std::to_string(index) + " is its own ancestor"};
    ModelNode out;
    out.name = n.name.empty() ? "node " + std::to_string(index) : n.name;
    if (n.matrix.size() == 16) {
      Mat4 m;
      // Both sides store columns first: element 12 lands in m[3][0], the X translation.
      for (int i = 0; i < 16; ++i) m[i / 4][i % 4] = float(n.matrix[static_cast<std::size_t>(i)]);
      const Mat4 mirrorX = glm::scale(Mat4(1), Vec3(-1, 1, 1));
      // Mirroring on both sides keeps this a pose in our space: a translation of 5 along X becomes
      // -5, while a scale is unchanged.
      m = mirrorX * m * mirrorX;
      Vec3 skew;
      Vec4 perspective;
      Quat rotation;
      // A singular matrix, such as one with a zero scale, makes this fail. Skew and perspective
      // are not carried into the node.
      if (!glm::decompose(m, out.scale, rotation, out.position, skew, perspective))
        throw BadModel{"node '" + out.name + "' has a matrix that is not a pose"};
      out.rotation = rotation;
    } else {
      if (n.translation.size() == 3)
        out.position = gltf::mirror(Vec3(n.translation[0], n.translation[1], n.translation[2]));
      if (n.rotation.size() == 4)
        out.rotation =
            gltf::mirror(glm::normalize(makeQuat(float(n.rotation[0]), float(n.rotation[1]),
                                                 float(n.rotation[2]), float(n.rotation[3]))));
      // A scale along the axes looks the same in the mirror, so it is copied as it is.
      if (n.scale.size() == 3) out.scale = Vec3(n.scale[0], n.scale[1], n.scale[2]);
    }
    if (n.mesh >= 0) {
      // Called for its check alone, which throws when the mesh does not exist.
      at(g_.meshes, n.mesh, "mesh");
      out.mesh = n.mesh;
    }
    for (int c : n.children) out.children.push_back(node(c, depth + 1, visiting));
    // Taking the index off the path lets another parent use the same node, which is then built a
    // second time.
    visiting.erase(index);
    return out;
  }

  const tinygltf::Model& g_;
};

// The files a .gltf names (buffers, images) are read only from its own folder, like every
// file a scene names: no absolute paths, no climbing out, no devices.
constexpr std::size_t kMaxModelFileBytes = 256u << 20;

// Expects folder in canonical form. The file is resolved too, links and '..' included, and
// compared name by name: for /a/models, /a/models2/x is refused although the text begins alike. A
// file that does not exist is refused.
bool insideFolder(const std::string& file, const std::filesystem::path& folder) {
  std::error_code ec;
  const auto real = std::filesystem::canonical(file, ec);
  if (ec) return false;
  auto f = real.begin();
  for (auto r = folder.begin(); r != folder.end(); ++r, ++f)
    if (f == real.end() || *f != *r) return false;
  return true;
}

// The callbacks keep this pointer, so the path must live as long as the loader uses them.
tinygltf::FsCallbacks folderOnly(const std::filesystem::path* folder) {
  tinygltf::FsCallbacks fs{};
  // Any file that is there counts as found, so that the read below says why it is refused.
  fs.FileExists = [](const std::string& file, void*) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(file, ec));
  };
  fs.ExpandFilePath = [](const std::string& file, void*) { return file; };
  fs.ReadWholeFile = [](std::vector<unsigned char>* out, std::string* err, const std::string& file,
                        void* user) {
    if (!insideFolder(file, *static_cast<const std::filesystem::path*>(user))) {
      if (err) *err += "'" + file + "' is not a file in the model's folder\n";
      return false;
    }
    std::string bytes, reason;
    if (!readRegularFile(file, kMaxModelFileBytes, bytes, reason)) {
      if (err) *err += reason + "\n";
      return false;
    }
    out->assign(bytes.begin(), bytes.end());
    return true;
  };
  fs.WriteWholeFile = [](std::string* err, const std::string&, const std::vector<unsigned char>&,
                         void*) {
    if (err) *err += "models are never written\n";
    return false;
  };
  fs.user_data = const_cast<std::filesystem::path*>(folder);
  return fs;
}

}  // namespace

// Returns the model, or null with the reason in error. Exceptions thrown while parsing or
// converting become that text instead of reaching the caller.
std::shared_ptr<Model> loadGltfModel(const std::string& path, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = "no such file";
    return nullptr;
  }
  std::error_code folderError;
  // The folder is resolved, not the file, so a model path that is a link to somewhere outside it
  // is refused by the read callback.
  const std::filesystem::path folder = std::filesystem::canonical(
      std::filesystem::absolute(path, folderError).parent_path(), folderError);
  tinygltf::TinyGLTF loader;
  tinygltf::Model gltf;
  // The image loader gets the model while it is still being filled, to look up buffers and views.
  loader.SetImageLoader(&loadImage, &gltf);
  loader.SetFsCallbacks(folderOnly(&folder));
  std::string err, warn;
  bool ok = false;
  try {
    // The ending decides, case included: anything but .gltf is read as binary.
    ok = path.ends_with(".gltf") ? loader.LoadASCIIFromFile(&gltf, &err, &warn, path)
                                 : loader.LoadBinaryFromFile(&gltf, &err, &warn, path);
  } catch (const std::exception& e) {
    err = e.what();
  }
  if (!ok) {
    while (!err.empty() && (err.back() == '\n' || err.back() == ' ')) err.pop_back();
    error = err.empty() ? "not a glTF 2.0 file" : err;
    return nullptr;
  }
  try {
    return Reader(gltf).read(path);
  } catch (const BadModel& bad) {
    error = bad.reason;
  } catch (const std::exception& e) {
    error = e.what();
  }
  return nullptr;
}

}  // namespace ws
