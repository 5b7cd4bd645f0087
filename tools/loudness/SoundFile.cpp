/*
 * Builds a whole sound in memory, either by decoding an Ogg Vorbis file chunk by chunk or by
 * reading raw floats from a stream to its end. Both ways end with a positive rate and channel
 * count or throw ToolError.
 */
#include "SoundFile.h"

#define STB_VORBIS_HEADER_ONLY
#include "stb_vorbis.h"
#include "util.h"

namespace isletools {

SoundFile SoundFile::readOgg(const std::string& path) {
  int error = 0;
  stb_vorbis* v = stb_vorbis_open_filename(path.c_str(), &error, nullptr);
  if (!v) throw ToolError(path + ": not an Ogg Vorbis file (stb_vorbis error " + std::to_string(error) + ")");
  stb_vorbis_info info = stb_vorbis_get_info(v);
  SoundFile s;
  s.m_rate = static_cast<int>(info.sample_rate);
  s.m_channels = info.channels;
  std::vector<float> chunk(4096 * static_cast<std::size_t>(info.channels));
  for (;;) {
    // The size passed in counts floats over all channels but the result counts frames, hence the
    // multiplication by the channel count below: a stereo chunk holds 8192 floats, at most 4096
    // frames.
    int got = stb_vorbis_get_samples_float_interleaved(v, info.channels, chunk.data(),
                                                       static_cast<int>(chunk.size()));
    if (got <= 0) break;
    s.m_samples.insert(s.m_samples.end(), chunk.begin(),
                       chunk.begin() + static_cast<long>(got) * info.channels);
  }
  stb_vorbis_close(v);
  if (s.m_rate <= 0 || s.m_channels <= 0) throw ToolError(path + ": no audio in it");
  return s;
}

SoundFile SoundFile::readRawFloat(std::FILE* in, int rate, int channels, const std::string& name) {
  if (rate <= 0 || channels <= 0) throw ToolError(name + ": bad rate or channel count");
  SoundFile s;
  s.m_rate = rate;
  s.m_channels = channels;
  float buffer[4096];
  std::size_t got;
  while ((got = std::fread(buffer, sizeof(float), 4096, in)) > 0) s.m_samples.insert(s.m_samples.end(), buffer, buffer + got);
  // fread gives 0 at the end of the input and on failure alike; only ferror tells them apart.
  if (std::ferror(in)) throw ToolError(name + ": read error");
  if (s.m_samples.size() % static_cast<std::size_t>(channels)) throw ToolError(name + ": ends inside a frame");
  return s;
}

}  // namespace isletools
