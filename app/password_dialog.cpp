/*
 * Asks for a password in a masked edit whose length is limited to the gateway's password field
 * size, counted in GBK bytes. The dialog closes with OK only when the caller's attempt reports
 * success. RunPasswordPrompt runs it window-modal over the current dialog owner.
 */
#include "app/password_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>
#include <QVBoxLayout>

#include "widgets/qt_text.h"
#include "app/qt_user_interface.h"
#include "protocol/password_frame.h"
#include "res/text_ids.h"

namespace kvr {
namespace {

// The edit takes no more than 20 GBK bytes: a Chinese character counts two.
class GbkLengthValidator : public QValidator {
public:
    GbkLengthValidator(std::size_t limit, QObject* parent) : QValidator(parent), limit_(limit) {}
    // Invalid refuses the edit that would pass the limit, so with a limit of 20, ten Chinese
    // characters fit and an eleventh is refused.
    State validate(QString& input, int&) const override {
        return GbkLength(input.toStdString()) <= limit_ ? Acceptable : Invalid;
    }

private:
    std::size_t limit_;
};

}  // namespace

PasswordDialog::PasswordDialog(Attempt attempt, QWidget* parent)
    : QDialog(parent), attempt_(std::move(attempt)) {
    setObjectName(QStringLiteral("PasswordDialog"));
    setWindowTitle(Tr(text::kPasswordTitle));
    prompt_ = new QLabel(Tr(text::kPasswordPrompt), this);
    edit_ = new QLineEdit(this);
    edit_->setEchoMode(QLineEdit::Password);
    edit_->setValidator(new GbkLengthValidator(proto::kPasswordFieldSize, edit_));
    edit_->clear();
    buttons_ = MakeDialogButtons(this, Tr(text::kPasswordConfirm), Tr(text::kPasswordCancel));
    buttons_.reject->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt_);
    layout->addWidget(edit_);
    layout->addWidget(buttons_.box);
    edit_->setFocus();
}

void PasswordDialog::accept() {
    password_ = edit_->text().toStdString();
    if (GbkLength(password_) > proto::kPasswordFieldSize) return;  // the edit never holds more
    // With no attempt, or one that returns false, the dialog stays open and keeps the typed text
    // for another try.
    if (attempt_ && attempt_(password_)) QDialog::accept();
}

void PasswordDialog::reject() {
    QDialog::reject();
    password_.clear();
}

bool QtUserInterface::RunPasswordPrompt(const GatewayTarget& /*gateway*/, ConfigurationMode /*mode*/,
                                        const std::function<bool(const std::string&)>& attempt) {
    PasswordDialog dialog(attempt, DialogOwner());
    // True only when the dialog was accepted, which happens only after a successful attempt.
    return ExecWindowModal(dialog) == QDialog::Accepted;
}

}  // namespace kvr
