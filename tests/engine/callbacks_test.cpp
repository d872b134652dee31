#include "engine/questions/callbacks.h"

#include "base/event.h"
#include "base/protocols.h"
#include "engine/forms/form_sets.h"
#include "engine/hii/strings.h"
#include "engine/hooks.h"
#include "engine/lifecycle.h"
#include "engine/questions/questions.h"
#include "engine/state.h"
#include "engine/variables/defaults.h"
#include "engine/variables/save.h"
#include "sim/hii/database.h"
#include "tests/support/engine_test.h"
#include "uefi/hii_form_browser.h"

namespace zorv::test {
namespace {

using namespace engine;

using enum efi::BrowserAction;
using Request = efi::BrowserActionRequest;

class CallbackTest : public EngineTest {
 protected:
  void OpenLevel() {
    driver = &Publish(R"(
      formset "Top"
      store Data buffer size=3
      store Direct efi size=1
      form 1 "Page"
        numeric "Level" Data[0] id=5 interactive reset
          refresh 7E57F0A5-0000-4000-8000-0000000000EE
        numeric "Other" Data[1]
        ref "Down" form=2
      form 2 "Below"
        numeric "Deep" Data[2]
    )");
    driver->buffers[u"Data"] = {1, 2, 3};
    Open();
    engine::State().currentPage = Page(u"Top")->number;
  }

  // The driver's answer to CHANGING.
  void Answer(std::function<Status(efi::IfrTypeValue&, Request&)> answer) {
    driver->calls.clear();
    driver->onCallback = [answer](const FormDriver::Call& call, efi::IfrTypeValue& value, Request& request) {
      return call.action == kChanging ? answer(value, request) : Status::kSuccess;
    };
  }

  static Status Browse(size_t* size, char16_t* text, bool retrieve, const char16_t* name = nullptr) {
    auto* browser = LocateProtocol<efi::FormBrowser2Protocol>();
    return browser->BrowserCallback(browser, size, text, retrieve, name ? &kTestFormSetGuid : nullptr, name);
  }

  static Text Retrieve(const char16_t* name = nullptr) {
    size_t size = 0;
    EXPECT_EQ(Browse(&size, nullptr, true, name), Status::kBufferTooSmall);
    Text text(size / sizeof(char16_t), u'?');
    EXPECT_OK(Browse(&size, text.data(), true, name));
    return text.c_str();
  }

  static Status Store(Text text, const char16_t* name = nullptr) {
    size_t size = (text.size() + 1) * sizeof(char16_t);
    return Browse(&size, text.data(), false, name);
  }

