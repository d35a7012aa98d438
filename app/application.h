#pragma once
// Application: the application object. It routes every help request (F1 in
// any window) to the user manual and gives the program its icon.

#include <QApplication>

namespace kvr {

class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace kvr
