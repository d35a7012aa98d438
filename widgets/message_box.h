#pragma once
// Every message of the program: a modal box captioned "KVR-508".

#include <QMessageBox>
#include <QString>

class QWidget;

namespace kvr {

inline const QString kMessageCaption = QStringLiteral("KVR-508");

void ShowKvrMessage(QWidget* parent, const QString& text);

// Yes/No question with the same caption; true for Yes.
bool AskKvrQuestion(QWidget* parent, const QString& text);

}  // namespace kvr
