// Texture objects, the pixel store and read-back. Images are repacked from
// GL 1.1's unpack rules into rows GLES takes as they are, and an RGBA image
// given to an RGB texture loses its alpha here (GLES will not convert).
#include <cstring>

#include "gl_subset/gl_entry_points.h"

using namespace gl_subset;

namespace {

// Returns bytes per pixel for an unsigned-byte client format, such as 3 for GL_RGB. A 0 result
// marks an unsupported format, which glTexImage2D reports as GL_INVALID_ENUM.
int Components(GLenum format) {
  switch (format) {
    case GL_RGB: return 3;
    case GL_RGBA: return 4;
    case GL_LUMINANCE: return 1;
    case GL_ALPHA: return 1;
    case GL_LUMINANCE_ALPHA: return 2;
    default: return 0;
  }
}

// The GLES format an internal format stands for: 3 or 4 channels.
int StoredComponents(GLint internalFormat) {
  switch (internalFormat) {
    case kRgbLegacy:
    case GL_RGB:
    case GL_RGB8: return 3;
    case kRgbaLegacy:
    case GL_RGBA:
    case GL_RGBA8: return 4;
    // A 0 result makes glTexImage2D reject the internal format.
    default: return 0;
  }
}

// Rounds the row up to a multiple of alignment. For example, 5 RGB pixels are 15 bytes, and with
// alignment 4 that gives (15 + 3) / 4 * 4 = 16.
GLint AlignedRowBytes(GLint pixels, int bytesPerPixel, GLint alignment) {
  const GLint bytes = pixels * bytesPerPixel;
  return (bytes + alignment - 1) / alignment * alignment;
}

// The image as tightly packed rows of `stored` channels (3 or 4).
std::vector<unsigned char> Repack(const unsigned char* pixels, GLsizei width, GLsizei height,
                                  GLenum format, int stored) {
  const ClientState& c = state.client;
  const int given = Components(format);
  // A positive row length overrides width as the source row's pixel count; the alignment still
  // applies to it.
  const GLint rowPixels = c.unpackRowLength > 0 ? c.unpackRowLength : width;
  const GLint rowBytes = AlignedRowBytes(rowPixels, given, c.unpackAlignment);
  std::vector<unsigned char> out(static_cast<size_t>(width) * height * stored);
  for (GLsizei y = 0; y < height; ++y) {
    const unsigned char* row =
        pixels + static_cast<size_t>(y + c.unpackSkipRows) * rowBytes + c.unpackSkipPixels * given;
    for (GLsizei x = 0; x < width; ++x) {
      const unsigned char* in = row + static_cast<size_t>(x) * given;
      unsigned char* to = out.data() + (static_cast<size_t>(y) * width + x) * stored;
      // Alpha starts at 255, so RGB and luminance sources become opaque. Only the first `stored`
      // bytes are copied out, so with stored 3 an RGBA source loses its alpha.
      unsigned char rgba[4] = {0, 0, 0, 255};
      switch (format) {
        case GL_LUMINANCE: rgba[0] = rgba[1] = rgba[2] = in[0]; break;
        case GL_LUMINANCE_ALPHA:
          rgba[0] = rgba[1] = rgba[2] = in[0];
          rgba[3] = in[1];
          break;
        case GL_ALPHA:
          rgba[0] = rgba[1] = rgba[2] = 0;
          rgba[3] = in[0];
          break;
        // Covers GL_RGB and GL_RGBA, whose bytes are already in RGB(A) order.
        default: std::memcpy(rgba, in, given); break;
      }
      std::memcpy(to, rgba, stored);
    }
  }
  return out;
}

GLint WrapMode(GLint mode) {
  // GL_CLAMP samples the border colour half a texel at the edge; GLES has no
  // border, and clamping to the edge is the nearest it comes.
  return mode == 0x2900 ? GL_CLAMP_TO_EDGE : mode;
}

}  // namespace

