// Events: focus lost before a click, hide, and a click that replaces its own
// form by a new one shown modally.
#include <gtest/gtest.h>

#include "scripted_form.h"

namespace forms_test {
namespace {

std::string upper(std::string text) {
  for (char& ch : text) {
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  }
  return text;
}

TEST(FormEvents, FocusLostRunsBeforeTheClickAndItsTextIsShown) {
  Events events;
  auto form = make_sample_form(events);
  forms::Control& name = form->control("SysOpName");
  name.on_lost_focus = [&] {
    events.log.push_back("upper " + name.text);
    name.text = upper(name.text);
  };
  play({keys("joe" + kTab), look([](const platform::TextScreen& screen) {
          EXPECT_EQ(text_at(screen, kSysOpNameColumn, kSysOpNameRow, 4), "JOE ");
        }),
        keys(kShiftTab + "x" + kAltO)});
  form->show_modal();
  EXPECT_EQ(name.text, "JOEX");  // upper-cased again as OK took the focus
  EXPECT_EQ(events.log,
            (std::vector<std::string>{"upper joe", "BBSName lost focus", "upper JOEx", "OK"}));
}

TEST(FormEvents, HideEndsTheModalRunAfterTheEvent) {
  Events events;
  auto form = make_sample_form(events);
  form->control("UnitEdit").on_click = [&] {
    form->hide();
    events.log.push_back("after hide");
  };
  play({keys(kAltU)});
  form->show_modal();
  EXPECT_EQ(events.log, (std::vector<std::string>{"SysOpName lost focus", "after hide"}));
}

// As Map Edit does: hide the form, destroy it, and show a new one modally
// from inside the old one's click; the old run ends once the click returns,
// and only the new form's OK ends the whole wait.
TEST(FormEvents, ClickShowsANewFormInPlaceOfItsOwnDestroyedOne) {
  Events events;
  std::unique_ptr<forms::Form> setup = make_sample_form(events);
  std::function<void()> map_edit = [&] {
    std::string kept = setup->control("SysOpName").text;
    setup->hide();
    setup.reset();  // unloaded from inside its own event
    setup = make_sample_form(events);
    setup->control("SysOpName").text = kept;
    setup->control("MapEdit").on_click = map_edit;
    setup->show_modal();
  };
  setup->control("MapEdit").on_click = map_edit;
  play({keys("a" + kAltM), look([](const platform::TextScreen& screen) {
          // The new form has the text and the focus of a newly shown form.
          EXPECT_EQ(screen.cursor_column, kSysOpNameColumn + 1);
        }),
        keys("b" + kAltM + "c" + kAltO)});
  forms::Form* first = setup.get();
  first->show_modal();
  ASSERT_NE(setup.get(), nullptr);
  EXPECT_EQ(setup->control("SysOpName").text, "abc");
  EXPECT_FALSE(setup->visible());
  EXPECT_EQ(events.log.back(), "OK");
}

TEST(FormEvents, FormShownAgainAfterAnInputBoxFromItsClick) {
  Events events;
  auto form = make_sample_form(events);
  form->control("PlayerEdit").on_click = [] { forms::input_box("Which game?", "Game", "INDEX"); };
  play({keys(kAltP + "\r"), look([](const platform::TextScreen& screen) {
          EXPECT_EQ(text_at(screen, 41, 4, 7), " Setup ");
          EXPECT_EQ(screen.at(52, 12).ch, 16);  // Player Edit keeps the focus
        }),
        keys(kAltO)});
  form->show_modal();
}

TEST(FormEvents, ShowsAgainAfterHide) {
  Events events;
  auto form = make_sample_form(events);
  play({keys("a" + kAltO), keys("b" + kAltC)});
  form->show_modal();
  form->show_modal();
  EXPECT_EQ(form->control("SysOpName").text, "ab");
  EXPECT_EQ(form->tag, "ABORT");
}

TEST(FormEvents, UnknownControlNameIsReported) {
  Events events;
  auto form = make_sample_form(events);
  EXPECT_THROW(form->control("NoSuch"), std::out_of_range);
}

}  // namespace
}  // namespace forms_test
