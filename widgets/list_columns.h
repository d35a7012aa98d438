#pragma once
// Column widths and tooltips shared by every list of the program: columns as
// wide as their headings and cells, the last one taking the spare width, and
// a tooltip with the whole text of a cell too narrow to show it.

class QTableView;

namespace kvr {

// Makes every column as wide as its widest cell or heading; the last column
// stretches over whatever width is left. A column the user sized by hand
// keeps its width (widgets/user_column_widths.h).
void FitColumnsToContents(QTableView& list);

// From now on, a cell whose text is wider than the cell shows the text in a
// tooltip when the pointer rests on it; other cells show none.
void ShowClippedTextsInToolTips(QTableView& list);

// True when the text of the cell at |row|, |column| does not fit its cell.
bool CellTextIsClipped(const QTableView& list, int row, int column);

}  // namespace kvr
