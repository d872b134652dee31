/*
 * Checks that the canvas's fast paths give the same pixels as plain ones, and that clips, wild
 * numbers and lack of memory leave the right pixels alone. Row functions are held against formulas
 * for one pixel, special shaders against the general transform, and a whole scene against itself
 * drawn the slow way. The random data comes from a generator with the default seed, made anew for
 * each test, so a failure repeats with the same numbers.
 */
#include "gfx/canvas.h"

#include <random>

#include "gfx/blur.h"
#include "gfx/font.h"
#include "gfx/raster/shaders.h"
#include "sim/hii/firmware_volume.h"
#include "tests/gfx/cairo_reference.h"
#include "tests/gfx/pictures.h"
#include "tests/support/core/machine_test.h"

namespace zorv::test {
namespace {

using namespace gfx;
using Pixels = std::vector<Pixel>;

class CanvasTest : public MachineTest {
 protected:
  // In runs, so that whole cache lines are clear or opaque too.
  Pixels RandomPixels(size_t count) {
    Pixels pixels(count);
    uint32_t kind = 0;
    for (Pixel& pixel : pixels) {
      // The kind changes at one pixel in 24 on average, between translucent, opaque and clear.
      // Translucent values are premultiplied, since a channel above its alpha would not be a valid
      // pixel.
      if (random() % 24 == 0) kind = random() % 3;
      pixel = kind == 0 ? Premultiply(random()) : kind == 1 ? random() | kBlack : 0;
    }
    return pixels;
  }

