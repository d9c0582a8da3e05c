/*
 * Converts a model tree into an in-memory glTF document and saves it as one binary file. The
 * Writer does the whole conversion in its constructor: materials first, then the nodes depth
 * first, each part's vertex and index data being appended to a single shared buffer as it is met.
 * Views, accessors, meshes and nodes refer to one another by their index in the document's arrays,
 * so entries are only ever appended, never moved or removed.
 */
#include "glb_writer.h"

#include <tiny_gltf.h>

#include <cstring>

#include "engine/scene/gltf_axes.h"

namespace modelgen {
namespace {

class Writer {
 public:
  explicit Writer(const Model& model) {
    out_.asset.version = "2.0";
    out_.asset.generator = "worksite modelgen";
    // addView writes into buffer 0, so it has to exist before the first node is added.
    out_.buffers.emplace_back();
    // Kept in the model's order, because a part's material number is written out unchanged as an
    // index into this list.
    for (const MaterialLook& m : model.materials()) addMaterial(m);
    tinygltf::Scene scene;
    scene.nodes.push_back(addNode(model.root()));
    out_.scenes.push_back(scene);
    out_.defaultScene = 0;
  }

  tinygltf::Model& result() { return out_; }

 private:
  void addMaterial(const MaterialLook& look) {
    tinygltf::Material m;
    m.name = look.name;
    const Color c = look.baseColor;
    m.pbrMetallicRoughness.baseColorFactor = {c.r, c.g, c.b, c.a};
    m.pbrMetallicRoughness.metallicFactor = look.metallic;
    m.pbrMetallicRoughness.roughnessFactor = look.roughness;
    m.emissiveFactor = {look.emissive.x, look.emissive.y, look.emissive.z};
    // glTF ignores alpha in OPAQUE mode, so any alpha below 1 needs BLEND to show.
    m.alphaMode = c.a < 1 ? "BLEND" : "OPAQUE";
    out_.materials.push_back(m);
  }

  // Appends bytes as a buffer view of its own, four-byte aligned.
  int addView(const void* data, std::size_t size, int target) {
    // glTF wants an accessor's data aligned to its component size, four bytes for the floats and
    // 32-bit indices used here. A buffer of 10 bytes would be padded to 12 first; the padding
    // belongs to no view.
    auto& bytes = out_.buffers[0].data;
    while (bytes.size() % 4) bytes.push_back(0);
    tinygltf::BufferView view;
    view.buffer = 0;
    view.byteOffset = bytes.size();
    view.byteLength = size;
    view.target = target;
    const auto* p = static_cast<const unsigned char*>(data);
    bytes.insert(bytes.end(), p, p + size);
    out_.bufferViews.push_back(view);
    return static_cast<int>(out_.bufferViews.size()) - 1;
  }

  // The count is in elements, not numbers: 24 positions are a count of 24, though they take 72
  // floats. The accessor starts at the beginning of its view.
  int addAccessor(int view, int componentType, int type, std::size_t count) {
    tinygltf::Accessor a;
    a.bufferView = view;
    a.componentType = componentType;
    a.type = type;
    a.count = count;
    out_.accessors.push_back(a);
    return static_cast<int>(out_.accessors.size()) - 1;
  }

  tinygltf::Primitive addPrimitive(const Node::Part& part) {
    std::vector<float> positions, normals, uvs;
    // Starts inside out, so the first vertex sets both corners. The bounds are taken from the
    // mirrored positions, since they must describe the data as stored.
    ws::Vec3 lo(1e30f), hi(-1e30f);
    for (const ws::Vertex& v : part.shape.vertices) {
      const ws::Vec3 p = ws::gltf::mirror(v.position), n = ws::gltf::mirror(v.normal);
      const ws::Vec2 uv = ws::gltf::flipV(v.uv);
      positions.insert(positions.end(), {p.x, p.y, p.z});
      normals.insert(normals.end(), {n.x, n.y, n.z});
      uvs.insert(uvs.end(), {uv.x, uv.y});
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    // A copy, as the part is const and the winding has to change: triangle 0, 1, 2 is stored as 0,
    // 2, 1.
    std::vector<uint32_t> indices = part.shape.indices;
    // The mirror turns the winding round (gltf_axes.h).
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
      std::swap(indices[i + 1], indices[i + 2]);
    const std::size_t count = part.shape.vertices.size();
    tinygltf::Primitive prim;
    prim.mode = TINYGLTF_MODE_TRIANGLES;
    prim.material = part.material;
    const int pos =
        addAccessor(addView(positions.data(), positions.size() * 4, TINYGLTF_TARGET_ARRAY_BUFFER),
                    TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, count);
    // glTF requires minimum and maximum on the POSITION accessor; the others can go without.
    out_.accessors[static_cast<std::size_t>(pos)].minValues = {lo.x, lo.y, lo.z};
    out_.accessors[static_cast<std::size_t>(pos)].maxValues = {hi.x, hi.y, hi.z};
    prim.attributes["POSITION"] = pos;
    prim.attributes["NORMAL"] =
        addAccessor(addView(normals.data(), normals.size() * 4, TINYGLTF_TARGET_ARRAY_BUFFER),
                    TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, count);
    prim.attributes["TEXCOORD_0"] =
        addAccessor(addView(uvs.data(), uvs.size() * 4, TINYGLTF_TARGET_ARRAY_BUFFER),
                    TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC2, count);
    prim.indices = addAccessor(
        addView(indices.data(), indices.size() * 4, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER),
        TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, TINYGLTF_TYPE_SCALAR, indices.size());
    return prim;
  }

  int addNode(const Node& node) {
    tinygltf::Node n;
    n.name = node.name;
    const ws::Vec3 p = ws::gltf::mirror(node.position);
    const ws::Quat q = ws::gltf::mirror(node.rotation);
    // Identity values are left out, since glTF assumes them for a missing property.
    if (p != ws::Vec3(0)) n.translation = {p.x, p.y, p.z};
    if (q != ws::identityQuat()) n.rotation = {q.x, q.y, q.z, q.w};
    if (node.scale != ws::Vec3(1)) n.scale = {node.scale.x, node.scale.y, node.scale.z};
    // glTF does not allow a mesh without primitives, so a node whose parts are all empty is
    // written as a plain node with no mesh.
    bool hasTriangles = false;
    for (const Node::Part& part : node.parts)
      hasTriangles = hasTriangles || !part.shape.indices.empty();
    if (hasTriangles) {
      tinygltf::Mesh mesh;
      mesh.name = node.name;
      for (const Node::Part& part : node.parts)
        if (!part.shape.indices.empty()) mesh.primitives.push_back(addPrimitive(part));
      out_.meshes.push_back(mesh);
      n.mesh = static_cast<int>(out_.meshes.size()) - 1;
    }
    // The node takes its index before its children are added, so the root is node 0. Adding a
    // child can reallocate the node array, so the parent is looked up by index again each time; a
    // reference held across the recursion would dangle.
    const int index = static_cast<int>(out_.nodes.size());
    out_.nodes.push_back(n);
    for (const auto& child : node.children) {
      const int c = addNode(*child);
      out_.nodes[static_cast<std::size_t>(index)].children.push_back(c);
    }
    return index;
  }

  tinygltf::Model out_;
};

}  // namespace

bool writeGlb(const Model& model, const std::string& path, std::string& error) {
  Writer writer(model);
  tinygltf::TinyGLTF gltf;
  // The flags in order: embed images, embed buffers, no pretty printing, binary output.
  if (!gltf.WriteGltfSceneToFile(&writer.result(), path, true, true, false, true)) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace modelgen
