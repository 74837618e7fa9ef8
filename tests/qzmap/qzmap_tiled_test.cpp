// qzmap and the Tiled map editor, judged by Tiled's own tools run headless:
// tmxrasterizer draws the exported map, `tiled --export-map` saves it again
// in Tiled's formats and encodings, and qzmap imports what Tiled wrote.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>

#include "fixture_maps.h"
#include "png_reading.h"
#include "qzmap_run.h"
#include "scratch_directory.h"
#include "shell_command.h"
#include "test_files.h"

namespace {

using qzmap_test::Outcome;
using qzmap_test::run_qzmap;
using test_support::read_file;
using test_support::run_command;
using test_support::write_file;

// The side of a tile in the exported tileset's picture. It also serves as the --scale of qzmap
// png, so it has to stay within 1 to 20.
constexpr int kTilePixels = 16;

// The fixed map with unknown codes and an unset cell, which must survive.
grid::TerrainGrid odd_map() {
  // As well as the codes 100 and 3 and an unset cell, the map gets 255, the highest code a byte
  // can hold, in its last row.
  grid::TerrainGrid map = qzmap_test::fixed_map();
  map.at(30, 30) = grid::TerrainCode{100};
  map.at(30, 31) = grid::TerrainCode{3};
  map.at(30, 32) = grid::kNone;
  map.at(149, 0) = static_cast<grid::TerrainCode>(uint8_t{255});
  return map;
}

// The text with the first stretch from `start` to the end of `end` (or
// every one) put by `by`. (std::regex recurses over long stretches.)
std::string replaced(const std::string& text, const std::string& start, const std::string& end,
                     const std::string& by, bool every = false) {
  // `rest` marks where the text not yet copied begins. For "a<b>c" with "<", ">" and "X": "a" is
  // copied, "X" added, `rest` becomes 4 and the final append brings "c", which makes "aXc". Where
  // start or end is not found, the text from there on comes back unchanged.
  std::string result;
  size_t rest = 0;
  for (size_t at = text.find(start); at != std::string::npos; at = text.find(start, rest)) {
    // The search begins behind `start`, so an empty `end` is found right there and the stretch is
    // `start` alone; replaced_literal() depends on this.
    const size_t stop = text.find(end, at + start.size());
    if (stop == std::string::npos) break;
    result.append(text, rest, at - rest);
    result += by;
    rest = stop + end.size();
    if (!every) break;
  }
  return result.append(text, rest);
}

// The first of the literal text (or every one) put by `by`.
std::string replaced_literal(const std::string& text, const std::string& literal,
                             const std::string& by, bool every = false) {
  return replaced(text, literal, "", by, every);
}

// The shell's command -v prints something for a tool it finds and nothing otherwise.
bool have(const char* tool) { return !run_command(std::string("command -v ") + tool).empty(); }

// A Tiled tool headless; its settings stay in the test's folder. True when
// it succeeded.
bool tiled_tool(const std::string& command) {
  // The tool's own output is thrown away and "done" is printed only after exit status 0, so the
  // text tells success from failure. The offscreen platform lets Qt run without a display.
  return run_command("HOME=\"$PWD\" QT_QPA_PLATFORM=offscreen " + command +
                     " >/dev/null 2>&1 && echo done") == "done\n";
}

// Starts each test with odd.gen exported as world.tmx, which brings world-terrains.png along
// beside it. Both a skip and a failed assertion in SetUp keep the test body from running, so the
// tests can count on these files.
class QzmapTiledTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!have("tiled") || !have("tmxrasterizer")) GTEST_SKIP() << "Tiled is not installed";
    write_file("odd.gen", qzmap_test::map_bytes(odd_map()));
    const Outcome exported = run_qzmap({"tmx", "odd.gen", "world.tmx"});
    ASSERT_EQ(exported.status, 0) << exported.err;
  }

  test_support::ScratchDirectory scratch_{"qzmap-tiled"};
};

