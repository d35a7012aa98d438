#pragma once
// A line edit that reports when the user moves the keyboard focus away from
// it (another control, another tab, the page itself). Focus lost because a
// message box or another window became active is not reported, so a check
// that shows a message box does not run again on its own message.

#include <QLineEdit>

namespace kvr {

class FocusCheckedEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit FocusCheckedEdit(QWidget* parent = nullptr) : QLineEdit(parent) {}

signals:
    void focusLeft();

protected:
    void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace kvr
