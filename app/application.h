#pragma once
// Application: the application object. It chooses the interface language
// (the saved choice, else the locale) with Qt's own translations for it,
// routes every help request (F1 in any window) to the user manual of that
// language and gives the program its icon.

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
