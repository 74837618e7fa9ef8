#include "grid/pointer_path.h"

#include <cstdlib>

namespace grid {

std::vector<CellPlace> cells_between(CellPlace from, CellPlace to) {
  const int rows = std::abs(to.row - from.row);
  const int columns = std::abs(to.column - from.column);
  const int row_step = to.row > from.row ? 1 : -1;
  const int column_step = to.column > from.column ? 1 : -1;
  std::vector<CellPlace> path;
  path.reserve(static_cast<size_t>(rows) + static_cast<size_t>(columns));
  CellPlace at = from;
  int rows_done = 0;
  int columns_done = 0;
  // Each step goes the way whose next cell boundary the line meets first.
  while (rows_done < rows || columns_done < columns) {
    const long column_first = static_cast<long>(1 + 2 * columns_done) * rows;
    const long row_first = static_cast<long>(1 + 2 * rows_done) * columns;
    if (rows_done == rows || (columns_done < columns && column_first < row_first)) {
      at.column += column_step;
      ++columns_done;
    } else {
      at.row += row_step;
      ++rows_done;
    }
    path.push_back(at);
  }
  return path;
}

}  // namespace grid
