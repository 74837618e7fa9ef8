#include "mapgen/switches.h"

#include <cstdint>
#include <cstring>

#include "dos/console.h"
#include "mapgen/globals.h"

namespace mapgen {

namespace {

// Bits of invalid_sw.
constexpr uint8_t kUnknownArgument = 1;
constexpr uint8_t kEditAndAutoSave = 2;
constexpr uint8_t kLoadAndGenerate = 4;
constexpr uint8_t kLoadAndAutoSave = 8;
constexpr uint8_t kEditWithoutMap = 16;
constexpr uint8_t kAutoSaveWithoutGenerate = 32;
constexpr uint8_t kNoArguments = 64;
constexpr uint8_t kNoRunMode = 128;

struct Rejection {
  uint8_t bit;
  const char* message;
};

// clang-format off
constexpr Rejection kRejections[] = {
  {kUnknownArgument,         "\n\r  An invalid parameter was passed."},
  {kEditAndAutoSave,         "\n\r  May not EDIT and AUTO-SAVE."},
  {kLoadAndGenerate,         "\n\r  Exclusive switches: LOAD and GENERATE."},
  {kLoadAndAutoSave,         "\n\r  Exclusive switches: LOAD and AUTO-SAVE."},
  {kEditWithoutMap,          "\n\r  Must LOAD or GENERATE in order to EDIT."},
  {kAutoSaveWithoutGenerate, "\n\r  Must Generate to AUTO-SAVE."},
  {kNoArguments,             "\n\r  No parameters passed."},
  {kNoRunMode,               "\n\r  V must not be only parameter."},
};

constexpr const char* kExamples[] = {
  "\n\r  EXAMPLES:",
  "\n\r      QZMAPGEN V L   --  VGA mode.  Load MAPFILE.GEN",
  "\n\r      QZMAPGEN G E   --  ANSI mode.  Generate map and edit",
  "\n\r      QZMAPGEN G A   --  Generate map and autosave without view",
  "\n\r      QZMAPGEN V L E --  Load MAPFILE.GEN and edit in VGA mode",
  "\n\r\n\n",
};
// clang-format on

// The flag an argument sets; nothing unless it is exactly one switch letter.
uint8_t* switch_flag(const char* argument) {
  if (std::strlen(argument) != 1) return nullptr;
  switch (argument[0]) {
    case 'g':
    case 'G':
      return &qz.generate;
    case 'l':
    case 'L':
      return &qz.load;
    case 'e':
    case 'E':
      return &qz.edit;
    case 'a':
    case 'A':
      return &qz.auto_save;
    default:
      return nullptr;
  }
}

void read_argument(const char* argument) {
  if (std::strcmp(argument, "v") == 0 || std::strcmp(argument, "V") == 0) {
    qz.vid_typ = 'V';
  } else if (uint8_t* flag = switch_flag(argument)) {
    *flag = 1;
  } else {
    qz.invalid_sw |= kUnknownArgument;
  }
}

void validate_switches(int argc) {
  if (qz.edit && qz.auto_save) qz.invalid_sw |= kEditAndAutoSave;
  if (qz.generate && qz.load) qz.invalid_sw |= kLoadAndGenerate;
  if (qz.load && qz.auto_save) qz.invalid_sw |= kLoadAndAutoSave;
  if (qz.edit && !qz.load && !qz.generate) qz.invalid_sw |= kEditWithoutMap;
  if (qz.auto_save && !qz.generate) qz.invalid_sw |= kAutoSaveWithoutGenerate;
  if (argc < 2) qz.invalid_sw |= kNoArguments;
  if (!qz.generate && !qz.load && !qz.edit && !qz.auto_save) qz.invalid_sw |= kNoRunMode;
}

}  // namespace

void parse_switches(int argc, const char* const* argv) {
  for (int arg_c = 1; arg_c < argc; ++arg_c) read_argument(argv[arg_c]);
  validate_switches(argc);
}

void print_usage() {
  for (const Rejection& rejection : kRejections) {
    if (qz.invalid_sw & rejection.bit) cputs(rejection.message);
  }
  for (const char* line : kExamples) cputs(line);
}

}  // namespace mapgen
