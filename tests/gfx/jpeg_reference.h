// libjpeg-turbo as an independent encoder and decoder.
#pragma once

#include <cstdio>
// This one needs FILE declared first.
#include <jpeglib.h>

#include <cstdlib>
#include <vector>

#include "base/bytes.h"
#include "gfx/bitmap.h"

namespace zorv::test {

struct JpegOptions {
  int blocksAcross = 2;  // of luminance, for each block of chrominance
  int blocksDown = 2;
  int quality = 90;
  unsigned restartInterval = 0;
  bool ownHuffmanTables = false;
  bool progressive = false;
  bool gray = false;
  bool jfif = true;
  std::vector<uint8_t> comment;
};

inline std::vector<uint8_t> EncodeJpeg(gfx::Bitmap& picture, const JpegOptions& options = {}) {
  jpeg_error_mgr errors;
  jpeg_compress_struct jpeg{.err = jpeg_std_error(&errors)};
  jpeg_create_compress(&jpeg);
  uint8_t* data = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&jpeg, &data, &size);
  jpeg.image_width = picture.width();
  jpeg.image_height = picture.height();
  jpeg.input_components = sizeof(gfx::Pixel);
  jpeg.in_color_space = JCS_EXT_BGRA;
  jpeg_set_defaults(&jpeg);
  jpeg_set_quality(&jpeg, options.quality, TRUE);
  jpeg.comp_info[0].h_samp_factor = options.blocksAcross;
  jpeg.comp_info[0].v_samp_factor = options.blocksDown;
  jpeg.restart_interval = options.restartInterval;
  jpeg.optimize_coding = options.ownHuffmanTables;
  jpeg.write_JFIF_header = options.jfif;
  if (options.gray) jpeg_set_colorspace(&jpeg, JCS_GRAYSCALE);
  if (options.progressive) jpeg_simple_progression(&jpeg);

  jpeg_start_compress(&jpeg, TRUE);
  if (!options.comment.empty()) jpeg_write_marker(&jpeg, JPEG_COM, options.comment.data(), options.comment.size());
  while (jpeg.next_scanline < jpeg.image_height) {
    auto* row = reinterpret_cast<JSAMPROW>(picture.row(jpeg.next_scanline));
    jpeg_write_scanlines(&jpeg, &row, 1);
  }
  jpeg_finish_compress(&jpeg);
  jpeg_destroy_compress(&jpeg);
  std::vector<uint8_t> file(data, data + size);
  std::free(data);
  return file;
}

// Repeats chrominance samples, as ours does, instead of interpolating them.
inline gfx::Bitmap ReferenceDecodeJpeg(ByteSpan file) {
  jpeg_error_mgr errors;
  jpeg_decompress_struct jpeg{.err = jpeg_std_error(&errors)};
  jpeg_create_decompress(&jpeg);
  jpeg_mem_src(&jpeg, file.data(), file.size());
  jpeg_read_header(&jpeg, TRUE);
  jpeg.out_color_space = JCS_EXT_BGRA;
  jpeg.do_fancy_upsampling = FALSE;
  jpeg_start_decompress(&jpeg);
  gfx::Bitmap picture = *gfx::Bitmap::Create(jpeg.output_width, jpeg.output_height);
  while (jpeg.output_scanline < jpeg.output_height) {
    auto* row = reinterpret_cast<JSAMPROW>(picture.row(jpeg.output_scanline));
    jpeg_read_scanlines(&jpeg, &row, 1);
  }
  jpeg_destroy_decompress(&jpeg);
  return picture;
}

}  // namespace zorv::test
