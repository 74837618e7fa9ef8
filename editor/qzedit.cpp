#include "editor/qzedit.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "dos/clock.h"
#include "dos/console.h"
#include "dos/display.h"
#include "dos/ega_screen.h"
#include "dos/key_traps.h"
#include "dos/record_file.h"
#include "editor/globals.h"
#include "editor/random_source.h"
#include "editor/setup.h"
#include "editor/sysop_record.h"
#include "forms/forms.h"
#include "pc/graphics_adapter.h"
#include "pc/keys.h"

namespace qzedit {

namespace {

constexpr char kSysopFileName[] = "QZ.SYS";
constexpr int kNoTerminal = 1;
constexpr int kMapNotSaved = 1;

// The file is opened for each access and closed at once, never held while
// the dialog is on screen. It is read without asking to write it, so a
// folder or medium that cannot be written still shows the names; a file
// that cannot be read ends the run before anything is written.
void ReadSysopRecord() {
  platform::RecordFile file;
  std::string reason;
  if (!file.open_for_reading(kSysopFileName, kSysopRecordLength, reason)) {
    throw std::runtime_error(reason);
  }
  // An empty file holds no record yet; the boxes keep their initial texts.
  if (file.length() == 0) return;
  if (!file.read(1, state.SysopRecord, reason)) throw std::runtime_error(reason);
  SetSetupNames();
}

// False, with the reason, when OK's names could not be written. Cancel
// writes nothing, so a file that cannot be opened does not matter then.
bool WriteSysopRecord(std::string& reason) {
  platform::RecordFile file;
  const bool opened = file.open(kSysopFileName, kSysopRecordLength, reason);
  if (state.Setup->tag == kAbortTag) return true;
  if (!opened) return false;
  StoreNameField(state.SysopRecord, SysopNameField, state.Setup->control("SysOpName").text);
  StoreNameField(state.SysopRecord, BbsNameField, state.Setup->control("BBSName").text);
  return file.write(1, state.SysopRecord, reason);
}

}  // namespace

int qzedit_main() {
  // Asked before QZ.SYS is opened, so a run without a terminal changes no file.
  if (!platform::display_is_interactive()) {
    platform::finish_display();
    std::fputs("QZEDIT needs a terminal for its Setup dialog; run it in a terminal.\n", stderr);
    return kNoTerminal;
  }
  platform::install_key_trap(platform::keys::kF1, OnF1Key);
  platform::install_key_trap(platform::keys::kF10, OnF10Key);
  seed_random(platform::seconds_since_midnight());
  EditSysopRecord();
  UnloadSetupForm();
  clrscr();
  return state.map_save_given_up ? kMapNotSaved : 0;
}

void EditSysopRecord() {
  LoadSetupForm();
  ReadSysopRecord();
  ShowSetupModally();
  // The names are not lost to a QZ.SYS that cannot be written: the sysop is
  // told why and is back in the dialog, to try again or to cancel.
  std::string reason;
  while (!WriteSysopRecord(reason)) {
    forms::message_box("QZ.SYS cannot be written: " + reason +
                           ". The names stay in the dialog: OK tries again, Cancel ends "
                           "without them.",
                       "Setup");
    ShowSetupModally();
  }
  state.Setup->hide();
}

// In text mode the Setup dialog is on screen again after a visit to the map
// editor, and there are no pages to toggle.
void OnF1Key() {
  const platform::GraphicsAdapter& adapter = platform::graphics_adapter();
  if (adapter.mode == platform::VideoMode::text) return;
  if (state.HelpPageShown != 0) {
    ega::set_pages(adapter.active_page, 1);
    state.HelpPageShown = 0;
  } else {
    ega::set_pages(adapter.active_page, 0);
    state.HelpPageShown = -1;
  }
}

// No file is held open between accesses, so there is none to close here.
void OnF10Key() {
  ega::text_mode();
  clrscr();
  platform::finish_display();
  std::exit(0);
}

}  // namespace qzedit
