#include "host/compression/JpegCompressor.h"

// libjpeg's header needs FILE and size_t declared before it.
#include <csetjmp>
#include <cstdio>
#include <memory>
#include <vector>

#include <jpeglib.h>

namespace pympdf::PymCpr {

namespace {

constexpr size_t kOutputBlock = 16 * 1024;
constexpr int kFullChromaQuality = 90;

// libjpeg reports errors through error_exit, which must not return: it
// jumps back into CPRCompressJPEG, past libjpeg's C frames only.
struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
};

struct Destination {
  jpeg_destination_mgr base;
  JpegWrite write;
  void* context;
  JOCTET* block;
};

[[noreturn]] void ErrorExit(j_common_ptr info) {
  std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}

void SilentMessage(j_common_ptr) {}

void InitDestination(j_compress_ptr info) {
  auto* destination = reinterpret_cast<Destination*>(info->dest);
  destination->base.next_output_byte = destination->block;
  destination->base.free_in_buffer = kOutputBlock;
}

boolean EmptyOutputBuffer(j_compress_ptr info) {
  auto* destination = reinterpret_cast<Destination*>(info->dest);
  if (!destination->write(destination->context, destination->block, kOutputBlock))
    ErrorExit(reinterpret_cast<j_common_ptr>(info));
  InitDestination(info);
  return TRUE;
}

void TermDestination(j_compress_ptr info) {
  auto* destination = reinterpret_cast<Destination*>(info->dest);
  const size_t count = kOutputBlock - destination->base.free_in_buffer;
  if (count != 0 &&
      !destination->write(destination->context, destination->block, static_cast<uint32_t>(count)))
    ErrorExit(reinterpret_cast<j_common_ptr>(info));
}

}  // namespace

int EffectiveJpegQuality(uint32_t quality) {
  if (quality == 0) return kDefaultJpegQuality;
  return quality > 100 ? 100 : static_cast<int>(quality);
}

namespace {

// What one compression works with, reached through one pointer: libjpeg's
// errors jump back into Run, and only that pointer lives across the jump.
struct Job {
  const JpegParameters* parameters;
  int components;
  J_COLOR_SPACE space;
  JpegReadRow read;
  JpegWrite write;
  void* context;
  JSAMPLE* row;
  JOCTET* block;
  jpeg_compress_struct info;
  ErrorManager errors;
  Destination destination;
};

bool Run(Job* job) {
  jpeg_compress_struct& info = job->info;
  info.err = jpeg_std_error(&job->errors.base);
  job->errors.base.error_exit = &ErrorExit;
  job->errors.base.output_message = &SilentMessage;
  if (setjmp(job->errors.jump) != 0) {
    jpeg_destroy_compress(&job->info);
    return false;
  }
  jpeg_create_compress(&info);
  Destination& destination = job->destination;
  destination.base.init_destination = &InitDestination;
  destination.base.empty_output_buffer = &EmptyOutputBuffer;
  destination.base.term_destination = &TermDestination;
  destination.write = job->write;
  destination.context = job->context;
  destination.block = job->block;
  info.dest = &destination.base;

  const JpegParameters& p = *job->parameters;
  info.image_width = p.width;
  info.image_height = p.height;
  info.input_components = job->components;
  info.in_color_space = job->space;
  jpeg_set_defaults(&info);
  // The samples keep their model: YCbCr for RGB, as readers expect; CMYK
  // as plain CMYK without the Adobe marker libjpeg would add, since
  // readers take CMYK under that marker as inverted.
  jpeg_set_colorspace(&info, job->space == JCS_RGB ? JCS_YCbCr : job->space);
  info.write_Adobe_marker = FALSE;
  const int quality = EffectiveJpegQuality(p.quality);
  jpeg_set_quality(&info, quality, TRUE);
  // At the top qualities colour edges stay sharp: no chroma subsampling.
  if (quality >= kFullChromaQuality)
    for (int c = 0; c < info.num_components; ++c)
      info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
  if (job->space != JCS_CMYK && p.hres != 0 && p.vres != 0 && p.hres <= 65535 &&
      p.vres <= 65535) {
    info.write_JFIF_header = TRUE;
    info.density_unit = 1;  // per inch
    info.X_density = static_cast<UINT16>(p.hres);
    info.Y_density = static_cast<UINT16>(p.vres);
  }
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    if (!job->read(job->context, job->row, info.next_scanline)) {
      jpeg_destroy_compress(&info);
      return false;
    }
    JSAMPROW rows[1] = {job->row};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  return true;
}

}  // namespace

int32_t CPRCompressJPEG(JpegReadRow read, JpegWrite write, const JpegParameters* parameters,
                        void* context) {
  if (read == nullptr || write == nullptr || parameters == nullptr) return 0;
  const JpegParameters& p = *parameters;
  int components = 0;
  J_COLOR_SPACE space = JCS_UNKNOWN;
  switch (p.bitsPerPixel) {
    case 8:
      components = 1, space = JCS_GRAYSCALE;
      break;
    case 24:
      components = 3, space = JCS_RGB;
      break;
    case 32:
      components = 4, space = JCS_CMYK;
      break;
    default:
      return 0;
  }
  if (p.width == 0 || p.height == 0 || p.width > JPEG_MAX_DIMENSION ||
      p.height > JPEG_MAX_DIMENSION)
    return 0;
  std::vector<JOCTET> block(kOutputBlock);
  std::vector<JSAMPLE> row(size_t{p.width} * static_cast<size_t>(components));
  auto job = std::make_unique<Job>();
  *job = Job{parameters, components, space, read, write, context, row.data(), block.data(), {}, {}, {}};
  return Run(job.get()) ? 1 : 0;
}

}  // namespace pympdf::PymCpr
