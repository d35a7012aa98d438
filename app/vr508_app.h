#pragma once
// CVR_508App: the application object. It routes every help request (F1 in
// any window) to the user manual and gives the program its icon.

#include <QApplication>

namespace kvr {

class CVR_508App : public QApplication {
    Q_OBJECT
public:
    CVR_508App(int& argc, char** argv);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace kvr
