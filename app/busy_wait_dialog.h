#pragma once
// BusyWaitDialog: shown over the window that started an exchange once it has
// run for a moment. It says what is happening and offers Cancel; Cancel (or
// Escape, or closing it) asks the exchange to stop and the dialog then waits,
// saying so, until the exchange has ended. The exchange closes it.

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;

namespace kvr {

class BusyWaitDialog : public QDialog {
    Q_OBJECT
public:
    BusyWaitDialog(QWidget* parent, const QString& note, std::function<void()> requestCancel);

    QLabel* noteLabel() const { return note_; }
    QPushButton* cancelButton() const { return cancel_; }

    // Ends the dialog: the exchange has finished.
    void Finish() { done(QDialog::Accepted); }
    // Cancel, Escape and the window's close button all land here: the dialog
    // stays until the exchange has ended.
    void reject() override;

private:
    QLabel* note_ = nullptr;
    QPushButton* cancel_ = nullptr;
    std::function<void()> requestCancel_;
};

}  // namespace kvr
