/*
 * Checks the parameter block, gathers the caller's rows into an OpenJPEG image, encodes that into
 * a growing memory buffer and then hands the buffer out in blocks. The stream callbacks share one
 * MemoryFile, reached through OpenJPEG's user-data pointer. The caller's write callback first runs
 * after encoding has succeeded, so an earlier failure leaves no partial output.
 */
#include "host/compression/Jp2Compressor.h"

#include <openjpeg.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace pympdf::PymCpr {

namespace {

constexpr size_t kWriteBlock = 64 * 1024;

// The file as OpenJPEG writes it: it seeks back to fill in box lengths.
struct MemoryFile {
  std::vector<uint8_t> bytes;
  size_t position = 0;
};

OPJ_SIZE_T WriteBytes(void* buffer, OPJ_SIZE_T count, void* data) {
  auto& file = *static_cast<MemoryFile*>(data);
  // Grows only past the end: after a seek back to 10 in a 100-byte file, 4 bytes replace 10 to 13
  // and the size stays 100.
  if (file.position + count > file.bytes.size()) file.bytes.resize(file.position + count);
  std::memcpy(file.bytes.data() + file.position, buffer, count);
  file.position += count;
  return count;
}

OPJ_OFF_T SkipBytes(OPJ_OFF_T count, void* data) {
  auto& file = *static_cast<MemoryFile*>(data);
  if (count < 0 && static_cast<size_t>(-count) > file.position) return -1;
  file.position = static_cast<size_t>(static_cast<OPJ_OFF_T>(file.position) + count);
  // A skip past the end fills the gap with zeros, so the position never lies beyond the bytes
  // held.
  if (file.position > file.bytes.size()) file.bytes.resize(file.position);
  return count;
}

OPJ_BOOL SeekBytes(OPJ_OFF_T offset, void* data) {
  auto& file = *static_cast<MemoryFile*>(data);
  if (offset < 0) return OPJ_FALSE;
  file.position = static_cast<size_t>(offset);
  if (file.position > file.bytes.size()) file.bytes.resize(file.position);
  return OPJ_TRUE;
}

struct ImageDeleter {
  void operator()(opj_image_t* image) const { opj_image_destroy(image); }
};
struct CodecDeleter {
  void operator()(opj_codec_t* codec) const { opj_destroy_codec(codec); }
};
struct StreamDeleter {
  void operator()(opj_stream_t* stream) const { opj_stream_destroy(stream); }
};

// Resolution levels OpenJPEG can make of the smaller side: each halves it.
int ResolutionsFor(uint32_t width, uint32_t height) {
  uint32_t side = std::min(width, height);
  // A smaller side of 20 goes 10, 5, 2, 1 and gives 5 levels; a side of 1 gives 1, and 32 or more
  // gives 6.
  int levels = 1;
  while (levels < 6 && side >= 2) side /= 2, ++levels;
  return levels;
}

}  // namespace

int32_t CPRCompressJP2(Jp2Read read, Jp2Write write, const Jp2Parameters* parameters,
                       void* context) {
  if (read == nullptr || write == nullptr || parameters == nullptr) return 0;
  const Jp2Parameters& p = *parameters;
  // Zero marks an unsupported depth, refused just below.
  const uint32_t components = p.bitsPerPixel == 8 ? 1 : p.bitsPerPixel == 24 ? 3 : 0;
  if (components == 0 || p.width == 0 || p.height == 0 ||
      uint64_t{p.width} * p.height * components > kMaxJp2Samples)
    return 0;

  opj_image_cmptparm_t parts[3] = {};
  for (uint32_t c = 0; c < components; ++c) {
    parts[c].dx = parts[c].dy = 1;
    parts[c].w = p.width;
    parts[c].h = p.height;
    parts[c].prec = 8;
    parts[c].sgnd = 0;
  }
  std::unique_ptr<opj_image_t, ImageDeleter> image(
      opj_image_create(components, parts, components == 1 ? OPJ_CLRSPC_GRAY : OPJ_CLRSPC_SRGB));
  if (!image) return 0;
  image->x0 = image->y0 = 0;
  image->x1 = p.width;
  image->y1 = p.height;

  std::vector<uint8_t> row(p.width);
  for (uint32_t y = 0; y < p.height; ++y) {
    for (uint32_t c = 0; c < components; ++c) {
      if (read(row.data(), c, y, 0, p.width, context) != 0) return 0;
      // Each component has its own plane, so row y starts at y × width whatever the component
      // count.
      OPJ_INT32* samples = image->comps[c].data + static_cast<size_t>(y) * p.width;
      for (uint32_t x = 0; x < p.width; ++x) samples[x] = row[x];
    }
  }

  opj_cparameters_t settings;
  opj_set_default_encoder_parameters(&settings);
  const uint32_t quality = std::clamp<uint32_t>(p.quality, 1, 100);
  settings.tcp_numlayers = 1;
  settings.cp_disto_alloc = 1;
  // Lossless needs both settings: the reversible wavelet here and a rate of 0 below, which
  // OpenJPEG takes as no rate limit.
  settings.irreversible = quality > 1 ? 1 : 0;
  settings.tcp_rates[0] = quality > 1 ? static_cast<float>(quality) : 0.0f;
  settings.numresolution = ResolutionsFor(p.width, p.height);
  // The colour transform mixes three components, so gray must go without it.
  settings.tcp_mct = components == 3 ? 1 : 0;

  std::unique_ptr<opj_codec_t, CodecDeleter> codec(opj_create_compress(OPJ_CODEC_JP2));
  if (!codec || !opj_setup_encoder(codec.get(), &settings, image.get())) return 0;
  MemoryFile file;
  // Declared after file, so that an early return destroys the stream while its buffer still
  // exists.
  std::unique_ptr<opj_stream_t, StreamDeleter> stream(
      opj_stream_create(OPJ_J2K_STREAM_CHUNK_SIZE, OPJ_FALSE));
  if (!stream) return 0;
  // No free function is given, since file is a local that OpenJPEG must not release.
  opj_stream_set_user_data(stream.get(), &file, nullptr);
  opj_stream_set_write_function(stream.get(), &WriteBytes);
  opj_stream_set_skip_function(stream.get(), &SkipBytes);
  opj_stream_set_seek_function(stream.get(), &SeekBytes);
  if (!opj_start_compress(codec.get(), image.get(), stream.get()) ||
      !opj_encode(codec.get(), stream.get()) || !opj_end_compress(codec.get(), stream.get()))
    return 0;
  stream.reset();  // flushes what OpenJPEG still holds

  for (size_t at = 0; at < file.bytes.size(); at += kWriteBlock) {
    // The last block may be short: 150000 bytes go out as 65536, 65536 and 18928.
    const size_t count = std::min(kWriteBlock, file.bytes.size() - at);
    if (write(file.bytes.data() + at, 0, static_cast<uint32_t>(count), context) != 0) return 0;
  }
  return file.bytes.empty() ? 0 : 1;
}

}  // namespace pympdf::PymCpr
