/*
 * Shows a borderless progress bar while a search runs on a worker thread started at the first
 * show. The worker reports progress and its end through queued calls, so the bar and the dialog
 * are touched only on the GUI thread. Escape and the close box only set the stop flag, and the
 * dialog finishes with kSearchOver once the worker returns.
 */
#include "app/search_progress_dialog.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QMetaObject>
#include <QProgressBar>

#include "app/qt_user_interface.h"
#include "widgets/qt_text.h"
#include "res/text_ids.h"

namespace kvr {

SearchProgressDialog::SearchProgressDialog(UserInterface::SearchRun search, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), search_(std::move(search)) {
    setObjectName(QStringLiteral("SearchProgressDialog"));
    setWindowTitle(Tr(text::kPleaseWait));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(216, 219, 220));
    setPalette(palette);

    progress_ = new QProgressBar(this);
    progress_->setRange(0, 100);
    progress_->setValue(0);
    progress_->setTextVisible(false);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(progress_);
    resize(330, 40);
}

SearchProgressDialog::~SearchProgressDialog() {
    stop_ = true;
    if (worker_.joinable()) worker_.join();
}

void SearchProgressDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A second show must not start another search or assign over a joinable thread, which would
    // terminate the program.
    if (worker_.joinable()) return;
    worker_ = std::thread([this] {
        search_(
            [this](int value) {
                QMetaObject::invokeMethod(progress_, [bar = progress_, value] { bar->setValue(value); },
                                          Qt::QueuedConnection);
            },
            stop_);
        QMetaObject::invokeMethod(this, [this] { OnSearchEnded(); }, Qt::QueuedConnection);
    });
}

void SearchProgressDialog::OnSearchEnded() {
    // The worker queues this call as its last act, so the join returns promptly.
    if (worker_.joinable()) worker_.join();
    done(kSearchOver);
}

void SearchProgressDialog::reject() { stop_ = true; }

void SearchProgressDialog::closeEvent(QCloseEvent* event) {
    // The window closes when the search has ended, never before.
    stop_ = true;
    event->ignore();
}

void QtUserInterface::RunSearch(const SearchRun& search) {
    SearchProgressDialog wait(search, parent_);
    ExecWindowModal(wait);
}

}  // namespace kvr
