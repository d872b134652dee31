#include "gfx/font.h"

#include "gfx/canvas.h"
#include "sim/hii/firmware_volume.h"
#include "tests/gfx/cairo_reference.h"
#include "tests/gfx/pictures.h"
#include "tests/support/core/machine_test.h"

namespace zorv::test {
namespace {

using namespace gfx;

class FontTest : public MachineTest {
 protected:
  static Bitmap Drawn(Font& font, TextView text, const Paint& paint = Fill(kWhite)) {
    Bitmap bitmap = Plain(300, 40);
    Canvas(bitmap).DrawText(text, {10, 28}, font, paint);
    return bitmap;
  }

  static Rect Ink(const Bitmap& bitmap) {
    Rect ink;
    for (int y = 0; y < bitmap.height(); ++y) {
      for (int x = 0; x < bitmap.width(); ++x) ink = bitmap.row(y)[x] ? ink.Union(Rect::At(x, y, 1, 1)) : ink;
    }
    return ink;
  }

  Bytes latin = sim::ReadBuiltFile(Cairo::kFontFile);
  Bytes symbols = sim::ReadBuiltFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  FontLibrary library;
  Typeface* first = *library.AddTypeface(latin);
  Typeface* second = *library.AddTypeface(symbols);
  Font& font = library.GetFont(nullptr, 18);
};

TEST_F(FontTest, MeasuringAgreesWithDrawingWholeOrByTheCharacter) {
  const TextView text = u"AVATAR Today → Загрузка_";
  const Bitmap whole = Drawn(font, text);
  EXPECT_NEAR(Ink(whole).right, 10 + font.Measure(text), 1.5);
  EXPECT_GE(Ink(whole).top, 28 - font.metrics().ascent);
  EXPECT_LE(Ink(whole).bottom, 28 + font.metrics().descent);

  Bitmap piecewise = Plain(300, 40);
  TextPen pen(font);
  for (const char16_t& character : text) {
    Canvas(piecewise).DrawText({&character, 1}, {10 + pen.Advance(character), 28}, font, Fill(kWhite));
  }
  EXPECT_EQ(Compare(whole, piecewise).largest, 0);
}

// A view sized to the measure must not lose the last column of a letter that ends part of the way into a pixel.
TEST_F(FontTest, TheMeasureTakesInEveryColumnThatIsDrawn) {
  for (const TextView text : {u"Default(F5)", u"Advanced Mode(F7)", u"Save & Exit(F10)", u"QxMode(F7)"}) {
    for (int size = 12; size <= 24; ++size) {
      Font& sized = library.GetFont(nullptr, size);
      EXPECT_LE(Ink(Drawn(sized, text)).right, 10 + sized.Measure(text)) << ToUtf8(text) << " at " << size;
    }
  }
}

TEST_F(FontTest, PairsAreKerned) { EXPECT_LT(font.Measure(u"AVAVAVAV") + 3, font.Measure(u"AAAAVVVV")); }

TEST_F(FontTest, MissingCharactersComeFromTheFallbackList) {
  Font& fallback = library.GetFont(second, 18);
  EXPECT_EQ(Compare(Drawn(font, u"→"), Drawn(fallback, u"→")).largest, 0);
  EXPECT_NE(Compare(Drawn(font, u"g"), Drawn(fallback, u"g")).largest, 0);

  // A surrogate pair is one character; what no typeface has, and half a pair, show the same mark.
  const Bitmap mark = Drawn(font, u"設");
  EXPECT_FALSE(Ink(mark).empty());
  EXPECT_EQ(Compare(Drawn(font, u"\U0001D538"), Drawn(fallback, u"\U0001D538")).largest, 0);
  EXPECT_NE(Compare(Drawn(font, u"\U0001D538"), mark).largest, 0);
  EXPECT_EQ(Compare(Drawn(font, u"\xD835"), mark).largest, 0);
}

TEST_F(FontTest, GlowReachesBeyondTheLetters) {
  const Rect sharp = Ink(Drawn(font, u"HH"));
  const Rect glowing = Ink(Drawn(font, u"HH", {.color = kWhite, .blur = {4}}));
  EXPECT_TRUE(glowing.Contains(sharp.Outset(2)));
  EXPECT_TRUE(sharp.Outset(4).Contains(glowing));
}

TEST_F(FontTest, BrokenFilesAreRefusedAndLeaveTextEmpty) {
  FontLibrary broken;
  EXPECT_FALSE(broken.AddTypeface({}));
  EXPECT_FALSE(broken.AddTypeface(ByteSpan{latin}.first(300)));
  Font& nothing = broken.GetFont(nullptr, -5);
  EXPECT_EQ(nothing.Measure(u"Boot"), 0);
  EXPECT_TRUE(Ink(Drawn(nothing, u"Boot")).empty());
}

}  // namespace
}  // namespace zorv::test
