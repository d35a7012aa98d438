#pragma once
// SearchProgressDialog: the progress window of a broadcast search. A
// borderless window with a progress bar (0 to 100, one step of 20 per request
// sent) that runs the search's ticks on a worker thread while it keeps
// painting. Escape ends the search early; what was found so far is kept.

#include <QDialog>
#include <atomic>
#include <thread>

#include "flow/user_interface.h"

class QProgressBar;

namespace kvr {

class SearchProgressDialog : public QDialog {
    Q_OBJECT
public:
    // The result the window ends with when the search is over.
    static constexpr int kSearchOver = 137;

    SearchProgressDialog(UserInterface::SearchRun search, QWidget* parent = nullptr);
    ~SearchProgressDialog() override;

    QProgressBar* progressBar() const { return progress_; }

public slots:
    // Escape: ask the search to stop; the window closes as soon as the
    // search has ended.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void OnSearchEnded();

    UserInterface::SearchRun search_;
    QProgressBar* progress_ = nullptr;
    std::atomic<bool> stop_{false};
    std::thread worker_;
};

}  // namespace kvr
