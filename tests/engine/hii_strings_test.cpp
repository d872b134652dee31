/*
 * Checks how the engine chooses the language of a text, adds and changes texts in the string
 * database, and measures and draws them. PublishLanguages fills a package list with texts that are
 * their own language tags, so the text that comes back tells which language was chosen. SetGlobal
 * supplies the platform's language variables. The engine keeps the display language once it has
 * read it, so the order of SetGlobal and the first lookup matters.
 */
#include "base/protocols.h"
#include "engine/hii/glyphs.h"
#include "engine/hii/languages.h"
#include "engine/hii/strings.h"
#include "engine/state.h"
#include "sim/hii/database.h"
#include "sim/hii/firmware_volume.h"
#include "sim/hii/font.h"
#include "tests/support/core/machine_test.h"

namespace zorv::test {
namespace {

using namespace engine;

constexpr efi::StringId kGreeting = 2;

class HiiStringsTest : public MachineTest {
 protected:
  void SetGlobal(const char16_t* name, const std::string& tags) {
    // The variable holds 8-bit characters with a closing NUL, which is part of the stored data.
    variables.Put({name, efi::kGlobalVariableGuid}, ElementBytes(tags + '\0'));
  }

  efi::HiiHandle Publish(ByteSpan packageList) {
    efi::HiiHandle handle = nullptr;
    const auto* header = reinterpret_cast<const efi::HiiPackageListHeader*>(packageList.data());
    EXPECT_OK(database.NewPackageList(nullptr, header, nullptr, &handle));
    return handle;
  }

  // A package list whose kGreeting is, in each language, that language's tag.
  efi::HiiHandle PublishLanguages(std::initializer_list<std::string> languages) {
    sim::PackageList list{.guid = {++published_}};
    for (const std::string& language : languages) list.strings.push_back({language, {{kGreeting, Widen(language)}}});
    return Publish(list.Export());
  }

  sim::HiiDatabase& database = sim::The<sim::HiiDatabase>();