TEST_F(QzmapTiledTest, TmxrasterizerDrawsTheExportedMapAsQzmapPngDoes) {
  ASSERT_TRUE(std::filesystem::exists("world-terrains.png"));
  ASSERT_TRUE(tiled_tool("tmxrasterizer world.tmx drawn.png"));
  ASSERT_EQ(
      run_qzmap({"png", "odd.gen", "qzmap.png", "--scale", std::to_string(kTilePixels)}).status, 0);
  const std::optional<platform::RgbImage> drawn = test_support::read_png_file("drawn.png");
  const std::optional<platform::RgbImage> painted = test_support::read_png_file("qzmap.png");
  ASSERT_TRUE(drawn && painted);
  ASSERT_EQ(drawn->width, 150 * kTilePixels);
  ASSERT_EQ(drawn->height, 150 * kTilePixels);
  // Wrong cells are counted rather than pixels reported: at 2400 x 2400 a wrong tile picture could
  // give millions of messages. The inner loops stop at a cell's first wrong pixel.
  int wrong_cells = 0;
  for (int row = 0; row < 150; ++row) {
    for (int column = 0; column < 150; ++column) {
      bool same = true;
      for (int y = row * kTilePixels; y < (row + 1) * kTilePixels && same; ++y) {
        for (int x = column * kTilePixels; x < (column + 1) * kTilePixels && same; ++x)
          same = drawn->at(x, y) == painted->at(x, y);
      }
      wrong_cells += same ? 0 : 1;
    }
  }
  EXPECT_EQ(wrong_cells, 0);
}

TEST_F(QzmapTiledTest, WhatTiledSavesOfTheExportedMapImportsBackByteForByte) {
  const std::string original = qzmap_test::map_bytes(odd_map());
  ASSERT_TRUE(tiled_tool("tiled --export-map json world.tmx world.tmj"));
  ASSERT_TRUE(tiled_tool("tiled --export-map json world.tmx world.json"));
  ASSERT_TRUE(tiled_tool("tiled --export-map tmx world.tmx resaved.tmx"));
  ASSERT_TRUE(tiled_tool("tiled --export-map --minimize json world.tmx small.tmj"));
  // The export itself, Tiled's JSON under two file endings, Tiled's own TMX and the minimized JSON
  // all have to give the same bytes.
  for (const char* saved : {"world.tmx", "world.tmj", "world.json", "resaved.tmx", "small.tmj"}) {
    const Outcome outcome = run_qzmap({"import", saved, "back.gen"});
    ASSERT_EQ(outcome.status, 0) << saved << ": " << outcome.err;
    // Compared inside EXPECT_TRUE, a difference prints the file's name and not two maps of binary
    // data.
    EXPECT_TRUE(read_file("back.gen") == original) << saved;
  }
  // From the standard input too.
  const Outcome piped =
      qzmap_test::run_qzmap_with({"import", "-", "piped.gen"}, scratch_.path() + "/world.tmj", {});
  // The standard input has no file name, so here the JSON has to be known from its content.
  ASSERT_EQ(piped.status, 0) << piped.err;
  EXPECT_TRUE(read_file("piped.gen") == original);
}

std::string base64(const std::string& bytes) {
  static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  // Three bytes make 24 bits and those four digits of 6 bits. Bytes missing at the end count as
  // zero and their digits become '=': "M" (0x4D) gives 19 and 16, so "TQ==".
  for (size_t at = 0; at < bytes.size(); at += 3) {
    uint32_t group = static_cast<uint8_t>(bytes[at]) << 16;
    if (at + 1 < bytes.size()) group |= static_cast<uint8_t>(bytes[at + 1]) << 8;
    if (at + 2 < bytes.size()) group |= static_cast<uint8_t>(bytes[at + 2]);
    text += kDigits[(group >> 18) & 63];
    text += kDigits[(group >> 12) & 63];
    text += at + 1 < bytes.size() ? kDigits[(group >> 6) & 63] : '=';
    text += at + 2 < bytes.size() ? kDigits[group & 63] : '=';
  }
  return text;
}

