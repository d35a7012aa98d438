#pragma once
// PasswordDialog: "输入密码". Every confirmation hands the typed password
// (GBK, at most 20 bytes) to the attempt, which runs the password exchange;
// the dialog closes with OK once the attempt says an answer arrived and
// stays open on every failure (the attempt has shown its message).

#include <QDialog>
#include <functional>
#include <string>

class QLineEdit;

namespace kvr {

class PasswordDialog : public QDialog {
    Q_OBJECT
public:
    using Attempt = std::function<bool(const std::string&)>;

    explicit PasswordDialog(Attempt attempt, QWidget* parent = nullptr);

    // The password of the last confirmation; empty after Cancel.
    const std::string& password() const { return m_strPassword; }

    void accept() override;  // button 1 "确认" and Enter
    void reject() override;  // button 2 "取消", Escape and the close box

private:
    Attempt attempt_;
    std::string m_strPassword;
    QLineEdit* edit_ = nullptr;
};

}  // namespace kvr