 private:
  // Raised before each use, so that no two lists of one test share a GUID.
  uint32_t published_ = 0;
};

TEST(SelectLanguageTest, MatchesOnThePrimaryTagButPrefersTheWholeCandidate) {
  EXPECT_EQ(SelectLanguage("fr-FR;en-US;en-GB", {"en"}), "en-US");
  EXPECT_EQ(SelectLanguage("en;en-GB;fr-FR", {"en-US"}), "en-GB");
  // The whole tag "en-US" wins over "en-GB", which stands earlier and shares only the primary tag.
  EXPECT_EQ(SelectLanguage("en-GB;en-US;en-AU", {"en-US"}), "en-US");
  EXPECT_EQ(SelectLanguage("zh-cht;chs", {"chs"}), "chs");
  // The order of the wishes decides, not that of the list: the empty wish and "es-ES" find
  // nothing, and "fr-FR" is tried before "de-DE".
  EXPECT_EQ(SelectLanguage("de-DE;fr-FR", {"", "es-ES", "fr-FR", "de-DE"}), "fr-FR");
  EXPECT_EQ(SelectLanguage("es-ES", {"en-US", "-"}), std::nullopt);
}

TEST_F(HiiStringsTest, TextsComeInThePlatformLanguageElseEnglishElseTheFirstLanguage) {
  SetGlobal(u"PlatformLang", "fr-FR");
  EXPECT_EQ(HiiText(PublishLanguages({"en-US", "fr-FR"}), kGreeting), u"fr-FR");
  EXPECT_EQ(HiiText(PublishLanguages({"de-DE", "en-US"}), kGreeting), u"en-US");
  EXPECT_EQ(HiiText(PublishLanguages({"de-DE", "ru-RU"}), kGreeting), u"de-DE");
  // A language asked for by name is used even though the platform language is there too.
  EXPECT_EQ(HiiGetString(PublishLanguages({"fr-FR", "ru-RU"}), kGreeting, "ru-RU"), u"ru-RU");
  EXPECT_EQ(HiiGetString(PublishLanguages({"en-US"}), kGreeting + 1), std::nullopt);
}

TEST_F(HiiStringsTest, ATextThatOnlyAnotherLanguageHasIsStillFound) {
  const efi::HiiHandle handle = PublishLanguages({"en-US", "fr-FR", "de-DE"});
  const Text longText(500, u'x');
  // Text 9 is put straight into the last language, "de-DE", so neither English nor the first
  // language can supply it.
  database.Find(handle)->strings.back().texts[9] = longText;
  EXPECT_EQ(GetStringForPlatformLang(handle, 9).valueOr({}), longText);
}

TEST_F(HiiStringsTest, TheDisplayLanguageIsReadOnceAndThenBelongsToSetup) {
  const efi::HiiHandle handle = PublishLanguages({"fr-FR", "en-US", "de-DE"});
  EXPECT_EQ(HiiText(handle, kGreeting), u"en-US") << "without PlatformLang";
  SetGlobal(u"PlatformLang", "fr-FR");
  // The earlier fallback to English was not kept, so the variable still counts once it appears.
  EXPECT_EQ(HiiText(handle, kGreeting), u"fr-FR");

  SetGlobal(u"PlatformLang", "de-DE");
  EXPECT_EQ(HiiText(handle, kGreeting), u"fr-FR");
  // This lookup follows the variable as it is now, while HiiText stays with the language it has
  // kept.
  EXPECT_EQ(GetStringForPlatformLang(handle, kGreeting).valueOr({}), u"de-DE");
  Languages().display = "en-US";
  EXPECT_EQ(HiiText(handle, kGreeting), u"en-US");
}

TEST_F(HiiStringsTest, TheLanguageListNamesEachLanguageInItselfAndKeepsItsIds) {
  sim::The<sim::FirmwareVolume>().LoadSetupImage();
  const auto* list = HandleProtocol<efi::HiiPackageListProtocol>(machine.imageHandle());
  // The engine's own strings come from the package list on the image handle. They have to be
  // published before the language list is asked for, as the names of languages are added to them.
  engine::State().hiiHandle = Publish({reinterpret_cast<const uint8_t*>(list), list->header.length});
  // The empty entries are skipped, which leaves three languages with Russian at index 1.
  SetGlobal(u"PlatformLangCodes", "en-US;;ru-RU;ko-KR;");

  ASSERT_THAT(EngineLanguageList(), SizeIs(3));
  const Language russian = EngineLanguageList()[1];
  EXPECT_EQ(russian.name, u"Русский");
  // The name is Russian even when it is read as Korean, because it is stored alike in the other
  // languages.
  EXPECT_EQ(HiiGetString(kEngineStrings, russian.nameId, "ko-KR"), u"Русский");
  LoadPlatformLanguages();
  EXPECT_EQ(EngineLanguageList()[1].nameId, russian.nameId);
}

TEST_F(HiiStringsTest, AnAddedTextReachesEveryLanguageOfThePackageAndCanBeWiped) {
  SetGlobal(u"PlatformLangCodes", "en-US;fr-FR;de-DE");
  const efi::HiiHandle handle = PublishLanguages({"en-GB", "de-DE"});
  const efi::StringId id = AddHiiStringAllLanguages(handle, u"secret");
  // The package has "en-GB" where the platform codes only list "en-US", and the text must reach it
  // all the same.
  EXPECT_EQ(HiiGetString(handle, id, "en-GB"), u"secret");
  EXPECT_EQ(HiiGetString(handle, id, "de-DE"), u"secret");

  // Without a text argument the update blanks the string, so that no copy of it stays in the
  // database.
  UpdateHiiStringAllLanguages(handle, id);
  EXPECT_FALSE(database.HoldsText(u"secret"));

  EXPECT_EQ(SetHiiString(handle, id, "fr-FR", u"x"), kInvalidStringId);
  faults.Fail("NewString", Status::kOutOfResources);
  EXPECT_EQ(AddHiiStringAllLanguages(handle, u"x"), kInvalidStringId);
}

TEST_F(HiiStringsTest, ALanguageThatRefusesTheNewIdLendsItsOwn) {
  SetGlobal(u"PlatformLangCodes", "en-US;fr-FR");
  const efi::HiiHandle handle = PublishLanguages({"en-US", "fr-FR"});
  faults.Fail("SetString", Status::kNotFound, 0, 1);
  const efi::StringId id = AddHiiStringAllLanguages(handle, u"text");
  // One refused SetString must not cost a language its text: the id that is returned has to work
  // in both.
  EXPECT_EQ(HiiGetString(handle, id, "en-US"), u"text");
  EXPECT_EQ(HiiGetString(handle, id, "fr-FR"), u"text");
}

TEST_F(HiiStringsTest, ALiveTextIsSetInEveryDeclaredLanguageAndAFailureIsReported) {
  const efi::HiiHandle handle = PublishLanguages({"en-US", "ja-JP", "ru-RU"});
  faults.Fail("SetString", Status::kOutOfResources, 1, 1);
  EXPECT_EQ(SetHiiStringPrintf(handle, kGreeting, u"%d RPM", 900), Status::kOutOfResources);
  // The error is reported, but it does not keep the last language from getting its text.
  EXPECT_EQ(HiiGetString(handle, kGreeting, "ru-RU"), u"900 RPM");

  EXPECT_OK(SetLiveText(handle, kGreeting, Text(2000, u'x')));
  // A live text is cut to 1023 characters and still counts as a success.
  EXPECT_EQ(HiiGetString(handle, kGreeting, "ja-JP"), Text(1023, u'x'));
}

TEST_F(HiiStringsTest, WidthsCountNineteenForACellAndEachGlyphIsFetchedOnce) {
  // Eight narrow characters at 19 each give 152, and only "a" and "b" have to be fetched.
  EXPECT_EQ(GetStringDisplayWidth(u"abababab"), 152);
  EXPECT_EQ(faults.calls("GetGlyph"), 2);
  // The wide character takes two cells, "a" one and the missing glyph one.
  EXPECT_EQ(GetStringDisplayWidth(u"日a\uE000"), 4 * 19) << "a missing glyph is a blank";

  faults.Fail("GetGlyph", Status::kDeviceError);
  // "a" and "b" come from the cache, the fetch of "c" fails, and the measuring ends there with two
  // cells.
  EXPECT_EQ(GetStringDisplayWidth(u"abcab"), 2 * 19);
  FreeGlyphWidthCache();
  EXPECT_EQ(pool.blocksInUse(), 0);
}

TEST_F(HiiStringsTest, RenderingGivesExactlyTheLineInItsColours) {
  constexpr efi::BltPixel kInk = 0xFF0000, kGround = 0x0000FF;
  const Result<RenderedText> line = RenderStringToImage(u"Hi 日", kInk, kGround);
  ASSERT_OK(line);
  // Three narrow characters and a wide one make five cells of 8 pixels.
  EXPECT_EQ(line->width, 40);
  const std::span pixels{reinterpret_cast<const efi::BltPixel*>(line->pixels.data()), line->width * line->height};
  EXPECT_THAT(std::vector(pixels.begin(), pixels.end()),
              AllOf(SizeIs(40 * 19), Contains(kInk), testing::Each(testing::AnyOf(kInk, kGround))));
  // The one block still in use belongs to `line`; the work memory of the drawing is gone.
  EXPECT_EQ(pool.blocksInUse(), 1);
}

}  // namespace
}  // namespace zorv::test
