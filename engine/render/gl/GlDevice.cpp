/*
 * Turns meshes, textures and shader sources into OpenGL ES objects, keeping the first two in the
 * GpuSlot() of the mesh or texture they came from. Two stamps tell whether a slot still holds
 * good: Generation ties it to a graphics context, Version to the content last uploaded. With both
 * matching, Prepare uploads nothing; an old version refills the same GL objects, and another
 * generation makes new ones. For instanced drawing Prepare(mesh) goes first, since BindInstances
 * writes into the vertex array it leaves bound.
 */
#include "engine/render/gl/GlDevice.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Window.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine::gl {

bool ContextReady() { return Window::Current() != nullptr; }
std::uint64_t Generation() { return Window::GraphicsGeneration(); }
bool Alive(std::uint64_t generation) { return generation == Generation() && ContextReady(); }

// Generation here is the member, which hides the function of that name. After a context change the
// new context may have given the same numbers to other objects, so deleting by the stored names
// could destroy live ones.
MeshBuffers::~MeshBuffers() {
    if (!Alive(Generation)) return;
    glDeleteVertexArrays(1, &Vao);
    glDeleteBuffers(1, &Vbo);
    glDeleteBuffers(1, &Ibo);
}

TextureObject::~TextureObject() {
    if (Alive(Generation)) glDeleteTextures(1, &Id);
}

MeshBuffers& Prepare(const Mesh& mesh) {
    std::unique_ptr<MeshBuffers>& slot = mesh.GpuSlot();
    if (slot && slot->Generation == Generation() && slot->Version == mesh.Version()) {
        glBindVertexArray(slot->Vao);
        return *slot;
    }
    // Replacing the slot runs the old object's destructor, which makes no GL calls because its
    // generation has passed. When only the version differs, the names are kept and their data is
    // replaced below.
    if (!slot || slot->Generation != Generation()) {
        slot = std::make_unique<MeshBuffers>();
        slot->Generation = Generation();
        glGenVertexArrays(1, &slot->Vao);
        glGenBuffers(1, &slot->Vbo);
        glGenBuffers(1, &slot->Ibo);
    }
    const std::size_t n = mesh.Positions.size();
    std::vector<float> data;
    data.reserve(n * 8);
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec3& p = mesh.Positions[i];
        // Missing normals become straight up and missing uvs zero, so every vertex fills 8 floats
        // and the fixed stride holds: 3 vertices give 24 floats, 96 bytes.
        const glm::vec3 nrm = i < mesh.Normals.size() ? mesh.Normals[i] : glm::vec3(0, 1, 0);
        const glm::vec2 uv = i < mesh.Uvs.size() ? mesh.Uvs[i] : glm::vec2(0.0f);
        data.insert(data.end(), {p.x, p.y, p.z, nrm.x, nrm.y, nrm.z, uv.x, uv.y});
    }
    // The vertex array is bound first because it records the index buffer binding and the
    // attribute pointers; otherwise they would land in whichever array was current.
    glBindVertexArray(slot->Vao);
    glBindBuffer(GL_ARRAY_BUFFER, slot->Vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, slot->Ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Indices.size() * sizeof(std::uint32_t)),
        mesh.Indices.data(), GL_STATIC_DRAW);
    constexpr GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
    // The mesh's vertex array stays bound: the caller draws with it next.
    slot->IndexCount = static_cast<GLsizei>(mesh.Indices.size());
    slot->Version = mesh.Version();
    return *slot;
}

// A mat4 spans four attribute locations and a mat3 three, so both are set column by column. The
// first instance is chosen by shifting the pointers: at 128 bytes each, `first` 2 gives a base of
// 256, and Color, which follows 16 + 9 floats, starts at 256 + 100 = 356.
void BindInstances(MeshBuffers& mesh, GLuint buffer, std::size_t first) {
    constexpr GLuint model = 3, normal = 7, color = 10, emission = 11;
    // Enabled arrays and divisors are kept by the vertex array, so once per MeshBuffers is enough.
    // Divisor 1 advances an attribute per instance instead of per vertex.
    if (!mesh.InstanceAttributes) {
        for (GLuint a = model; a <= emission; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        mesh.InstanceAttributes = true;
    }
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    constexpr GLsizei stride = sizeof(InstanceData);
    const std::size_t base = first * sizeof(InstanceData);
    const auto at = [base](std::size_t offset) { return reinterpret_cast<const void*>(base + offset); };
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(model + c, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(InstanceData, Model) + c * sizeof(glm::vec4)));
    for (GLuint c = 0; c < 3; ++c)
        glVertexAttribPointer(normal + c, 3, GL_FLOAT, GL_FALSE, stride,
            at(offsetof(InstanceData, NormalMatrix) + c * sizeof(glm::vec3)));
    glVertexAttribPointer(color, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(InstanceData, Color)));
    glVertexAttribPointer(emission, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(InstanceData, Emission)));
}

// The cached path returns without binding, while an upload leaves the texture bound to the active
// unit, so callers must bind the returned name themselves.
GLuint Prepare(const Texture& texture) {
    std::unique_ptr<TextureObject>& slot = texture.GpuSlot();
    if (slot && slot->Generation == Generation() && slot->Version == texture.Version()) return slot->Id;
    if (!slot || slot->Generation != Generation()) {
        slot = std::make_unique<TextureObject>();
        slot->Generation = Generation();
        glGenTextures(1, &slot->Id);
    }
    glBindTexture(GL_TEXTURE_2D, slot->Id);
    const bool single = texture.Format() == TextureFormat::R8;
    // Rows are tightly packed. With GL's default alignment of 4, an R8 row 5 pixels wide would be
    // read as 8 bytes and the picture would skew.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, single ? GL_R8 : GL_RGBA8, texture.Width(), texture.Height(), 0,
        single ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, texture.Pixels().data());
    const bool mipmaps = texture.Filter == TextureFilter::Trilinear;
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    const GLint mag = texture.Filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
    const GLint min = texture.Filter == TextureFilter::Point ? GL_NEAREST
                      : mipmaps                               ? GL_LINEAR_MIPMAP_LINEAR
                                                              : GL_LINEAR;
    const GLint wrap = texture.Wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    slot->Version = texture.Version();
    return slot->Id;
}

namespace {
GLuint Compile(const char* name, GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    Log::Error(std::string("Renderer: the ") + name + (type == GL_VERTEX_SHADER ? " vertex" : " fragment") +
               " shader does not compile: " + log);
    glDeleteShader(shader);
    return 0;
}
} // namespace

GLuint CompileProgram(const char* name, const char* vertexSource, const char* fragmentSource) {
    const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    const GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    // Both stages are compiled before this test, so errors in either are logged in one attempt.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here and go when the program does, which
    // leaves one object to manage.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok) return program;
    char log[1024] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    Log::Error(std::string("Renderer: the ") + name + " program does not link: " + log);
    glDeleteProgram(program);
    return 0;
}

} // namespace engine::gl
