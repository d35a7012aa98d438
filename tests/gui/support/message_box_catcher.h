#pragma once
// Closes every message box that opens while it lives and keeps its text, so a
// test can drive widgets whose handlers show modal messages. Once a closed box
// has gone it makes |window| the active window again (the offscreen platform
// does not give the activation back by itself). Its one timer is a member:
// nothing it started outlives it.

#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

namespace kvr::test {

class MessageBoxCatcher {
public:
    explicit MessageBoxCatcher(QWidget* window = nullptr);

    void SetWindow(QWidget* window) { window_ = window; }
    // The texts of the boxes closed so far, oldest first; TakeTexts empties it.
    const QStringList& texts() const { return texts_; }
    QStringList TakeTexts();

private:
    void Poll();

    QTimer timer_;
    QPointer<QWidget> window_;
    // A box was closed; |window_| is activated on the next tick, once it has gone.
    bool reactivate_ = false;
    QStringList texts_;
};

// Makes |window| the active window and waits until it is.
void ActivateWindow(QWidget* window);

}  // namespace kvr::test
