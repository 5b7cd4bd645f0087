// The one translation unit that holds the stb implementations the tools use.
#include <cstdlib>
#include <cstring>

#if defined(ISLE_TOOLS_USE_ZLIB)
#include <zlib.h>

// Deflate with zlib at its best level; stb frees the result with free().
static unsigned char* isleZlibCompress(unsigned char* data, int len, int* outLen, int /*quality*/) {
  uLongf bound = compressBound(static_cast<uLong>(len));
  auto* out = static_cast<unsigned char*>(std::malloc(bound));
  if (!out) return nullptr;
  if (compress2(out, &bound, data, static_cast<uLong>(len), Z_BEST_COMPRESSION) != Z_OK) {
    std::free(out);
    return nullptr;
  }
  *outLen = static_cast<int>(bound);
  return out;
}
#define STBIW_ZLIB_COMPRESS isleZlibCompress
#endif

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO_WARNINGS
#include "stb_image.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "stb_image_write.h"

#define STB_RECT_PACK_IMPLEMENTATION
#include "stb_rect_pack.h"
