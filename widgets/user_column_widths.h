#pragma once
// Column widths the user chose by hand. A column dragged to a width keeps
// that width: fitting the columns to their contents passes it over (until a
// double click on its edge fits it again). The widths can be read out to be remembered
// and given back at the next start. The last column stretches over the spare
// width, so it is never one of them.

#include <QList>
#include <QObject>

class QTableView;

namespace kvr {

class UserColumnWidths : public QObject {
public:
    // Starts following the header of |list| (once; a second call returns the
    // same object). Owned by the list.
    static UserColumnWidths& Follow(QTableView& list);
    // The object following |list|, or null.
    static UserColumnWidths* Of(const QTableView& list);

    // One entry per column: the width the user gave it, or 0 for a column
    // that fits its contents.
    QList<int> Widths() const;
    // Gives the columns these widths; 0, a negative width, a column the list
    // does not have and the last column are left to fit their contents.
    void Apply(const QList<int>& widths);

    // While one lives, resizes of the columns are the program's own and do
    // not count as the user's.
    class ProgramResize {
    public:
        explicit ProgramResize(UserColumnWidths* widths);
        ~ProgramResize();
        ProgramResize(const ProgramResize&) = delete;
        ProgramResize& operator=(const ProgramResize&) = delete;

    private:
        UserColumnWidths* widths_;
    };

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit UserColumnWidths(QTableView& list);
    void OnSectionResized(int column, int newWidth);
    bool IsLastColumn(int column) const;

    QTableView& list_;
    QList<int> widths_;
    bool dragging_ = false;  // a mouse button is down on the header
    int programResizes_ = 0;
};

}  // namespace kvr
