#include "ansi/key_decoder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace platform {
namespace {

using Bytes = std::vector<int>;
using Action = MouseAction;

std::string esc(const std::string& rest) { return "\033" + rest; }

Bytes drain(KeyQueue& keys) {
  Bytes out;
  while (!keys.empty()) out.push_back(keys.pop());
  return out;
}

Bytes decode_at_once(const std::string& input) {
  KeyDecoder decoder;
  KeyQueue keys;
  decoder.feed(reinterpret_cast<const uint8_t*>(input.data()), input.size(), keys);
  decoder.flush_pending(keys);
  return drain(keys);
}

Bytes decode_byte_by_byte(const std::string& input) {
  KeyDecoder decoder;
  KeyQueue keys;
  for (char ch : input) {
    auto byte = static_cast<uint8_t>(ch);
    decoder.feed(&byte, 1, keys);
  }
  decoder.flush_pending(keys);
  return drain(keys);
}

struct Case {
  const char* name;
  std::string input;
  Bytes expected;
};

std::string case_name(const testing::TestParamInfo<Case>& info) { return info.param.name; }

class KeyDecoderTable : public testing::TestWithParam<Case> {};

// Every table is also fed one byte at a time: a terminal's write may be cut
// anywhere, and the result must not depend on where.
TEST_P(KeyDecoderTable, DecodesAtOnceAndByteByByte) {
  EXPECT_EQ(decode_at_once(GetParam().input), GetParam().expected);
  EXPECT_EQ(decode_byte_by_byte(GetParam().input), GetParam().expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(PlainKeys, KeyDecoderTable, testing::Values(
  Case{"Letter", "a", {'a'}},
  Case{"Text", "Map 1!", {'M', 'a', 'p', ' ', '1', '!'}},
  Case{"EnterIsCarriageReturn", "\r", {13}},
  Case{"LineFeedIsCtrlEnter", "\n", {10}},
  Case{"DelIsBackspace", "\x7f", {8}},
  Case{"CtrlHIsBackspace", "\b", {8}},
  Case{"Tab", "\t", {9}},
  Case{"CtrlA", "\x01", {1}},
  Case{"CtrlZ", "\x1a", {26}},
  Case{"CtrlBackslash", "\x1c", {28}},
  Case{"CtrlSpaceIsCtrl2", std::string(1, '\0'), {0, 3}}
), case_name);

INSTANTIATE_TEST_SUITE_P(Xterm, KeyDecoderTable, testing::Values(
  Case{"Up", esc("[A"), {0, 72}},
  Case{"Down", esc("[B"), {0, 80}},
  Case{"Right", esc("[C"), {0, 77}},
  Case{"Left", esc("[D"), {0, 75}},
  Case{"Home", esc("[H"), {0, 71}},
  Case{"End", esc("[F"), {0, 79}},
  Case{"ApplicationUp", esc("OA"), {0, 72}},
  Case{"ApplicationDown", esc("OB"), {0, 80}},
  Case{"ApplicationRight", esc("OC"), {0, 77}},
  Case{"ApplicationLeft", esc("OD"), {0, 75}},
  Case{"ApplicationHome", esc("OH"), {0, 71}},
  Case{"ApplicationEnd", esc("OF"), {0, 79}},
  Case{"F1", esc("OP"), {0, 59}},
  Case{"F2", esc("OQ"), {0, 60}},
  Case{"F3", esc("OR"), {0, 61}},
  Case{"F4", esc("OS"), {0, 62}},
  Case{"F5", esc("[15~"), {0, 63}},
  Case{"F6", esc("[17~"), {0, 64}},
  Case{"F7", esc("[18~"), {0, 65}},
  Case{"F8", esc("[19~"), {0, 66}},
  Case{"F9", esc("[20~"), {0, 67}},
  Case{"F10", esc("[21~"), {0, 68}},
  Case{"F11", esc("[23~"), {0, 133}},
  Case{"F12", esc("[24~"), {0, 134}},
  Case{"Insert", esc("[2~"), {0, 82}},
  Case{"Delete", esc("[3~"), {0, 83}},
  Case{"PgUp", esc("[5~"), {0, 73}},
  Case{"PgDn", esc("[6~"), {0, 81}},
  Case{"ShiftTab", esc("[Z"), {0, 15}},
  Case{"KeysInARow", esc("[A") + "x" + esc("OP"), {0, 72, 'x', 0, 59}}
), case_name);

INSTANTIATE_TEST_SUITE_P(VT220AndTmux, KeyDecoderTable, testing::Values(
  Case{"Home1", esc("[1~"), {0, 71}},
  Case{"End4", esc("[4~"), {0, 79}},
  Case{"MetaUp", esc("\033[A"), {0, 152}},
  Case{"MetaApplicationLeft", esc("\033OD"), {0, 155}},
  Case{"MetaF1", esc("\033OP"), {0, 104}},
  Case{"MetaPgDn", esc("\033[6~"), {0, 161}},
  Case{"MetaF12", esc("\033[24~"), {0, 140}}
), case_name);

INSTANTIATE_TEST_SUITE_P(Rxvt, KeyDecoderTable, testing::Values(
  Case{"F1", esc("[11~"), {0, 59}},
  Case{"F2", esc("[12~"), {0, 60}},
  Case{"F3", esc("[13~"), {0, 61}},
  Case{"F4", esc("[14~"), {0, 62}},
  Case{"Home7", esc("[7~"), {0, 71}},
  Case{"End8", esc("[8~"), {0, 79}},
  Case{"ShiftUp", esc("[a"), {0, 72}},
  Case{"ShiftDown", esc("[b"), {0, 80}},
  Case{"ShiftRight", esc("[c"), {0, 77}},
  Case{"ShiftLeft", esc("[d"), {0, 75}},
  Case{"CtrlUp", esc("Oa"), {0, 141}},
  Case{"CtrlDown", esc("Ob"), {0, 145}},
  Case{"CtrlRight", esc("Oc"), {0, 116}},
  Case{"CtrlLeft", esc("Od"), {0, 115}},
  Case{"ShiftF1", esc("[11$"), {0, 84}},
  Case{"ShiftPgUp", esc("[5$"), {0, 73}},
  Case{"ShiftHome", esc("[7$"), {0, 71}},
  Case{"CtrlF1", esc("[11^"), {0, 94}},
  Case{"CtrlF10", esc("[21^"), {0, 103}},
  Case{"CtrlPgUp", esc("[5^"), {0, 132}},
  Case{"CtrlEnd", esc("[8^"), {0, 117}},
  Case{"CtrlInsert", esc("[2^"), {0, 146}},
  Case{"CtrlShiftDelete", esc("[3@"), {0, 147}},
  Case{"ShiftFormThenTyping", esc("[6$") + "q", {0, 81, 'q'}}
), case_name);

INSTANTIATE_TEST_SUITE_P(LinuxConsole, KeyDecoderTable, testing::Values(
  Case{"F1", esc("[[A"), {0, 59}},
  Case{"F2", esc("[[B"), {0, 60}},
  Case{"F3", esc("[[C"), {0, 61}},
  Case{"F4", esc("[[D"), {0, 62}},
  Case{"F5", esc("[[E"), {0, 63}},
  Case{"F6", esc("[17~"), {0, 64}},
  Case{"UnknownLetterDropped", esc("[[Z") + "k", {'k'}}
), case_name);

INSTANTIATE_TEST_SUITE_P(Modifiers, KeyDecoderTable, testing::Values(
  Case{"CtrlUp", esc("[1;5A"), {0, 141}},
  Case{"CtrlDown", esc("[1;5B"), {0, 145}},
  Case{"CtrlRight", esc("[1;5C"), {0, 116}},
  Case{"CtrlLeft", esc("[1;5D"), {0, 115}},
  Case{"CtrlHome", esc("[1;5H"), {0, 119}},
  Case{"CtrlEnd", esc("[1;5F"), {0, 117}},
  Case{"CtrlPgUp", esc("[5;5~"), {0, 132}},
  Case{"CtrlPgDn", esc("[6;5~"), {0, 118}},
  Case{"CtrlDelete", esc("[3;5~"), {0, 147}},
  Case{"AltUp", esc("[1;3A"), {0, 152}},
  Case{"AltDown", esc("[1;3B"), {0, 160}},
  Case{"AltRight", esc("[1;3C"), {0, 157}},
  Case{"AltLeft", esc("[1;3D"), {0, 155}},
  Case{"AltHome", esc("[1;3H"), {0, 151}},
  Case{"AltEnd", esc("[1;3F"), {0, 159}},
  Case{"AltPgUp", esc("[5;3~"), {0, 153}},
  Case{"AltPgDn", esc("[6;3~"), {0, 161}},
  Case{"ShiftUpIsUp", esc("[1;2A"), {0, 72}},
  Case{"ShiftEndIsEnd", esc("[1;2F"), {0, 79}},
  Case{"ShiftF1", esc("[1;2P"), {0, 84}},
  Case{"CtrlF1", esc("[1;5P"), {0, 94}},
  Case{"AltF1", esc("[1;3P"), {0, 104}},
  Case{"ShiftF5", esc("[15;2~"), {0, 88}},
  Case{"CtrlF10", esc("[21;5~"), {0, 103}},
  Case{"AltF10", esc("[21;3~"), {0, 113}},
  Case{"ShiftF11", esc("[23;2~"), {0, 135}},
  Case{"ShiftF12", esc("[24;2~"), {0, 136}},
  Case{"CtrlF11", esc("[23;5~"), {0, 137}},
  Case{"CtrlF12", esc("[24;5~"), {0, 138}},
  Case{"AltF11", esc("[23;3~"), {0, 139}},
  Case{"AltF12", esc("[24;3~"), {0, 140}},
  Case{"ShiftAltIsAlt", esc("[1;4A"), {0, 152}},
  Case{"ShiftCtrlIsCtrl", esc("[1;6D"), {0, 115}},
  Case{"AltCtrlIsCtrl", esc("[21;7~"), {0, 103}},
  Case{"AllIsCtrl", esc("[1;8C"), {0, 116}},
  Case{"MetaIsAlt", esc("[1;9A"), {0, 152}},
  Case{"Ss3DigitCtrlF1", esc("O5P"), {0, 94}},
  Case{"Ss3DigitShiftF1", esc("O2P"), {0, 84}},
  Case{"Ss3ParametersCtrlUp", esc("O1;5A"), {0, 141}}
), case_name);

INSTANTIATE_TEST_SUITE_P(AltKeys, KeyDecoderTable, testing::Values(
  Case{"AltQ", esc("q"), {0, 16}},
  Case{"AltP", esc("p"), {0, 25}},
  Case{"AltA", esc("a"), {0, 30}},
  Case{"AltShiftA", esc("A"), {0, 30}},
  Case{"AltL", esc("l"), {0, 38}},
  Case{"AltZ", esc("z"), {0, 44}},
  Case{"AltM", esc("m"), {0, 50}},
  Case{"Alt1", esc("1"), {0, 120}},
  Case{"Alt9", esc("9"), {0, 128}},
  Case{"Alt0", esc("0"), {0, 129}},
  Case{"AltMinus", esc("-"), {0, 130}},
  Case{"AltEquals", esc("="), {0, 131}},
  Case{"AltBangIsEscThenBang", esc("!"), {27, '!'}},
  Case{"AltSpaceIsEscThenSpace", esc(" "), {27, ' '}},
  Case{"AltEnterIsEscThenEnter", esc("\r"), {27, 13}},
  Case{"AltBackspaceIsEscThenBackspace", esc("\x7f"), {27, 8}},
  Case{"AltAccentedIsEscThenCharacter", esc("\xc3\xa9"), {27, 130}}
), case_name);

INSTANTIATE_TEST_SUITE_P(Utf8, KeyDecoderTable, testing::Values(
  Case{"CCedilla", "\xc3\x87", {128}},
  Case{"EAcute", "\xc3\xa9", {130}},
  Case{"Yen", "\xc2\xa5", {157}},
  Case{"LightShade", "\xe2\x96\x91", {176}},
  Case{"DoubleHorizontal", "\xe2\x95\x90", {205}},
  Case{"NoBreakSpace", "\xc2\xa0", {255}},
  Case{"WordWithAccent", "caf\xc3\xa9!", {'c', 'a', 'f', 130, '!'}},
  Case{"EuroHasNoCodeDropped", "\xe2\x82\xac", {}},
  Case{"FourByteDropped", "x\xf0\x9f\x98\x80y", {'x', 'y'}},
  Case{"StrayContinuationDropped", "a\x80z", {'a', 'z'}},
  Case{"InvalidLeadDropped", "\xff\xfe", {}},
  Case{"OverlongDropped", "\xc0\xaf", {}},
  Case{"SurrogateDropped", "\xed\xa0\x80", {}},
  Case{"BeyondUnicodeDropped", "\xf4\x90\x80\x80", {}},
  Case{"CutByLetterKeepsLetter", "\xe2\x96" "A", {'A'}},
  Case{"CutByEscapeKeepsKey", "\xc3" + esc("[B"), {0, 80}}
), case_name);

INSTANTIATE_TEST_SUITE_P(UnknownSequences, KeyDecoderTable, testing::Values(
  Case{"FocusIn", esc("[I") + "a", {'a'}},
  Case{"FocusOut", esc("[O") + "a", {'a'}},
  Case{"SgrMouse", esc("[<0;12;5M") + "a", {'a'}},
  Case{"X10Mouse", esc("[M !!") + "a", {'a'}},
  Case{"X10MouseHighCoordinates", esc("[M \xff\xff") + "a", {'a'}},
  Case{"DeviceAttributes", esc("[?1;2c") + "a", {'a'}},
  Case{"CursorShape", esc("[3 q") + "a", {'a'}},
  Case{"UnknownTilde", esc("[99~") + "a", {'a'}},
  Case{"TildeWithoutNumber", esc("[~") + "a", {'a'}},
  Case{"UnknownSs3", esc("OX") + "a", {'a'}},
  Case{"HugeNumber", esc("[99999999999999~") + "a", {'a'}},
  Case{"ArrowWithNumber", esc("[7A") + "a", {'a'}},
  Case{"BrokenByControl", esc("[1;5\r"), {13}},
  Case{"OverlongIsCut", esc("[") + std::string(30, ';') + "~a", {'~', 'a'}}
), case_name);

INSTANTIATE_TEST_SUITE_P(Pastes, KeyDecoderTable, testing::Values(
  Case{"BracketedPaste", esc("[200~") + "go north\r" + esc("[201~"),
       {'g', 'o', ' ', 'n', 'o', 'r', 't', 'h', 13}},
  Case{"BracketedPasteWithAccents", esc("[200~") + "\xc3\xa9t\xc3\xa9" + esc("[201~"),
       {130, 't', 130}},
  Case{"PlainPasteOfLines", "ab\ncd\r\n", {'a', 'b', 10, 'c', 'd', 13, 10}}
), case_name);
// clang-format on

TEST(KeyDecoder, HoldsASequenceUntilItIsComplete) {
  KeyDecoder decoder;
  KeyQueue keys;
  const uint8_t bytes[] = {27, '[', '1', ';', '5'};
  for (uint8_t byte : bytes) {
    decoder.feed(&byte, 1, keys);
    EXPECT_TRUE(decoder.pending());
    EXPECT_TRUE(keys.empty());
  }
  const uint8_t last = 'A';
  decoder.feed(&last, 1, keys);
  EXPECT_FALSE(decoder.pending());
  EXPECT_EQ(drain(keys), (Bytes{0, 141}));
}

TEST(KeyDecoder, HoldsACharacterCutBetweenFeeds) {
  KeyDecoder decoder;
  KeyQueue keys;
  const uint8_t first[] = {'x', 0xE2, 0x96};
  decoder.feed(first, sizeof first, keys);
  EXPECT_TRUE(decoder.pending());
  EXPECT_EQ(drain(keys), (Bytes{'x'}));
  const uint8_t rest = 0x91;
  decoder.feed(&rest, 1, keys);
  EXPECT_FALSE(decoder.pending());
  EXPECT_EQ(drain(keys), (Bytes{176}));
}

struct FlushCase {
  const char* name;
  std::string held;
  Bytes after_flush;
};

class KeyDecoderFlush : public testing::TestWithParam<FlushCase> {};

// What is still held when the Esc delay runs out, and the decoder is clean
// afterwards.
TEST_P(KeyDecoderFlush, TakesWhatIsHeldAsItStands) {
  KeyDecoder decoder;
  KeyQueue keys;
  const std::string& held = GetParam().held;
  decoder.feed(reinterpret_cast<const uint8_t*>(held.data()), held.size(), keys);
  EXPECT_TRUE(decoder.pending());
  EXPECT_TRUE(keys.empty());
  decoder.flush_pending(keys);
  EXPECT_FALSE(decoder.pending());
  EXPECT_EQ(drain(keys), GetParam().after_flush);
  const uint8_t next = 'k';
  decoder.feed(&next, 1, keys);
  EXPECT_EQ(drain(keys), (Bytes{'k'}));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Held, KeyDecoderFlush, testing::Values(
  FlushCase{"LoneEscIsEsc", esc(""), {27}},
  FlushCase{"EscBracketIsEscThenBracket", esc("["), {27, '['}},
  FlushCase{"EscOIsAltO", esc("O"), {0, 24}},
  FlushCase{"TwoEscs", esc("\033"), {27, 27}},
  FlushCase{"EscThenEscBracket", esc("\033["), {27, 27, '['}},
  FlushCase{"CutCsiDropped", esc("[1;5"), {}},
  FlushCase{"CutLinuxFunctionKeyDropped", esc("[["), {}},
  FlushCase{"CutSs3Dropped", esc("O5"), {}},
  FlushCase{"CutX10MouseDropped", esc("[M!"), {}},
  FlushCase{"CutCharacterDropped", "\xe2\x96", {}}
), [](const testing::TestParamInfo<FlushCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST(KeyDecoder, FlushWithNothingHeldQueuesNothing) {
  KeyDecoder decoder;
  KeyQueue keys;
  decoder.flush_pending(keys);
  EXPECT_TRUE(keys.empty());
}

struct MouseCase {
  const char* name;
  std::string input;
  std::vector<MouseEvent> events;
  Bytes keys;
};

class MouseReports : public testing::TestWithParam<MouseCase> {};

// Fed at once and byte by byte, as the key tables are.
TEST_P(MouseReports, BecomeMouseEvents) {
  for (bool byte_by_byte : {false, true}) {
    SCOPED_TRACE(byte_by_byte ? "byte by byte" : "at once");
    KeyDecoder decoder;
    KeyQueue keys;
    const std::string& input = GetParam().input;
    if (byte_by_byte) {
      for (char ch : input) {
        auto byte = static_cast<uint8_t>(ch);
        decoder.feed(&byte, 1, keys);
      }
    } else {
      decoder.feed(reinterpret_cast<const uint8_t*>(input.data()), input.size(), keys);
    }
    decoder.flush_pending(keys);
    std::vector<MouseEvent> events;
    while (keys.has_mouse()) events.push_back(keys.pop_mouse());
    EXPECT_EQ(events, GetParam().events);
    EXPECT_EQ(drain(keys), GetParam().keys);
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Sgr, MouseReports, testing::Values(
  MouseCase{"LeftPress", esc("[<0;10;5M"), {{Action::press, kLeftButton, 10, 5}}, {}},
  MouseCase{"LeftPressWithShift", esc("[<4;1;1M"), {{Action::press, kLeftButton, 1, 1}}, {}},
  MouseCase{"WideTerminal", esc("[<0;200;60M"), {{Action::press, kLeftButton, 200, 60}}, {}},
  MouseCase{"Release", esc("[<0;10;5m"), {{Action::release, kLeftButton, 10, 5}}, {}},
  MouseCase{"MiddleButton", esc("[<1;10;5M"), {{Action::press, kMiddleButton, 10, 5}}, {}},
  MouseCase{"RightButton", esc("[<2;10;5M"), {{Action::press, kRightButton, 10, 5}}, {}},
  MouseCase{"MoveWithLeftHeld", esc("[<32;10;5M"), {{Action::move, kLeftButton, 10, 5}}, {}},
  MouseCase{"MoveWithRightHeld", esc("[<34;11;5M"), {{Action::move, kRightButton, 11, 5}}, {}},
  MouseCase{"MoveWithNoButtonDropped", esc("[<35;10;5M"), {}, {}},
  MouseCase{"WheelUp", esc("[<64;10;5M"), {{Action::wheel_up, kNoButton, 10, 5}}, {}},
  MouseCase{"WheelDown", esc("[<65;10;5M"), {{Action::wheel_down, kNoButton, 10, 5}}, {}},
  MouseCase{"WheelSidewaysDropped", esc("[<66;10;5M"), {}, {}},
  MouseCase{"ExtraButtonDropped", esc("[<128;10;5M"), {}, {}},
  MouseCase{"MissingRow", esc("[<0;10M"), {}, {}},
  MouseCase{"ZeroColumn", esc("[<0;0;5M"), {}, {}},
  MouseCase{"HugeNumber", esc("[<0;123456;5M"), {}, {}},
  MouseCase{"ClickThenKeys", esc("[<0;3;4M") + "ab" + esc("[<0;3;4m"),
            {{Action::press, kLeftButton, 3, 4}, {Action::release, kLeftButton, 3, 4}}, {'a', 'b'}},
  MouseCase{"Drag", esc("[<0;3;4M") + esc("[<32;4;4M") + esc("[<32;6;5M") + esc("[<0;6;5m"),
            {{Action::press, kLeftButton, 3, 4}, {Action::move, kLeftButton, 4, 4},
             {Action::move, kLeftButton, 6, 5}, {Action::release, kLeftButton, 6, 5}}, {}},
  MouseCase{"X10ReportDropped", esc("[M !!") + "a", {}, {'a'}}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// Line noise, random chunking: nothing crashes, nothing is held for ever,
// the result does not depend on the chunking, and a 0 byte is always the
// start of an extended key.
TEST(KeyDecoder, RandomBytesGiveOnlyWholeKeys) {
  std::mt19937 random(4711);
  // Bytes that matter to the decoder come often, so sequences get started.
  const std::string interesting =
      "\033[O;0123456789~$^@ABCDHFPQRSZabcdM<?\r\x7f\xc3\xe2\xf0\x80\xa9";
  std::string noise;
  for (int i = 0; i < 200000; ++i) {
    noise += random() % 4 ? interesting[random() % interesting.size()]
                          : static_cast<char>(random() % 256);
  }
  KeyDecoder decoder;
  KeyQueue keys;
  Bytes chunked;
  for (size_t start = 0; start < noise.size();) {
    size_t length = std::min<size_t>(random() % 40, noise.size() - start);
    decoder.feed(reinterpret_cast<const uint8_t*>(noise.data() + start), length, keys);
    start += length;
    Bytes out = drain(keys);
    for (size_t i = 0; i < out.size(); ++i) {
      if (out[i] != 0) continue;
      ASSERT_LT(i + 1, out.size()) << "a 0 byte without its scan code";
      ASSERT_NE(out[++i], 0);
    }
    chunked.insert(chunked.end(), out.begin(), out.end());
  }
  decoder.flush_pending(keys);
  EXPECT_FALSE(decoder.pending());
  for (int byte : drain(keys)) chunked.push_back(byte);
  EXPECT_EQ(chunked, decode_at_once(noise));
}

}  // namespace
}  // namespace platform