  FormDriver* driver = nullptr;
};

TEST_F(CallbackTest, ARunOpensRetrievesAndCloses) {
  OpenLevel();
  ExitEngine();
  EXPECT_THAT(driver->ActionsOn(5), ElementsAre(kFormOpen, kRetrieve, kFormClose));
  EXPECT_EQ(driver->calls[0].type, efi::IfrType::kUndefined);
  EXPECT_EQ(driver->calls[1].value, 1);
  EXPECT_THAT(driver->routed, IsEmpty());
}

TEST_F(CallbackTest, TheDriverSeesTheNewValueInItsArgumentAndTheOldOneInItsVariable) {
  OpenLevel();
  const ControlPtr level = Control(u"Level");
  const std::function<void()> waysToEdit[] = {
      [] { Edit(u"Level", 9); },
      [&] {
        SaveQuestionOldValue(level.get());
        ASSERT_OK(WriteQuestionNumber(*level, 9));
        EXPECT_OK(QuestionValueChanged(*level));
      },
  };
  for (const auto& edit : waysToEdit) {
    ASSERT_OK(WriteQuestionNumber(*level, 1));
    Answer([](efi::IfrTypeValue& value, Request&) {
      EXPECT_EQ(value.u8, 9);
      EXPECT_EQ(Retrieve(), u"OFFSET=0&WIDTH=3&VALUE=030201");
      value.u8 = 8;
      return Status::kSuccess;
    });
    edit();
    EXPECT_THAT(driver->ActionsOn(5), ElementsAre(kChanging, kChanged));
    EXPECT_EQ(driver->calls.back().value, 8);
    EXPECT_EQ(Value(u"Level"), 8);
  }
  EXPECT_TRUE(engine::State().resetNeeded);
}

TEST_F(CallbackTest, TheAnswerDecidesWhetherTheEditIsKept) {
  OpenLevel();
  const struct {
    Status status;
    Request request;
    uint64_t value;
    size_t calls;
    bool reset;
  } cases[] = {
      {Status::kAccessDenied, Request::kNone, 1, 1, false},    // refused
      {Status::kUnsupported, Request::kNone, 1, 1, false},     // refused too
      {Status::kSuccess, Request::kFormDiscard, 1, 2, false},  // taken, then dropped
      {Status::kNotFound, Request::kNone, 9, 1, false},        // no opinion
      {Status::kSuccess, Request::kNone, 9, 2, true},          // taken
  };
  for (const auto& answer : cases) {
    Answer([&](efi::IfrTypeValue&, Request& request) {
      request = answer.request;
      return answer.status;
    });
    IgnoreError(ChangeQuestionNumber(*Control(u"Level"), 9));
    EXPECT_EQ(Value(u"Level"), answer.value);
    EXPECT_THAT(driver->calls, SizeIs(answer.calls));
    EXPECT_EQ(engine::State().resetNeeded, answer.reset);
  }
}

TEST_F(CallbackTest, BrowserCallbackServesOnlyADriverThatIsBeingCalled) {
  OpenLevel();
  EXPECT_EQ(Store(u"OFFSET=0&WIDTH=1&VALUE=55"), Status::kUnsupported);
  Answer([](efi::IfrTypeValue&, Request&) {
    EXPECT_OK(Store(u"OFFSET=2&WIDTH=1&VALUE=77", u"Data"));
    EXPECT_EQ(Retrieve(u"Data"), u"OFFSET=0&WIDTH=3&VALUE=770201");
    EXPECT_EQ(Store(u"OFFSET=3&WIDTH=1&VALUE=77"), Status::kInvalidParameter);
    EXPECT_EQ(Store(u"OFFSET=0&WIDTH=1&VALUE=77", u"Direct"), Status::kNotFound);
    EXPECT_EQ(Browse(nullptr, nullptr, true), Status::kInvalidParameter);
    return Status::kSuccess;
  });
  Edit(u"Level", 4);
  EXPECT_EQ(Value(u"Deep"), 0x77);
  EXPECT_EQ(Store(u"OFFSET=0&WIDTH=1&VALUE=55"), Status::kUnsupported);
}

TEST_F(CallbackTest, ActionRequestsReachThePageItsSubmenusAndTheFrontEnd) {
  OpenLevel();
  const auto request = [&](Request wanted) {
    Answer([wanted](efi::IfrTypeValue&, Request& answer) {
      answer = wanted;
      return Status::kSuccess;
    });
    Edit(u"Level", 1);
  };
  Edit(u"Other", 20);
  Edit(u"Deep", 30);
  request(Request::kFormSubmitExit);
  EXPECT_THAT(driver->buffers[u"Data"], ElementsAre(1, 20, 30));

  Edit(u"Other", 21);
  Edit(u"Deep", 31);
  request(Request::kFormDiscardExit);
  EXPECT_EQ(Value(u"Other"), 20);
  EXPECT_EQ(Value(u"Deep"), 30);

  for (const Request confirmed : {Request::kReset, Request::kSubmit, Request::kExit}) request(confirmed);
  EXPECT_THAT(frontEnd.requests, ElementsAre("go back", "go back", "confirm reset", "confirm save", "confirm exit"));
  EXPECT_THAT(boxes, IsEmpty());

  // A write that fails is told once, as a save tells it, and the form is left all the same.
  frontEnd.requests.clear();
  driver->onRoute = [] { return Status::kDeviceError; };
  request(Request::kFormApply);
  request(Request::kFormSubmitExit);
  EXPECT_THAT(boxes, ElementsAre(u"Save error: Some settings could not be saved.",
                                 u"Save error: Some settings could not be saved."));
  EXPECT_THAT(frontEnd.requests, ElementsAre("go back"));
}

TEST_F(CallbackTest, ARefreshEventBringsInTheStoredValueUntilTheRunEnds) {
  constexpr Guid kGroup = "7E57F0A5-0000-4000-8000-0000000000EE"_guid;
  OpenLevel();
  driver->buffers[u"Data"][0] = 42;
  ASSERT_OK(SignalEventGroup(kGroup));
  EXPECT_EQ(Value(u"Level"), 42);
  EXPECT_THAT(frontEnd.requests, ElementsAre("repaint"));

  ExitEngine();
  driver->calls.clear();
  ASSERT_OK(SignalEventGroup(kGroup));
  EXPECT_THAT(driver->calls, IsEmpty());
}

// It offers more options than it holds entries, and reading one per option would take the next question's byte.
TEST_F(CallbackTest, ARefreshedOrderedListTakesOnlyItsOwnEntries) {
  driver = &Open(R"(
    store Data buffer size=3
    form 1 "Page"
      ordered "Order" Data[0] count=2
        option 1 "A"
        option 2 "B"
        option 3 "C"
        refresh 7E57F0A5-0000-4000-8000-0000000000EE
      numeric "Next" Data[2]
  )");
  Edit(u"Next", 9);
  driver->buffers[u"Data"] = {3, 1, 0};
  ASSERT_OK(SignalEventGroup("7E57F0A5-0000-4000-8000-0000000000EE"_guid));
  EXPECT_EQ(Value(u"Order"), 0x0103);
  EXPECT_EQ(Value(u"Next"), 9);
}

TEST_F(CallbackTest, AControlOutlivesTheFormSetThatItsDriverReplacesDuringTheCall) {
  OpenLevel();
  Answer([&](efi::IfrTypeValue&, Request&) {
    driver->Update("store Data buffer size=3\nform 1 \"Page\"\n  numeric \"Level\" Data[0] id=5\n");
    ProcessPackageNotifications();
    ExitEngine();
    Open();
    return Status::kSuccess;
  });
  const ControlRecord* unowned = Control(u"Level").get();
  EXPECT_OK(ChangeQuestionNumber(*unowned, 6));
  EXPECT_EQ(Value(u"Level"), 6);
}

TEST_F(CallbackTest, AnOrderedListIsSentWholeAndATextByAReusedStringId) {
  driver = &Open(R"(
    store Data buffer size=24
    form 1 "Page"
      ordered "Order" Data[0] count=3 width=2 id=1 interactive
        option 1 "A"
        option 2 "B"
      string "Name" Data[8] max=8 id=2 interactive
  )");
  Edit(u"Order", 0x0003'0001'0002);
  EXPECT_EQ(driver->calls.back().value, 0x0003'0001'0002);

  ASSERT_OK(ChangeQuestionText(*Control(u"Name"), u"first"));
  const FormDriver::Call first = driver->calls.back();
  EXPECT_EQ(first.text, u"first");
  Answer([&](efi::IfrTypeValue& value, Request&) { return SetLiveText(driver->handle(), value.string, u"amended"); });
  ASSERT_OK(ChangeQuestionText(*Control(u"Name"), u"second"));
  EXPECT_EQ(driver->calls.back().value, first.value);
  EXPECT_EQ(ReadQuestionText(*Control(u"Name")), u"amended");
}

TEST_F(CallbackTest, APasswordIsEncodedOnceAndNeverStaysInTheHiiDatabase) {
  driver = &Open(StoreLine("Passwords", slot::kPasswords, 81) +
                 "form 1 \"Page\"\n  password \"Secret\" Passwords[40] min=3 max=20 id=1 interactive\n");
  const ControlPtr secret = Control(u"Secret");
  Answer([](efi::IfrTypeValue&, Request&) { return Status::kAccessDenied; });
  EXPECT_EQ(ChangeQuestionText(*secret, u"refused1"), Status::kAccessDenied);
  EXPECT_FALSE(IsStringValueSet(*secret));

  Answer([](efi::IfrTypeValue&, Request&) { return Status::kSuccess; });
  ASSERT_OK(ChangeQuestionText(*secret, u"hunter22"));
  EXPECT_EQ(driver->calls.front().text, u"hunter22");
  EXPECT_FALSE(sim::The<sim::HiiDatabase>().HoldsText(u"hunter22"));
  EXPECT_FALSE(sim::The<sim::HiiDatabase>().HoldsText(u"refused1"));

  const Bytes encoded = ToBytes(Clip(EditCache()[slot::kPasswords], 40, 40));
  EXPECT_TRUE(Hooks().matchPassword(u"hunter22", encoded));
  EXPECT_NE(TextFromBytes(encoded), u"hunter22");
  // An empty password is stored as zeros, which no encoding gives, in a buffer of the stored size.
  const Text typed(20, u'x');
  const Result<Buffer> cleared = EncodePasswordCopy(TextView{typed}.substr(0, 0), 40);
  ASSERT_OK(cleared);
  EXPECT_EQ(ToBytes(*cleared), Bytes(40));
  EXPECT_NE(static_cast<const void*>(cleared->data()), typed.data());
  ASSERT_TRUE(SaveChanges());
  ASSERT_OK(DiscardChanges());
  EXPECT_EQ(driver->calls.back().action, kRetrieve);
  EXPECT_EQ(ToBytes(Clip(EditCache()[slot::kPasswords], 40, 40)), encoded);
}

}  // namespace
}  // namespace zorv::test
