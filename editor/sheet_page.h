#pragma once
// SheetPage: one tab of the configuration sheet. The sheet drives the
// page's lifecycle: OnInitDialog once when the page is first shown, then
// OnSetActive each time it becomes the current tab, OnKillActive when it is
// left (a page may refuse and keep the user on it), and on OK OnApply of every
// page created so far. Pages hold no configuration data of their own: they
// work directly on the working configuration of the shared state.

#include <QString>
#include <QWidget>

#include "flow/app_state.h"

namespace kvr {

class SheetPage : public QWidget {
    Q_OBJECT
public:
    SheetPage(AppState& state, QString title, QWidget* parent = nullptr);

    // The tab text.
    const QString& title() const { return title_; }
    // True once the page has been shown (its OnInitDialog has run).
    bool created() const { return created_; }

    // Makes the page current: OnInitDialog on the first call, then
    // OnSetActive. False when the page refuses to become current.
    bool Activate();

    virtual bool OnKillActive() { return true; }
    virtual bool OnApply() { return true; }
    virtual void OnCancel() {}

protected:
    virtual void OnInitDialog() {}
    virtual bool OnSetActive() { return true; }

    AppState& state_;

private:
    QString title_;
    bool created_ = false;
};

}  // namespace kvr