// window 15 for zlib, 31 for gzip.
std::string deflated(const std::string& bytes, int window) {
  z_stream stream{};
  deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, window, 8, Z_DEFAULT_STRATEGY);
  // deflateBound() gives room enough for the single deflate() call with Z_FINISH. The string is
  // cut to the bytes really written afterwards, or zero bytes would trail the data.
  std::string packed(deflateBound(&stream, bytes.size()), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(packed.data());
  stream.avail_out = static_cast<uInt>(packed.size());
  deflate(&stream, Z_FINISH);
  packed.resize(stream.total_out);
  deflateEnd(&stream);
  return packed;
}

// The exported map's tile numbers, row after row.
std::vector<uint32_t> exported_tiles(const std::string& tmx) {
  const std::string start = "<data encoding=\"csv\">";
  const size_t begin = tmx.find(start) + start.size();
  const std::string csv = tmx.substr(begin, tmx.find("</data>", begin) - begin);
  std::vector<uint32_t> tiles;
  for (size_t at = 0; at < csv.size();) {
    const size_t end = csv.find(',', at);
    // stoul skips the line breaks between rows. Behind the last number there is no comma: `end` is
    // npos, substr takes what is left and the loop ends.
    tiles.push_back(static_cast<uint32_t>(std::stoul(csv.substr(at, end - at))));
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return tiles;
}

// The exported map with its layer's tiles written in another way.
std::string with_data(const std::string& tmx, const std::string& data_element) {
  // The tags go with the old data, so `data_element` has to bring its own.
  return replaced(tmx, "<data encoding=\"csv\">", "</data>", data_element);
}

// One way to pack the tiles. `compression` is the word looked for in both file formats, and window
// 0 leaves the bytes unpacked.
struct Encoding {
  const char* name;
  const char* compression;  // "" for none
  int window;               // 0 for none
};

TEST_F(QzmapTiledTest, AChangedTileInEveryEncodingTiledWritesImportsAsThatChange) {
  const std::string tmx = *read_file("world.tmx");
  std::vector<uint32_t> tiles = exported_tiles(tmx);
  // Checked first, since the lines below index position 75 * 150 + 75 = 11325.
  ASSERT_EQ(tiles.size(), 22500u);
  // Row 75, column 75 from water (tile 1) to mountain (tile 3).
  ASSERT_EQ(tiles[75 * 150 + 75], 1u);
  // Tile numbers are places in the tileset counted from 1, not terrain codes: tile 3 is mountain,
  // whose code is 6, while code 3 belongs to another tile, the seventh.
  tiles[75 * 150 + 75] = 3;
  std::string little_endian;
  // Four bytes a tile, the low one first: tile 3 is 03 00 00 00, and the whole layer is 90000
  // bytes before packing.
  for (const uint32_t tile : tiles) {
    for (int byte = 0; byte < 4; ++byte)
      little_endian += static_cast<char>((tile >> (8 * byte)) & 0xFF);
  }
  grid::TerrainGrid expected = odd_map();
  expected.at(75, 75) = grid::kMountain;
  const std::string expected_bytes = qzmap_test::map_bytes(expected);

  for (const Encoding& encoding :
       {Encoding{"base64", "", 0}, Encoding{"zlib", "zlib", 15}, Encoding{"gzip", "gzip", 31}}) {
    const std::string packed =
        encoding.window == 0 ? little_endian : deflated(little_endian, encoding.window);
    const std::string compression =
        encoding.compression[0] == '\0'
            ? ""
            : " compression=\"" + std::string(encoding.compression) + "\"";
    write_file("changed.tmx", with_data(tmx, "<data encoding=\"base64\"" + compression + ">" +
                                                 base64(packed) + "</data>"));
    // Tiled reads it and writes it again in its own way, in both formats,
    // keeping the layer's encoding.
    ASSERT_TRUE(tiled_tool("tiled --export-map tmx changed.tmx tiled.tmx")) << encoding.name;
    ASSERT_TRUE(tiled_tool("tiled --export-map json changed.tmx tiled.tmj")) << encoding.name;
    // Had Tiled switched to another encoding, the imports below could pass without reading the one
    // under test.
    EXPECT_NE(read_file("tiled.tmx")->find("encoding=\"base64\"" + compression), std::string::npos)
        << encoding.name;
    EXPECT_NE(read_file("tiled.tmj")
                  ->find("\"compression\":\"" + std::string(encoding.compression) + "\""),
              std::string::npos)
        << encoding.name;
    for (const char* saved : {"changed.tmx", "tiled.tmx", "tiled.tmj"}) {
      // A file left from the round before would hold the same bytes and hide an import that wrote
      // nothing.
      std::filesystem::remove("changed.gen");
      const Outcome outcome = run_qzmap({"import", saved, "changed.gen"});
      ASSERT_EQ(outcome.status, 0) << encoding.name << " " << saved << ": " << outcome.err;
      EXPECT_TRUE(read_file("changed.gen") == expected_bytes) << encoding.name << " " << saved;
      const Outcome diff = run_qzmap({"diff", "odd.gen", "changed.gen"});
      EXPECT_EQ(diff.out.rfind("cells that differ: 1 of 22500\n", 0), 0u) << diff.out;
    }
  }
}

TEST_F(QzmapTiledTest, TheTopTileOfTheShownLayersCountsAndTilesetsMayStandApart) {
  const std::string tmx = *read_file("world.tmx");
  // Tile 0 means no tile: the layer below shows through there.
  std::vector<uint32_t> empty(22500, 0);
  empty[0] = 5;  // forest on top of row 0, column 0
  std::string csv;
  for (size_t at = 0; at < empty.size(); ++at)
    csv += (at == 0 ? "" : ",") + std::to_string(empty[at]);
  std::string hidden = csv;
  // Changing one character is enough because the first number is the single digit 5.
  hidden[0] = '3';  // mountain, but in a hidden layer
  // This text takes the place of the first layer's closing tag and so begins with one. Later
  // layers lie on top: if the hidden one counted, row 0, column 0 would be mountain, and if the
  // group were passed over, it would keep its land.
  const std::string layers =
      "</layer>\n <group id=\"3\" name=\"sketch\">\n"
      "  <layer id=\"2\" name=\"forest\" width=\"150\" height=\"150\"><data encoding=\"csv\">" +
      csv +
      "</data></layer>\n </group>\n"
      " <layer id=\"4\" name=\"hidden\" width=\"150\" height=\"150\" visible=\"0\"><data "
      "encoding=\"csv\">" +
      hidden + "</data></layer>\n";
  const std::string layered = replaced_literal(tmx, "</layer>\n", layers);
  write_file("layered.tmx", layered);
  ASSERT_TRUE(tiled_tool("tiled --export-map json layered.tmx layered.tmj"));
  grid::TerrainGrid expected = odd_map();
  expected.at(0, 0) = grid::kForest;
  for (const char* saved : {"layered.tmx", "layered.tmj"}) {
    const Outcome outcome = run_qzmap({"import", saved, "layered.gen"});
    ASSERT_EQ(outcome.status, 0) << saved << ": " << outcome.err;
    EXPECT_TRUE(read_file("layered.gen") == qzmap_test::map_bytes(expected)) << saved;
  }

  // The tileset in a file of its own beside the map, as Tiled's "Export
  // tileset" leaves it, in either format.
  std::filesystem::create_directory("maps");
  const size_t tileset_start = tmx.find("<tileset firstgid=\"1\"");
  const size_t tileset_end = tmx.find("</tileset>") + std::string("</tileset>").size();
  ASSERT_NE(tileset_start, std::string::npos);
  // firstgid belongs to the map that uses a tileset, so in the file of its own it gives way to a
  // version; the map keeps it in the element that names the source.
  write_file("maps/terrains.tsx",
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" +
                 replaced_literal(tmx.substr(tileset_start, tileset_end - tileset_start),
                                  "firstgid=\"1\"", "version=\"1.8\"") +
                 "\n");
  std::filesystem::copy_file("world-terrains.png", "maps/world-terrains.png");
  write_file("maps/apart.tmx", replaced(tmx, "<tileset firstgid=\"1\"", "</tileset>",
                                        "<tileset firstgid=\"1\" source=\"terrains.tsx\"/>"));
  ASSERT_TRUE(tiled_tool("tiled --export-map json maps/apart.tmx maps/apart.tmj"));
  ASSERT_TRUE(tiled_tool("tiled --export-tileset json maps/terrains.tsx maps/terrains.tsj"));
  std::string json_apart = *read_file("maps/apart.tmj");
  // Tiled's JSON map still names terrains.tsx, so the name is changed to get a JSON map with a
  // JSON tileset as well.
  json_apart = replaced_literal(json_apart, "terrains.tsx", "terrains.tsj", true);
  write_file("maps/apart-json.tmj", json_apart);
  // The maps are imported from the folder above theirs, where there is no terrains.tsx: the name
  // has to be taken relative to the map's folder, not the current one.
  for (const char* saved : {"maps/apart.tmx", "maps/apart.tmj", "maps/apart-json.tmj"}) {
    const Outcome outcome = run_qzmap({"import", saved, "apart.gen"});
    ASSERT_EQ(outcome.status, 0) << saved << ": " << outcome.err;
    EXPECT_TRUE(read_file("apart.gen") == qzmap_test::map_bytes(odd_map())) << saved;
  }
}

// A map file that must not be imported. An empty message stands for the XML error, of which only
// the beginning is compared.
struct Refusal {
  const char* what;
  std::string text;  // the map to import
  int status;
  std::string message;
};

TEST_F(QzmapTiledTest, WhatCannotBeImportedIsRefusedAndNothingWritten) {
  const std::string tmx = *read_file("world.tmx");
  // A literal that is not in the export leaves the map as it was; the import then succeeds and the
  // case fails on its status, so such a case cannot pass unnoticed.
  auto changed = [&](const std::string& literal, const std::string& by) {
    return replaced_literal(tmx, literal, by);
  };
  auto data_changed = [&](const std::string& by) {
    return replaced(tmx, "<data encoding=\"csv\">", "</data>", by);
  };
  // In the messages tiles count from 0 within their tileset, so mountain is tile 2 there although
  // the layer data has 3 for it.
  const std::string prefix = "qzmap: cannot import map.tmx: ";
  // clang-format off
  const Refusal refusals[] = {
    {"another size", changed("width=\"150\" height=\"150\" tilewidth", "width=\"100\" height=\"150\" tilewidth"), 1,
     prefix + "the map is 100 x 150 tiles, not 150 x 150\n"},
    {"no layer", replaced(tmx, "<layer", "</layer>", ""), 1,
     prefix + "it has no tile layer that is shown\n"},
    {"only a hidden layer", changed("name=\"terrain\" width", "name=\"terrain\" visible=\"0\" width"), 1,
     prefix + "it has no tile layer that is shown\n"},
    {"a tile with no terrain code",
     changed("<property name=\"code\" type=\"int\" value=\"6\" />", ""), 1,
     prefix + "the tile at row 10, column 10 (tile 2 of tileset terrains) has no terrain code: "
              "give it the int property \"code\"\n"},
    {"a code that is no byte", changed("value=\"6\"", "value=\"300\""), 1,
     prefix + "the tile at row 10, column 10 (tile 2 of tileset terrains) has the terrain code 300; "
              "codes are 0 to 255\n"},
    {"zstd", data_changed("<data encoding=\"base64\" compression=\"zstd\">KLUv/QBYAQAA</data>"), 1,
     prefix + "layer terrain: the layer data is compressed with zstd, which qzmap cannot read "
              "(it reads zlib, gzip or none)\n"},
    {"not zlib at all", data_changed("<data encoding=\"base64\" compression=\"zlib\">AAAAAAAA</data>"), 1,
     prefix + "layer terrain: the layer data is not zlib data, or it is cut short\n"},
    {"base64 that goes on", data_changed("<data encoding=\"base64\" compression=\"zlib\">eJzLSM3JyQcABiwCFQ==AAAA</data>"), 1,
     prefix + "layer terrain: the layer data is not base64: it goes on after its end\n"},
    {"too few tiles", data_changed("<data encoding=\"csv\">1,1,1</data>"), 1,
     prefix + "layer terrain holds 3 tiles, not 22500\n"},
    {"an infinite map", changed("infinite=\"0\"", "infinite=\"1\""), 1,
     prefix + "it is an infinite map; qzmap reads maps of 150 x 150 tiles\n"},
    {"not XML", tmx.substr(0, 2000), 1, ""},
    {"no map at all", "just words\n", 1, prefix + "it is not a Tiled map: neither TMX nor JSON\n"},
    {"JSON that is no map", "{\"type\": \"tileset\"}", 1,
     prefix + "it is not a Tiled map: it has no \"type\": \"map\"\n"},
  };
  // clang-format on
  write_file("MAPFILE.GEN", "the old map");
  for (const Refusal& refusal : refusals) {
    write_file("map.tmx", refusal.text);
    const Outcome outcome = run_qzmap({"import", "map.tmx", "MAPFILE.GEN"});
    EXPECT_EQ(outcome.status, refusal.status) << refusal.what;
    if (!refusal.message.empty()) {
      EXPECT_EQ(outcome.err, refusal.message) << refusal.what;
    } else {
      EXPECT_EQ(outcome.err.rfind(prefix + "it is not XML: ", 0), 0u) << outcome.err;
    }
    EXPECT_EQ(read_file("MAPFILE.GEN"), "the old map") << refusal.what;
  }
  // The command line: exit status 2, nothing written either.
  for (const std::vector<std::string>& wrong : {std::vector<std::string>{"import", "map.tmx"},
                                                {"import", "a", "b", "c"},
                                                {"import", "map.tmx", "MAPFILE.GEN", "--json"}}) {
    EXPECT_EQ(run_qzmap(wrong).status, 2);
  }
  EXPECT_EQ(read_file("MAPFILE.GEN"), "the old map");
  EXPECT_EQ(run_qzmap({"import", "missing.tmx", "MAPFILE.GEN"}).err,
            "qzmap: cannot read missing.tmx: No such file or directory\n");
  // Only the old map and the files the test made are left.
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator("."))
    names.push_back(entry.path().filename());
  // Directory order is not fixed, so the names are sorted before the comparison. A half-written
  // output would show up in the list; what run_qzmap catches lies beside this folder, and this
  // test runs no Tiled tool that could leave settings here.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"MAPFILE.GEN", "map.tmx", "odd.gen",
                                             "world-terrains.png", "world.tmx"}));
}

