#pragma once
// Acts on modal dialogs once they are shown, from the event loop of the code
// under test that opened them (a dialog's exec() does not return to the test
// until it is closed).
//
// Every watch belongs to one ModalWatcher, which the test or its fixture
// owns: its destructor stops and deletes the watches whose dialog never came,
// so no watch of one test can act on a dialog of the next one (or touch the
// finished test's locals). A watch waits for its dialog however long the
// step before it takes; there is no delay to guess.

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace kvr::testing {

class ModalWatcher {
public:
    ModalWatcher() = default;
    ModalWatcher(const ModalWatcher&) = delete;
    ModalWatcher& operator=(const ModalWatcher&) = delete;
    ~ModalWatcher() { StopAll(); }

    // Runs |act| once, on the next visible modal dialog of type |Dialog|.
    // |act| may add watches of its own (for the dialog its action opens).
    template <typename Dialog>
    void When(std::function<void(Dialog*)> act) {
        auto watch = std::make_unique<QTimer>();
        QTimer* timer = watch.get();
        timer->setInterval(5);
        QObject::connect(timer, &QTimer::timeout, [timer, act] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr || !dialog->isVisible()) return;
            // Stopped before acting, since |act| may run an event loop of
            // its own (a click that opens the next dialog). The timer is
            // deleted with the watcher, not here inside its own signal.
            timer->stop();
            act(dialog);
        });
        timer->start();
        watches_.push_back(std::move(watch));
    }

    // Whether every watch added so far has acted on its dialog.
    bool AllActed() const {
        for (const auto& watch : watches_) {
            if (watch->isActive()) return false;
        }
        return true;
    }

    // Stops every watch that has not acted yet.
    void StopAll() {
        for (const auto& watch : watches_) watch->stop();
        watches_.clear();
    }

private:
    std::vector<std::unique_ptr<QTimer>> watches_;
};

}  // namespace kvr::testing
