// One vertex buffer that a frame's streamed data (instances, line, particle and overlay
// vertices) is appended to, kept from frame to frame (internal to the renderer).
//
// Rules: Begin() at the start of each frame hands the buffer's old storage to the driver (the
// last frame's draws may still read it) and starts again at offset 0; Push() writes at a fresh
// offset that no draw of this frame has been given, without waiting on the driver, and returns
// that offset in the bound buffer. A frame that needs more than the buffer holds grows it: the
// old buffer is kept until the next Begin, so draws already issued keep their data.
#pragma once

#include <GL/gl.h>

#include <cstddef>
#include <vector>

namespace engine {

class StreamBuffer {
public:
    StreamBuffer() = default;
    ~StreamBuffer();
    StreamBuffer(const StreamBuffer&) = delete;
    StreamBuffer& operator=(const StreamBuffer&) = delete;

    void Begin();
    // Binds the buffer to GL_ARRAY_BUFFER and writes the bytes; their offset in it.
    size_t Push(const void* data, size_t bytes);
    // Buffer objects made since start-up (flat once the frame's size is known).
    int created() const { return _created; }
    size_t capacity() const { return _capacity; }
    void Release();

private:
    GLuint _buffer = 0;
    size_t _capacity = 0, _used = 0;
    std::vector<GLuint> _retired;
    int _created = 0;
};

}  // namespace engine
