#pragma once
// PasswordDialog: "输入密码". Every confirmation hands the typed password
// (UTF-8, at most 20 bytes once in GBK) to the attempt, which runs the password exchange;
// the dialog closes with OK once the attempt says an answer arrived and
// stays open on every failure (the attempt has shown its message).

#include <QDialog>
#include <functional>
#include <string>

#include "widgets/dialog_buttons.h"

class QLabel;
class QLineEdit;

namespace kvr {

class PasswordDialog : public QDialog {
    Q_OBJECT
public:
    using Attempt = std::function<bool(const std::string&)>;

    explicit PasswordDialog(Attempt attempt, QWidget* parent = nullptr);

    // The password of the last confirmation (UTF-8); empty after Cancel.
    const std::string& password() const { return password_; }

    QLabel* promptLabel() const { return prompt_; }
    QLineEdit* passwordEdit() const { return edit_; }
    QPushButton* confirmButton() const { return buttons_.accept; }
    QPushButton* cancelButton() const { return buttons_.reject; }

    void accept() override;  // "确认" and Enter
    void reject() override;  // "取消", Escape and the close box

private:
    Attempt attempt_;
    std::string password_;
    QLabel* prompt_ = nullptr;
    QLineEdit* edit_ = nullptr;
    DialogButtons buttons_;
};

}  // namespace kvr