  std::mt19937 random;
};

// Counts from 0 to 299 leave every possible remainder after whole vectors, including rows too
// short for one.
TEST_F(CanvasTest, VectorRowsEqualThePixelFunctions) {
  for (int count = 0; count < 300; ++count) {
    const Pixels under = RandomPixels(count);
    // One pixel more than the row, because a tap reads its index and the next: the last index,
    // count - 1, also needs pixel count.
    const Pixels over = RandomPixels(count + 1);
    // Every fifth count uses opaque white, so the case where the colour simply replaces the row is
    // covered as well.
    const Pixel color = count % 5 ? Premultiply(random()) : kWhite;
    // Wraps after 255, so each alpha value occurs, with both 0 and 255 among them.
    const auto alpha = static_cast<uint8_t>(count);
    Bytes coverage;
    std::vector<Tap> taps;
    for (const Pixel pixel : RandomPixels(count)) {
      coverage.push_back(Alpha(pixel));
      // The weight may reach kWeightOne itself, which takes the second pixel alone. For a count of
      // 0 this loop does not run, so nothing is divided by zero.
      taps.push_back({static_cast<int>(random() % count), static_cast<int>(random() % (kWeightOne + 1))});
    }
    const auto check = [&](const char* what, auto fast, auto plain) {
      // Each function works on a fresh copy of the same row, so one check cannot affect the next.
      Pixels row = under;
      fast(row.data());
      for (int i = 0; i < count; ++i) ASSERT_EQ(row[i], plain(i)) << what << ", pixel " << i << " of " << count;
    };
    check(
        "colour", [&](Pixel* row) { BlendColor(row, count, color); }, [&](int i) { return Over(color, under[i]); });
    check(
        "masked colour", [&](Pixel* row) { BlendColor(row, count, color, coverage.data()); },
        [&](int i) { return Over(Fade(color, coverage[i]), under[i]); });
    check(
        "row", [&](Pixel* row) { BlendRow(row, count, over.data()); }, [&](int i) { return Over(over[i], under[i]); });
    check(
        "faded row", [&](Pixel* row) { BlendRow(row, count, over.data(), alpha); },
        [&](int i) { return Over(Fade(over[i], alpha), under[i]); });
    check(
        "masked row", [&](Pixel* row) { BlendRow(row, count, over.data(), coverage.data()); },
        [&](int i) { return Over(Fade(over[i], coverage[i]), under[i]); });
    check(
        "mix", [&](Pixel* row) { MixRows(row, count, under.data(), over.data(), alpha); },
        [&](int i) { return Mix(under[i], over[i], alpha); });
    check(
        "stretch", [&](Pixel* row) { StretchRow(row, count, over.data(), taps.data()); },
        [&](int i) { return Mix(over[taps[i].index], over[taps[i].index + 1], taps[i].weight); });
  }
}

// TransformShader handles any matrix and serves as the reference for the two shaders that handle
// only some.
TEST_F(CanvasTest, ShiftedAndStretchedBitmapsEqualTheGeneralTransform) {
  Pixels pixels = RandomPixels(40 * 30);
  const Bitmap source = Bitmap::Over(pixels, 40, 30);
  const Rect part{3, 2, 35, 26};
  const Rect area{0, 0, 32, 24};
  const auto expectAsGeneral = [&](Shader& fast, const Matrix& toSource) {
    TransformShader general(source, part, toSource);
    for (int y = 0; y < area.bottom; ++y) {
      // Each shader gets a scratch row of its own, or the second could overwrite the pixels
      // expected from the first.
      Pixel scratch[2][32];
      const Pixel* expected = general.Shade(5, y, 27, scratch[0]);
      ASSERT_THAT(std::span(fast.Shade(5, y, 27, scratch[1]), 27), ElementsAreArray(expected, 27));
    }
  };
  // The shift says where the bitmap goes and the matrix where a pixel comes from, hence the
  // opposite signs: column 5 reads column 8 of the source.
  ShiftShader shift(source, -3, -2);
  expectAsGeneral(shift, Matrix::Translation(3, 2));
  // Enlarging, shrinking and mirroring. The last two also reach beyond the part, as 31 * 1.7 is
  // past its right edge at 35, so the clamping must agree too.
  for (const Matrix toSource :
       {Matrix::Scaling(0.37, 0.61), Matrix::Scaling(1.7, 2.3), Matrix{-1, 0, 30, 0, -0.5, 20}}) {
    StretchShader stretch(source, part, toSource, area);
    expectAsGeneral(stretch, toSource);
  }
}

// A soft clip that hides nothing sends everything down the slowest path. The bitmap is wider than a painter's chunk.
TEST_F(CanvasTest, FastFillsEqualTheGeneralOnes) {
  const Bitmap photo = Picture(2100, 9);
  const Bitmap glass = TranslucentPicture(700, 5);
  const auto scene = [&](bool general) {
    Bitmap bitmap = Plain(2200, 20, 0x80402010);
    Canvas canvas(bitmap);
    if (general) canvas.ClipPath(Path::RoundRect(bitmap.bounds(), 0));
    canvas.DrawBitmap(photo, PointF{3, 1});
    canvas.DrawBitmap(glass, RectF{0, 5, 2190, 18}, {.alpha = 200});
    canvas.DrawRoundRect({1.5, 2.25, 2150, 19}, 6, Fill(0x602DD4BF));
    if (general) {
      // A rounded rectangle of radius 0 is the same shape as the plain one, but is filled as a
      // path.
      canvas.DrawPath(Path::RoundRect({7, 7, 2000, 12}, 0), Fill(0x90FF0000));
    } else {
      canvas.DrawRect({7, 7, 2000, 12}, Fill(0x90FF0000));
    }
    return bitmap;
  };
  EXPECT_EQ(Compare(scene(false), scene(true)).largest, 0);
}

// The sanitizers watch the bitmap's edges and the conversions; the frame round the clip shows any other stray write.
TEST_F(CanvasTest, WildCoordinatesStayInsideTheClip) {
  using Limits = std::numeric_limits<float>;
  const float wild[] = {0,
                        1e-30f,
                        -1,
                        32768,
                        -65536.5f,
                        2147483648.0f,
                        -3e9f,
                        -1e20f,
                        1e20f,
                        Limits::max(),
                        Limits::infinity(),
                        -Limits::infinity(),
                        Limits::quiet_NaN()};
  // Three numbers in four are ordinary, from -20 to 59.9, so that many shapes do touch the bitmap
  // of 41 by 37. The rest come from the wild list.
  const auto number = [&] { return random() % 4 ? random() % 800 / 10.0f - 20 : wild[random() % std::size(wild)]; };
  const auto point = [&] { return PointF{number(), number()}; };
  const auto rect = [&] { return RectF{number(), number(), number(), number()}; };
  const Bytes file = sim::ReadBuiltFile(Cairo::kFontFile);
  FontLibrary library;
  Font& font = library.GetFont(*library.AddTypeface(file), 14);
  const Bitmap photo = Picture(9, 7);
  const ColorMatrix matrix{number(), 1e30f, Limits::quiet_NaN()};

  for (int round = 0; round < 4000; ++round) {
    Bitmap bitmap = Plain(41, 37);
    Canvas canvas(bitmap);
    // Odd rounds clip to the whole bitmap, where a stray write leaves its memory. Even rounds keep
    // a frame of four pixels, where it would show as colour.
    const Rect clip = round % 2 ? bitmap.bounds() : bitmap.bounds().Outset(-4);
    canvas.ClipRect(clip);
    if (random() % 4 == 0) canvas.Translate(number(), number());
    if (random() % 4 == 0) canvas.Scale(number(), number());
    if (random() % 4 == 0) canvas.Rotate(number(), point());
    if (random() % 6 == 0) canvas.ClipRect(rect());
    if (random() % 6 == 0) canvas.ClipPath(Path::Polyline({{point(), point(), point()}}));

    Paint paint{kWhite, static_cast<PaintStyle>(random() % 2), number(), random() % 2 == 0};
    if (random() % 16 == 0) paint.blur.radius = number();
    if (random() % 4 == 0) paint.gradient = RadialGradient{point(), number()};
    canvas.DrawRect(rect(), paint);
    canvas.DrawRoundRect(rect(), number(), paint);
    canvas.DrawPolyline({{point(), point(), point(), point()}}, paint);
    canvas.DrawText(u"Wq", point(), font, paint);
    canvas.DrawBitmap(photo, point(), {.colorMatrix = &matrix});
    canvas.DrawBitmap(photo, rect().Round(), rect());
    // The width of this part does not fit an int, so subtracting its sides directly would
    // overflow.
    canvas.DrawBitmap(photo, Rect{INT_MIN, -1, INT_MAX, 5}, rect());

    // A new canvas has none of the round's matrices and clips. It clears just the allowed area, so
    // whatever colour remains was drawn outside it.
    Canvas eraser(bitmap);
    eraser.ClipRect(clip);
    eraser.Clear();
    ASSERT_EQ(Compare(bitmap, Plain(41, 37)).largest, 0) << "round " << round;
  }
}

TEST_F(CanvasTest, LineWithoutAntiAliasingFillsWholePixels) {
  Bitmap bitmap = Plain(3, 4);
  // The line covers 1.2 to 3.2 down and 0 to 2 across. Only pixels whose centre lies inside are
  // filled: rows 1 and 2, with centres at 1.5 and 2.5, but not row 3 at 3.5.
  Canvas(bitmap).DrawLine({0, 2.2}, {2, 2.2}, {.color = kWhite, .strokeWidth = 2, .antiAlias = false});
  EXPECT_THAT(bitmap.pixels(), ElementsAre(0, 0, 0, kWhite, kWhite, 0, kWhite, kWhite, 0, 0, 0, 0));
}

TEST_F(CanvasTest, BlurStylesSoftenTheirSideOfTheEdge) {
  const auto draw = [](BlurStyle style, const Rect& clip) {
    Bitmap bitmap = Plain(60, 60);
    Canvas canvas(bitmap);
    canvas.ClipRect(clip);
    canvas.DrawRect({15, 15, 45, 45}, {.color = kWhite, .blur = {8, style}});
    const auto at = [&](int x) { return int{Alpha(bitmap.row(30)[x])}; };
    // The left edge is at 15, so these columns lie far outside, just outside, just inside and in
    // the middle. That tells the four styles apart.
    return std::array{at(6), at(13), at(16), at(30)};
  };
  const auto faint = AllOf(testing::Gt(50), testing::Lt(128));
  const auto strong = AllOf(testing::Gt(128), testing::Lt(205));
  const Rect all{0, 0, 60, 60};
  EXPECT_THAT(draw(BlurStyle::kNormal, all), ElementsAre(0, faint, strong, 255));
  EXPECT_THAT(draw(BlurStyle::kSolid, all), ElementsAre(0, faint, 255, 255));
  EXPECT_THAT(draw(BlurStyle::kOuter, all), ElementsAre(0, faint, 0, 0));
  EXPECT_THAT(draw(BlurStyle::kInner, all), ElementsAre(0, 0, strong, 255));
  // A shape wholly outside the clip still casts its glow into it.
  EXPECT_EQ(draw(BlurStyle::kNormal, {0, 29, 14, 31})[1], draw(BlurStyle::kNormal, all)[1]);
}

TEST_F(CanvasTest, ColorMatrixWorksOnColoursNotOnPremultipliedPixels) {
  // Each group of five makes one output channel from red, green, blue, alpha and a constant. Red
  // becomes the old blue, 0, green is 300 cut to 255, blue is 255 - 55 = 200, and alpha is 2 * 128
  // cut to 255. From a premultiplied red of 128, blue would come out as 73.
  const ColorMatrix swapAndOffset{0, 0, 1, 0, 0, /**/ 0, 0, 0, 0, 300, /**/ 1, 0, 0, 0, -55, /**/ 0, 0, 0, 2, 0};
  const Bitmap source = Plain(1, 1, 0x80FF0000);
  Bitmap bitmap = Plain(1, 1);
  Canvas(bitmap).DrawBitmap(source, PointF{}, {.colorMatrix = &swapAndOffset});
  EXPECT_EQ(bitmap.row(0)[0], Argb(255, 0, 255, 200));
}

TEST_F(CanvasTest, WithoutMemoryMasksAndBlursAreLeftOut) {
  Bitmap bitmap = Plain(30, 30, 0x80000000);
  // The limit is set after the bitmap exists, so only the memory needed by later steps is refused.
  pool.LimitBlockSize(16);
  EXPECT_EQ(Bitmap::Create(30, 30).status(), Status::kOutOfResources);
  BoxBlur(bitmap);
  Canvas canvas(bitmap);
  canvas.DrawRect({5, 5, 25, 25}, {.color = kWhite, .blur = {3}});
  // When the mask cannot be made, the clip must hide everything. If it were ignored, the next call
  // would paint the whole bitmap white.
  canvas.ClipPath(Path::RoundRect({5, 5, 25, 25}, 4));
  canvas.DrawColor(kWhite);
  EXPECT_THAT(bitmap.pixels(), testing::Each(0x80000000));
}

TEST_F(CanvasTest, BoxBlurEqualsTwoPlainPassesOfTwentyOne) {
  // Sums 21 samples and rounds down. The result is opaque whatever alpha went in, which is also
  // what the blur must produce.
  const auto average = [](auto pixelAt) {
    uint32_t red = 0, green = 0, blue = 0;
    for (int offset = -10; offset <= 10; ++offset) {
      red += Red(pixelAt(offset));
      green += Green(pixelAt(offset));
      blue += Blue(pixelAt(offset));
    }
    return Argb(255, red / 21, green / 21, blue / 21);
  };
  for (const auto& size : {Rect{0, 0, 1, 1}, Rect{0, 0, 5, 40}, Rect{0, 0, 64, 33}}) {
    const int width = size.width(), height = size.height();
    Pixels pixels = RandomPixels(width * height);
    // Full white must stay 255 after both passes, so a division that loses even a fraction shows
    // here.
    std::fill_n(pixels.begin(), pixels.size() / 2, kWhite);
    Pixels expected;
    for (int i = 0; i < width * height; ++i) {
      // Rows are averaged and rounded first, then columns. Positions past an edge repeat the edge
      // pixel, which matters most for sizes smaller than the window.
      expected.push_back(average([&](int dy) {
        const int y = std::clamp(i / width + dy, 0, height - 1);
        return average([&](int dx) { return pixels[y * width + std::clamp(i % width + dx, 0, width - 1)]; });
      }));
    }
    // The bitmap works on the vector's own memory, so the blur replaces the input and the expected
    // values have to be computed before it.
    Bitmap bitmap = Bitmap::Over(pixels, width, height);
    BoxBlur(bitmap);
    EXPECT_EQ(pixels, expected);
  }
}

}  // namespace
}  // namespace zorv::test