extern "C" {

// Each name GLES returns gets a default TextureObject: no image yet, with the GL 1.1 default min
// filter.
void glGenTextures(GLsizei count, GLuint* names) {
  gles.genTextures(count, names);
  for (GLsizei i = 0; i < count; ++i) state.textures[names[i]];
}

// If a deleted name is the bound one, the binding falls back to 0 in the tracked state, matching
// what GLES does.
void glDeleteTextures(GLsizei count, const GLuint* names) {
  for (GLsizei i = 0; i < count; ++i) {
    state.textures.erase(names[i]);
    if (state.server.texture.bound == names[i]) state.server.texture.bound = 0;
  }
  gles.deleteTextures(count, names);
}

// Name 0 is never reported as a texture, even though binding 0 creates a map entry for it.
GLboolean glIsTexture(GLuint name) {
  return name && state.textures.count(name) ? GL_TRUE : GL_FALSE;
}

void glBindTexture(GLenum target, GLuint name) {
  GL_SUBSET_RECORD(glBindTexture(target, name));
  if (target != GL_TEXTURE_2D) {
    SetError(GL_INVALID_ENUM);
    return;
  }
  state.server.texture.bound = name;
  state.textures[name];  // binding a new name makes the object
  gles.bindTexture(GL_TEXTURE_2D, name);
}

void glTexParameteri(GLenum target, GLenum parameter, GLint value) {
  GL_SUBSET_RECORD(glTexParameteri(target, parameter, value));
  // The min filter is tracked on whichever texture is bound, which may be texture 0.
  if (parameter == GL_TEXTURE_MIN_FILTER) {
    state.textures[state.server.texture.bound].minFilter = static_cast<GLenum>(value);
  }
  // The conversion happens after recording, so a replayed list passes the raw mode and converts it
  // again.
  if (parameter == GL_TEXTURE_WRAP_S || parameter == GL_TEXTURE_WRAP_T) value = WrapMode(value);
  gles.texParameteri(target, parameter, value);
}

void glTexParameterf(GLenum target, GLenum parameter, GLfloat value) {
  // Enum values are whole numbers, so truncating the float keeps them exact.
  glTexParameteri(target, parameter, static_cast<GLint>(value));
}

void glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                  GLint border, GLenum format, GLenum type, const void* pixels) {
  // Enum checks come before value checks, so a call that fails both reports GL_INVALID_ENUM.
  const int stored = StoredComponents(internalFormat);
  if (target != GL_TEXTURE_2D || stored == 0 || Components(format) == 0 ||
      type != GL_UNSIGNED_BYTE) {
    SetError(GL_INVALID_ENUM);
    return;
  }
  if (width < 0 || height < 0 || border != 0 || level < 0) {
    SetError(GL_INVALID_VALUE);
    return;
  }
  // A null pointer gives a zero-filled image of the full size, so GLES never reads unset memory.
  std::vector<unsigned char> image =
      pixels ? Repack(static_cast<const unsigned char*>(pixels), width, height, format, stored)
             : std::vector<unsigned char>(static_cast<size_t>(width) * height * stored);
  // A list keeps the image itself, not the caller's pointer.
  if (state.compilingList) {
    // The captured image is already tightly packed with `stored` channels. On replay, the closure
    // sets alignment 1 and zero skips so Repack copies it unchanged. It saves and restores the
    // pixel store around the call, so the caller's settings survive.
    const GLint rgbFormat = stored == 3 ? GL_RGB : GL_RGBA;
    const bool runNow = RecordInList([=] {
      glPushClientAttrib(kClientPixelStoreBit);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
      glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
      glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
      glTexImage2D(target, level, internalFormat, width, height, 0, rgbFormat, type, image.data());
      glPopClientAttrib();
    });
    // Under kCompile the upload is only recorded, not performed.
    if (!runNow) return;
  }
  // Repacked rows have no padding, so alignment 1 is needed. For example, a 3-pixel RGB row is 9
  // bytes, which is not a multiple of 4.
  gles.pixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gles.texImage2D(GL_TEXTURE_2D, level, stored == 3 ? GL_RGB8 : GL_RGBA8, width, height, 0,
                  stored == 3 ? GL_RGB : GL_RGBA, GL_UNSIGNED_BYTE, image.data());
  // Only a level 0 upload marks the bound texture as having an image.
  if (level == 0) state.textures[state.server.texture.bound].hasImage = true;
}

void glPixelStorei(GLenum parameter, GLint value) {
  ClientState& c = state.client;
  switch (parameter) {
    case GL_UNPACK_ALIGNMENT:
    case GL_PACK_ALIGNMENT:
      // GL accepts only these four alignments; any other value leaves the setting unchanged.
      if (value != 1 && value != 2 && value != 4 && value != 8) {
        SetError(GL_INVALID_VALUE);
        return;
      }
      (parameter == GL_UNPACK_ALIGNMENT ? c.unpackAlignment : c.packAlignment) = value;
      return;
    // Row length and skip values are stored without any range check.
    case GL_UNPACK_ROW_LENGTH: c.unpackRowLength = value; return;
    case GL_UNPACK_SKIP_ROWS: c.unpackSkipRows = value; return;
    case GL_UNPACK_SKIP_PIXELS: c.unpackSkipPixels = value; return;
    default: SetError(GL_INVALID_ENUM);
  }
}

void glReadPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type,
                  void* pixels) {
  const int components = Components(format);
  // Once past this check, components is 3 or 4.
  if ((format != GL_RGB && format != GL_RGBA) || type != GL_UNSIGNED_BYTE) {
    SetError(GL_INVALID_ENUM);
    return;
  }
  // An empty or negative size returns without an error and without touching pixels.
  if (width <= 0 || height <= 0) return;
  // GLES reads RGBA bytes for certain; other layouts are made from them.
  std::vector<unsigned char> rgba(static_cast<size_t>(width) * height * 4);
  // RGBA rows are width * 4 bytes, always a multiple of 4, so alignment 4 reads them with no
  // padding.
  gles.pixelStorei(GL_PACK_ALIGNMENT, 4);
  gles.readPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // The caller's pack alignment sets the output row stride. For example, 5 RGB pixels with
  // alignment 4 give 16-byte rows, and the padding byte is left unwritten.
  const GLint rowBytes = AlignedRowBytes(width, components, state.client.packAlignment);
  auto* out = static_cast<unsigned char*>(pixels);
  for (GLsizei row = 0; row < height; ++row) {
    for (GLsizei column = 0; column < width; ++column) {
      // Copies the first `components` bytes of each RGBA pixel, so a GL_RGB read drops alpha. Rows
      // keep the order GLES returned them in.
      std::memcpy(out + static_cast<size_t>(row) * rowBytes + column * components,
                  rgba.data() + (static_cast<size_t>(row) * width + column) * 4, components);
    }
  }
}

}  // extern "C"
