#pragma once
// Triangle meshes for low-poly content. Vertices are not shared between faces, so every face keeps its
// own normal (flat shading).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace qv {

class Mesh {
public:
    Mesh();
    /// A copy is a new mesh to the GPU caches: it gets its own id.
    Mesh(const Mesh& other);
    /// Takes the other's data; keeps this mesh's id and asks for a re-upload.
    Mesh& operator=(const Mesh& other);

    std::string name;
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    /// Vertex colours, multiplied with the material colour by the vertex's tint weight.
    std::vector<Color> colors;
    /// Per vertex: 0 keeps the vertex colour as it is, 1 multiplies it by the material colour (team parts).
    std::vector<float> tints;
    std::vector<uint32_t> indices;

    Vec3 boundsMin{0}, boundsMax{0};

    /// Unique for the life of the process: GPU caches key on it, never on the address.
    uint64_t id() const { return id_; }
    /// Bumped by MarkChanged(); the renderer re-uploads a mesh whose version moved.
    uint32_t version() const { return version_; }
    /// Call after editing the arrays: recomputes the bounds and asks for a re-upload.
    void MarkChanged();
    size_t vertexCount() const { return positions.size(); }
    size_t triangleCount() const { return indices.size() / 3; }
    /// True when every array has one entry per vertex and every index is in range.
    bool IsValid() const;

private:
    uint64_t id_;
    uint32_t version_ = 0;
};

}  // namespace qv
