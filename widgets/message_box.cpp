#include "widgets/message_box.h"

#include <QApplication>
#include <QGridLayout>
#include <QSpacerItem>

namespace kvr {
namespace {

// Room for the window manager's buttons beside the caption in the title bar.
constexpr int kTitleBarButtonsWidth = 150;

// Modal to the window it belongs to (other top-level windows, such as the
// report windows, stay usable), and wide enough for its caption.
void SetUp(QMessageBox& box) {
    box.setObjectName(QStringLiteral("kvrMessageBox"));
    if (box.parentWidget() != nullptr) box.setWindowModality(Qt::WindowModal);
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        const int width = box.fontMetrics().horizontalAdvance(box.windowTitle()) +
                          kTitleBarButtonsWidth;
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
}

}  // namespace

void ShowKvrMessage(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, kMessageCaption, text, QMessageBox::Ok,
                    parent != nullptr ? parent : QApplication::activeWindow());
    SetUp(box);
    box.exec();
}

bool AskKvrQuestion(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Question, kMessageCaption, text,
                    QMessageBox::Yes | QMessageBox::No,
                    parent != nullptr ? parent : QApplication::activeWindow());
    SetUp(box);
    return box.exec() == QMessageBox::Yes;
}

}  // namespace kvr
