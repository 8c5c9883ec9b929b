// One vertex buffer that a frame's streamed data (instances, line, particle and overlay
// vertices) is appended to, kept from frame to frame (internal to the renderer).
//
// Rules: Begin() at the start of each frame hands the buffer's old storage to the driver (the
// last frame's draws may still read it) and starts again at offset 0; Push() writes at a fresh
// offset that no draw of this frame has been given, without waiting on the driver, and returns
// the buffer and offset it went to (left bound to GL_ARRAY_BUFFER). A frame that needs more than
// the buffer holds grows it: the old buffer is kept, with what was written to it, until the
// next Begin, so data written earlier in the frame stays where its range says.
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

    struct Range {
        GLuint buffer = 0;
        size_t offset = 0;
    };
    void Begin();
    Range Push(const void* data, size_t bytes);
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
