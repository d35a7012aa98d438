#include "widgets/message_box.h"

#include <QApplication>

namespace kvr {

void ShowKvrMessage(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, kMessageCaption, text, QMessageBox::Ok,
                    parent != nullptr ? parent : QApplication::activeWindow());
    box.setObjectName(QStringLiteral("kvrMessageBox"));
    box.exec();
}

bool AskKvrQuestion(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Question, kMessageCaption, text,
                    QMessageBox::Yes | QMessageBox::No,
                    parent != nullptr ? parent : QApplication::activeWindow());
    box.setObjectName(QStringLiteral("kvrMessageBox"));
    return box.exec() == QMessageBox::Yes;
}

}  // namespace kvr