TEST_F(QzmapTiledTest, TheTilesetHoldsTheTerrainsThenTheMapsOtherCodes) {
  const std::string tmx = *read_file("world.tmx");
  std::vector<std::string> codes;
  const std::string code = "<property name=\"code\" type=\"int\" value=\"";
  // Each tile of the tileset carries its code, so the codes come out in the order of the tile
  // numbers: "6" in third place is tile 3.
  for (size_t at = tmx.find(code); at != std::string::npos; at = tmx.find(code, at + 1)) {
    const size_t value = at + code.size();
    codes.push_back(tmx.substr(value, tmx.find('"', value) - value));
  }
  // The five terrains come first, then what else the map holds, lowest first; 0 is the unset cell.
  // That makes nine tiles, whose picture is 9 * 16 = 144 pixels wide.
  EXPECT_EQ(codes, (std::vector<std::string>{"1", "2", "6", "9", "10", "0", "3", "100", "255"}));
  EXPECT_NE(tmx.find("<layer id=\"1\" name=\"terrain\" width=\"150\" height=\"150\">"),
            std::string::npos);
  EXPECT_NE(tmx.find("orientation=\"orthogonal\""), std::string::npos);
  const std::optional<platform::RgbImage> tiles = test_support::read_png_file("world-terrains.png");
  ASSERT_TRUE(tiles);
  EXPECT_EQ(tiles->width, 9 * kTilePixels);
  EXPECT_EQ(tiles->height, kTilePixels);
}

}  // namespace
