#include <png.h>

#include "base/byte_reader.h"
#include "gfx/decoders.h"

namespace zorv::gfx {
namespace {

// libpng reports an error by a long jump, so the functions that call it hold no object with a destructor.
class PngReader {
 public:
  explicit PngReader(ByteSpan file)
      : in_(file),
        png_(png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, [](png_structp, png_const_charp) {})),
        info_(png_create_info_struct(png_)) {}
  PngReader(const PngReader&) = delete;
  PngReader& operator=(const PngReader&) = delete;
  ~PngReader() { png_destroy_read_struct(&png_, &info_, nullptr); }

  uint32_t width() const { return png_get_image_width(png_, info_); }
  uint32_t height() const { return png_get_image_height(png_, info_); }

  Status ReadHeader() {
    if (!info_) return Status::kOutOfResources;
    if (setjmp(png_jmpbuf(png_))) return Status::kUnsupported;
    png_set_read_fn(png_, &in_, Supply);
    png_set_user_limits(png_, kMaxPictureSide, kMaxPictureSide);
    // Skips texts, profiles and every other chunk that does not make up the pixels.
    png_set_keep_unknown_chunks(png_, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_read_info(png_, info_);
    return IsPictureSize(width(), height()) ? Status::kSuccess : Status::kUnsupported;
  }

  // Leaves colours, not yet premultiplied.
  Status ReadColors(Bitmap& bitmap) {
    if (setjmp(png_jmpbuf(png_))) return Status::kUnsupported;
    png_set_expand(png_);
    png_set_scale_16(png_);
    png_set_gray_to_rgb(png_);
    png_set_bgr(png_);
    png_set_add_alpha(png_, kOpaque, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png_);
    png_read_update_info(png_, info_);
    if (png_get_rowbytes(png_, info_) != width() * sizeof(Pixel)) return Status::kUnsupported;
    for (int pass = 0; pass < passes; ++pass) {
      for (int y = 0; y < bitmap.height(); ++y) png_read_row(png_, reinterpret_cast<png_bytep>(bitmap.row(y)), nullptr);
    }
    return Status::kSuccess;
  }

 private:
  [[noreturn]] static void Fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }

  static void Supply(png_structp png, png_bytep data, size_t size) {
    ByteReader& in = *static_cast<ByteReader*>(png_get_io_ptr(png));
    if (size > in.remaining()) png_error(png, "truncated");
    CopyBytes({data, size}, *in.Bytes(size));
  }

  ByteReader in_;
  png_structp png_;
  png_infop info_;
};

}  // namespace

Result<Bitmap> DecodePng(ByteSpan file) {
  PngReader reader(file);
  TRY(reader.ReadHeader());
  Bitmap bitmap = TRY(Bitmap::Create(reader.width(), reader.height()));
  TRY(reader.ReadColors(bitmap));
  bitmap.SetOpaque(true);
  for (Pixel& pixel : bitmap.pixels()) {
    if (Alpha(pixel) == kOpaque) continue;
    pixel = Premultiply(pixel);
    bitmap.SetOpaque(false);
  }
  return bitmap;
}

}  // namespace zorv::gfx
