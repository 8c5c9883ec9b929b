#include "platform/render/stream_buffer.h"

#include <GL/glext.h>

#include <algorithm>
#include <cstring>

namespace engine {

namespace {
// Each write starts on this boundary (vertex attributes like aligned offsets).
constexpr size_t kAlign = 64;
constexpr size_t kFirstCapacity = 256 * 1024;
}  // namespace

StreamBuffer::~StreamBuffer() { Release(); }

void StreamBuffer::Release() {
    if (!_retired.empty()) glDeleteBuffers(static_cast<GLsizei>(_retired.size()), _retired.data());
    _retired.clear();
    if (_buffer) glDeleteBuffers(1, &_buffer);
    _buffer = 0;
    _capacity = _used = 0;
}

void StreamBuffer::Begin() {
    if (!_retired.empty()) glDeleteBuffers(static_cast<GLsizei>(_retired.size()), _retired.data());
    _retired.clear();
    _used = 0;
    if (!_buffer) return;
    // Orphaned: the driver keeps the old storage for the draws that still read it.
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_capacity), nullptr, GL_STREAM_DRAW);
}

StreamBuffer::Range StreamBuffer::Push(const void* data, size_t bytes) {
    const size_t at = (_used + kAlign - 1) / kAlign * kAlign;
    if (!_buffer || at + bytes > _capacity) {
        // Grown: draws already issued this frame keep the old buffer until the next Begin.
        if (_buffer) _retired.push_back(_buffer);
        _capacity = std::max(std::max(kFirstCapacity, _capacity * 2), bytes * 2);
        glGenBuffers(1, &_buffer);
        ++_created;
        glBindBuffer(GL_ARRAY_BUFFER, _buffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_capacity), nullptr, GL_STREAM_DRAW);
        _used = 0;
        return Push(data, bytes);
    }
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    if (bytes > 0) {
        // Unsynchronised: this range is new to the frame, no draw reads it yet.
        void* dst = glMapBufferRange(GL_ARRAY_BUFFER, static_cast<GLintptr>(at), static_cast<GLsizeiptr>(bytes),
                                     GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_INVALIDATE_RANGE_BIT);
        if (dst) {
            std::memcpy(dst, data, bytes);
            glUnmapBuffer(GL_ARRAY_BUFFER);
        } else {
            glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(at), static_cast<GLsizeiptr>(bytes), data);
        }
    }
    _used = at + bytes;
    return {_buffer, at};
}

}  // namespace engine
