// The members of the POST screen protocol that are no dialogs, and the forwarding of those that are.
#include "base/format.h"
#include "base/protocols.h"
#include "engine/hii/strings.h"
#include "post/post_state.h"
#include "post/screen/progress_bar.h"
#include "strings/text_screen.h"
#include "tests/textui/text_screen_test.h"
#include "textui/post_text.h"
#include "textui/sign_on.h"
#include "uefi/board/post_add_on.h"

namespace zorv::test {
namespace {

using PostMessagesTest = TextScreenTest;

TEST_F(PostMessagesTest, ScrollWhenTheAreaIsFull) {
  textui::SetPostTextTop(0);
  for (int i = 1; i <= 30; ++i) EXPECT_OK(post->DisplayPostMessage(Format(u"M%d", i).c_str()));
  EXPECT_EQ(console.Row(0), u"M7");
  EXPECT_EQ(console.Row(23), u"M30");

  EXPECT_OK(post->DisplayPostMessageEx(u"tail", efi::kPostMessageAtCursor));
  EXPECT_THAT(Rows(22, 2), ElementsAre(u"M30", u"tail"));
}

TEST_F(PostMessagesTest, EarlyOnesAppearBelowTheLogo) {
  for (const char16_t* line : {u"one", u"two", u"three"}) EXPECT_OK(post->DisplayPostMessage(line));
  EXPECT_EQ(console.written(), u"");

  textui::SetPostTextTop(5);
  EXPECT_THAT(Rows(4, 5), ElementsAre(u"", u"one", u"two", u"three", u""));
  size_t column = 9, row = 9;
  EXPECT_OK(post->GetPostCursorPosition(&column, &row));
  EXPECT_EQ(std::pair(column, row), std::pair(0ul, 8ul));
}

TEST_F(PostMessagesTest, OfTooManyEarlyOnesTheLastAreKept) {
  for (int i = 1; i <= 22; ++i) EXPECT_OK(post->DisplayPostMessage(Format(u"M%d", i).c_str()));
  textui::SetPostTextTop(5);
  EXPECT_THAT(Rows(4, 2), ElementsAre(u"", u"M4"));
  EXPECT_EQ(console.Row(23), u"M22");
}

TEST_F(PostMessagesTest, TextLeftAtTheCursorMovesBelowTheLogoWithTheRest) {
  EXPECT_OK(post->DisplayPostMessage(u"one"));
  EXPECT_OK(post->DisplayPostMessageEx(u"two", efi::kPostMessageAtCursor));
  textui::SetPostTextTop(5);
  EXPECT_THAT(Rows(4, 3), ElementsAre(u"", u"one", u"two"));

  EXPECT_OK(post->DisplayPostMessageEx(u"three", efi::kPostMessageAtCursor));
  EXPECT_THAT(Rows(0, 8), ElementsAre(u"", u"", u"", u"", u"", u"one", u"twothree", u""));
  size_t column = 0, row = 0;
  EXPECT_OK(post->GetPostCursorPosition(&column, &row));
  EXPECT_EQ(std::pair(column, row), std::pair(8ul, 6ul));
}

TEST_F(PostMessagesTest, OfTooManyEarlyOnesTheRowAtTheCursorIsKeptLast) {
  for (int i = 1; i <= 22; ++i) EXPECT_OK(post->DisplayPostMessage(Format(u"M%d", i).c_str()));
  EXPECT_OK(post->DisplayPostMessageEx(u"tail", efi::kPostMessageAtCursor));
  textui::SetPostTextTop(5);
  EXPECT_OK(post->DisplayPostMessageEx(u"!", efi::kPostMessageAtCursor));
  EXPECT_THAT(Rows(4, 2), ElementsAre(u"", u"M5"));
  EXPECT_THAT(Rows(22, 2), ElementsAre(u"M22", u"tail!"));
}

TEST_F(PostMessagesTest, AreCutByTheCellsTheyTakeWhichEscapesDoNot) {
  constexpr TextView kRed = u"\x1B[1;37;41m";
  const Text eighty(80, u'x');
  const struct {
    Text message;
    std::vector<Text> rows;  // then the next message
    textui::Attribute secondRow;
  } cases[] = {
      {Text{kRed} + eighty, {eighty, u"next", u""}, 0x07},
      {Text{kRed} + eighty + u"y", {eighty, u"y", u"next"}, 0x07},
      // An escape where the row is full colours what follows it on the next.
      {eighty + Text{kRed} + u"yz", {eighty, u"yz", u"next"}, 0x4F},
  };
  for (const auto& [message, rows, secondRow] : cases) {
    textui::ClearScreen();
    textui::ResetPostTextArea();
    textui::SetPostTextTop(0);
    EXPECT_OK(post->DisplayPostMessage(message.c_str()));
    EXPECT_OK(post->DisplayPostMessage(u"next"));
    EXPECT_EQ(Rows(0, 3), rows) << ToUtf8(message);
    EXPECT_EQ(console.CellAt(79, 0).attribute, message.starts_with(kRed) ? 0x4F : 0x07);
    EXPECT_EQ(console.CellAt(0, 1).attribute, secondRow);
  }
}

TEST_F(PostMessagesTest, GoOnAtTheCursor) {
  textui::SetPostTextTop(0);
  for (const char16_t* piece : {u"AB", u"CD", u"\n中", u"x", u"\r\na\rb"}) {
    EXPECT_OK(post->DisplayPostMessageEx(piece, efi::kPostMessageAtCursor));
  }
  EXPECT_OK(post->SetPostCursorPosition(78, 3));
  EXPECT_OK(post->DisplayPostMessage(u"wrap"));
  EXPECT_THAT(Rows(0, 5), ElementsAre(u"ABCD", u"中x", u"b", Text(78, u' ') + u"wr", u"ap"));
}

TEST_F(PostMessagesTest, TakeTheirColourFromTheAttributeOrAnEscape) {
  textui::SetPostTextTop(0);
  EXPECT_OK(post->DisplayPostMessage(u"\x1B[1;37;41mAB"));
  EXPECT_OK(post->SetPostAttribute(0x2E));
  EXPECT_OK(post->DisplayPostMessage(u"CD"));
  EXPECT_THAT(Rows(0, 2), ElementsAre(u"AB", u"CD"));
  EXPECT_EQ(console.CellAt(1, 0).attribute, 0x4F);
  EXPECT_EQ(console.CellAt(1, 1).attribute, 0x2E);
}

TEST_F(PostMessagesTest, AreRefusedDuringSetupAndWithoutAConsole) {
  EXPECT_EQ(post->DisplayPostMessageEx(u"x", 2), Status::kUnsupported);
  post::Post().messagesEnabled = false;
  EXPECT_EQ(post->DisplayPostMessage(u"x"), Status::kUnsupported);

  post::Post().messagesEnabled = true;
  System().conOut = nullptr;
  EXPECT_EQ(post->DisplayPostMessage(u"x"), Status::kNotReady);
  EXPECT_EQ(post->DisplayMessageBox(u"a", u"b", efi::MessageBoxType::kOk, nullptr), Status::kNotReady);
}

TEST_F(PostMessagesTest, SignOnLinesAreFilledInOnce) {
  for (int run = 0; run < 2; ++run)
    textui::FormatSignOnStrings([](TextView) -> Result<Text> { return Status::kNotFound; });
  EXPECT_THAT(engine::EngineText(str::kTitleLine), HasText(u" 2019 "));
  EXPECT_THAT(engine::EngineText(str::kVersionLine), AllOf(HasText(u"2.17.1246"), HasText(u" 2019 ")));
}

TEST_F(PostMessagesTest, ProgressBarGrowsOverTheLogoInWholeSteps) {
  constexpr uint32_t kGray = 0xC0C0C0, kLogo = 0x123456;
  EXPECT_EQ(post->AdvanceProgressBar(), Status::kUnsupported);
  EXPECT_EQ(post->InitProgressBar(10, 10, 100, 8, 0), Status::kInvalidParameter);
  EXPECT_OK(post->InitProgressBar(10, 10, 100, 8, 3));
  post::Post().quietBoot = post::QuietBoot::kLogo;
  display.Fill(kLogo);

  post::ShowProgressBar();
  EXPECT_EQ(display.PixelAt(42, 14), kGray);
  EXPECT_EQ(display.PixelAt(43, 14), 0);
  EXPECT_EQ(display.PixelAt(108, 14), kGray);
  for (int i = 0; i < 5; ++i) EXPECT_OK(post->AdvanceProgressBar());
  EXPECT_EQ(display.PixelAt(100, 14), kGray);
  EXPECT_EQ(display.PixelAt(109, 14), kLogo);
}

TEST_F(PostMessagesTest, GraphicsTextAndTheSwitchNeedTheLogo) {
  EXPECT_EQ(post->DisplayGraphicsText(u"Hi", 20, 30, 0, 0xFFFFFF, 0x0000FF), Status::kUnsupported);
  EXPECT_EQ(post->SwitchToPostScreen(), Status::kUnsupported);

  post::Post().quietBoot = post::QuietBoot::kLogo;
  display.TakeDrawnAreas();
  EXPECT_OK(post->DisplayGraphicsText(u"", 20, 30, 0, 0xFFFFFF, 0x0000FF));
  EXPECT_OK(post->DisplayGraphicsText(u"Hi", 20, 30, 0, 0xFFFFFF, 0x0000FF));
  EXPECT_THAT(display.TakeDrawnAreas(), ElementsAre(sim::Display::Area{20, 30, 16, 19}));

  EXPECT_OK(post->DisplayPostMessage(u"early"));
  EXPECT_OK(post->SwitchToPostScreen());
  EXPECT_EQ(post->GetPostStatus(), 1);
  EXPECT_THAT(console.Contents(), HasText(u"early"));
}

TEST_F(PostMessagesTest, AnAddOnGetsTheEnginesDataBeforeEachDialog) {
  static std::vector<int> calls;
  static efi::PostAddOnProtocol addOn{};
  addOn.SetEngineData = [](efi::AddOnData index, efi::Boolean, void* value, void* second) EFIAPI {
    calls.push_back(static_cast<int>(index));
    if (index == efi::AddOnData::kLanguages) EXPECT_STREQ(static_cast<efi::AddOnLanguage*>(value)->code, "en-US");
    if (index == efi::AddOnData::kPostStatus) EXPECT_EQ(*static_cast<uint64_t*>(second), 3);
    return Status::kSuccess;
  };
  addOn.SetEngineHandles = [](Handle, efi::SystemTable*) EFIAPI { calls.push_back(-1); };
  addOn.DisplayMessageBox = [](const char16_t*, const char16_t*, efi::MessageBoxType, uint8_t* answer) EFIAPI {
    *answer = 7;
    return Status::kTimeout;
  };
  ASSERT_OK(InstallProtocol(addOn));
  SetPostStatus(3);

  for (int dialog = 0; dialog < 2; ++dialog) {
    uint8_t answer = 0;
    EXPECT_EQ(post->DisplayMessageBox(u"a", u"b", efi::MessageBoxType::kOk, &answer), Status::kTimeout);
    EXPECT_EQ(answer, 7);
    EXPECT_THAT(std::exchange(calls, {}), ElementsAre(0, 3, 4, 5, 6, 7, 8, 9, 12, 13, -1));
  }
  EXPECT_EQ(console.written(), u"");
}

}  // namespace
}  // namespace zorv::test
