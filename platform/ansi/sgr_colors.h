// The SGR colours in which a terminal shows the 16 colours of the PC text
// screen: the 16 ANSI colours the terminal's own theme defines, the nearest
// of the xterm 256-colour palette, or the exact PC palette in 24-bit colour
// (so brown stays brown and is not shown as dark yellow).
#pragma once

#include <cstdint>
#include <string>

namespace platform {

enum class Palette : uint8_t { ansi16, indexed256, exact };

// The setting (QZ_PALETTE) chooses: "exact" the exact palette, "ansi" the
// ANSI colours. Without either, the exact palette where the terminal says it
// has 24-bit colour (COLORTERM "truecolor" or "24bit"), else the 256-colour
// palette where it shows 256 colours (its terminfo `colors`), else the ANSI
// colours.
Palette palette_from_settings(const char* setting, const char* colorterm, int colours);

// The entry of the xterm 256-colour palette nearest to a PC colour 0-15,
// from its 6 x 6 x 6 cube or grey ramp (entries 16-255, never the first 16,
// which are the terminal's own theme).
int xterm256_index(int pc_color);

// COLORTERM names 24-bit colour.
bool has_24bit_colour(const char* colorterm);

// The ANSI colour index 0-7 for a PC colour 0-15 (its low three bits): the PC
// counts blue as 1 and red as 4, ANSI the other way round.
int ansi_color_index(int pc_color);

// The SGR parameters that set a PC foreground or background colour 0-15,
// without the "ESC [" and "m" around them: "34", "94", "104", "38;2;0;0;170".
// A background 8-15 is a bright background, never blinking text.
std::string foreground_parameters(int pc_color, Palette palette);
std::string background_parameters(int pc_color, Palette palette);

// The SGR sequence that changes the terminal from attribute `from` to
// attribute `to` (low nibble foreground, high nibble background), naming only
// the colours that change; a negative `from` means "not known", and both are
// named. Empty when nothing changes.
std::string attribute_change(int from, uint8_t to, Palette palette);

// The SGR sequence for an attribute in text written under the shell prompt:
// it starts from the terminal's own colours (SGR 0), so light grey on black,
// the PC default, is the terminal's default and other colours are set on top.
std::string line_attribute(uint8_t attr, Palette palette);

}  // namespace platform
