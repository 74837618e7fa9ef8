// The README and the manual pages say the same: every row of a table in a
// manual page is a row of the README table of the same heading, and every
// row of the README's tables on using the programs, their files and their
// settings stands in some manual page.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Row = std::vector<std::string>;

struct Table {
  std::string where;  // the file and its section, for the messages
  Row heading;
  std::vector<Row> rows;
};

// The README sections whose tables the manual pages also hold.
const std::set<std::string> kSharedSections = {"Using qzmapgen", "Using qzedit", "Files",
                                               "Display settings"};

std::vector<std::string> lines_of(const std::string& path) {
  std::ifstream file(path);
  EXPECT_TRUE(file) << "cannot read " << path;
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::stringstream stream(text);
  for (std::string part; std::getline(stream, part, separator);) parts.push_back(part);
  return parts;
}

// Blanks run together and trimmed, so that line breaks do not count.
std::string squeezed(const std::string& text) {
  std::string out;
  for (char ch : text) {
    if (ch == ' ' || ch == '\t' || ch == '\n') {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += ch;
    }
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// A Markdown cell without its code marks.
std::string markdown_text(std::string cell) {
  std::string out;
  for (char ch : cell) {
    if (ch != '`') out += ch;
  }
  return squeezed(out);
}

// A roff cell without its font changes and with its escapes written out.
std::string roff_text(const std::string& cell) {
  std::string out;
  for (size_t at = 0; at < cell.size(); ++at) {
    if (cell[at] != '\\' || at + 1 == cell.size()) {
      out += cell[at];
      continue;
    }
    char escape = cell[++at];
    if (escape == 'f') {
      ++at;  // \fB, \fI, \fR, \fP
    } else if (escape == '-' || escape == 'e' || escape == '&') {
      if (escape == '-') out += '-';
      if (escape == 'e') out += '\\';
    } else {
      ADD_FAILURE() << "an escape the comparison does not know: \\" << escape << " in " << cell;
    }
  }
  return squeezed(out);
}

std::vector<Table> readme_tables(const std::string& path) {
  std::vector<Table> tables;
  std::string section;
  bool in_table = false;
  for (const std::string& line : lines_of(path)) {
    if (line.rfind("## ", 0) == 0) section = line.substr(3);
    if (line.rfind("|", 0) != 0) {
      in_table = false;
      continue;
    }
    std::vector<std::string> cells = split(line.substr(1), '|');
    for (auto& cell : cells) cell = markdown_text(cell);
    if (!in_table) {
      tables.push_back({path + ", " + section, cells, {}});
      in_table = true;
    } else if (line.rfind("|---", 0) != 0) {
      tables.back().rows.push_back(cells);
    }
  }
  return tables;
}

// The tables of a page written as tbl(1) tables: the format lines up to the
// one ending in ".", then rows of cells separated by "|", with text blocks
// between T{ and T}.
std::vector<Table> manual_page_tables(const std::string& path) {
  std::vector<Table> tables;
  std::vector<std::string> lines = lines_of(path);
  for (size_t at = 0; at < lines.size(); ++at) {
    if (lines[at] != ".TS") continue;
    EXPECT_EQ(lines.at(++at), "tab(|);") << path << ": tables separate their cells with |";
    while (lines.at(at).empty() || lines.at(at).back() != '.') ++at;
    Table table{path, {}, {}};
    std::string row;
    bool in_block = false;
    for (++at; at < lines.size() && lines[at] != ".TE"; ++at) {
      std::string line = lines[at];
      if (in_block) {
        if (line.rfind("T}", 0) != 0) {
          row += line + " ";
          continue;
        }
        in_block = false;
        line.erase(0, 2);
      }
      if (line.size() >= 2 && line.compare(line.size() - 2, 2, "T{") == 0) {
        row += line.substr(0, line.size() - 2);
        in_block = true;
        continue;
      }
      row += line;
      std::vector<std::string> cells = split(row, '|');
      for (auto& cell : cells) cell = roff_text(cell);
      if (table.heading.empty()) {
        table.heading = cells;
      } else {
        table.rows.push_back(cells);
      }
      row.clear();
    }
    tables.push_back(table);
  }
  return tables;
}

std::string row_text(const Row& row) {
  std::string text;
  for (const auto& cell : row) text += "| " + cell + " ";
  return text + "|";
}

std::vector<Table> all_manual_page_tables() {
  std::vector<Table> tables;
  for (const std::string& page : split(MANUAL_PAGES, ':')) {
    for (Table& table : manual_page_tables(page)) tables.push_back(std::move(table));
  }
  return tables;
}

bool holds(const Table& table, const Row& row) {
  for (const Row& own : table.rows) {
    if (own == row) return true;
  }
  return false;
}

TEST(ReadmeTablesTest, EveryRowOfAManualPageTableIsARowOfTheReadme) {
  const std::vector<Table> readme = readme_tables(README_FILE);
  const std::vector<Table> pages = all_manual_page_tables();
  ASSERT_FALSE(pages.empty());
  for (const Table& page_table : pages) {
    for (const Row& row : page_table.rows) {
      bool found = false;
      for (const Table& readme_table : readme) {
        found = found || (readme_table.heading == page_table.heading && holds(readme_table, row));
      }
      EXPECT_TRUE(found) << page_table.where << ": the row " << row_text(row)
                         << " is in no README table headed " << row_text(page_table.heading);
    }
  }
}

TEST(ReadmeTablesTest, EveryRowOfTheReadmeOnUsingTheProgramsIsInAManualPage) {
  const std::vector<Table> pages = all_manual_page_tables();
  int shared_tables = 0;
  for (const Table& readme_table : readme_tables(README_FILE)) {
    std::string section = readme_table.where.substr(readme_table.where.find(", ") + 2);
    if (kSharedSections.count(section) == 0) continue;
    ++shared_tables;
    for (const Row& row : readme_table.rows) {
      bool found = false;
      for (const Table& page_table : pages) {
        found = found || (page_table.heading == readme_table.heading && holds(page_table, row));
      }
      EXPECT_TRUE(found) << readme_table.where << ": the row " << row_text(row)
                         << " is in no manual page";
    }
  }
  // The switches, the four key tables, the files and the settings.
  EXPECT_EQ(shared_tables, 7);
}

}  // namespace
