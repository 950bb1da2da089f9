#pragma once
// The OpenGL ES side of engine/render. Internal: included by the render module's .cpp
// files only, never by a public header.
#include <GLES3/gl3.h>

#include <cstddef>
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/render/gl/InstanceData.h"

namespace engine {
class Mesh;
class Texture;
}

namespace engine::gl {

// A graphics context is current (the platform window is open).
bool ContextReady();
// Changes whenever a context comes or goes; objects of another generation are gone.
std::uint64_t Generation();
// True when a GL object made under `generation` can still be used (and deleted).
bool Alive(std::uint64_t generation);

// Vertex layout of meshes: position, normal, uv (32 bytes, interleaved).
struct MeshBuffers {
    GLuint Vao = 0;
    GLuint Vbo = 0;
    GLuint Ibo = 0;
    GLsizei IndexCount = 0;
    std::uint64_t Generation = 0;
    std::uint64_t Version = 0;
    bool InstanceAttributes = false; // the per-instance attributes are switched on
    ~MeshBuffers();
};

struct TextureObject {
    GLuint Id = 0;
    std::uint64_t Generation = 0;
    std::uint64_t Version = 0;
    ~TextureObject();
};

// Uploads (or refreshes) the mesh and returns its buffers, its vertex array bound.
// Needs a ready context.
MeshBuffers& Prepare(const Mesh& mesh);
// Points the mesh's per-instance attributes at `buffer`, starting with instance `first`.
// The mesh's vertex array must be bound.
void BindInstances(MeshBuffers& mesh, GLuint buffer, std::size_t first);
// Uploads (or refreshes) the texture and returns its name. Needs a ready context.
GLuint Prepare(const Texture& texture);

// Compiles and links a program; on failure logs one error line naming `name` and returns 0.
GLuint CompileProgram(const char* name, const char* vertexSource, const char* fragmentSource);

} // namespace engine::gl
