/*
 * Builds the IPv4 control from four line edits of up to three digits, joined by dot labels and
 * sharing one validator. Each field's key presses pass through this widget's eventFilter for dot,
 * space, Backspace and arrow navigation. A textEdited handler moves on after a third digit. The
 * field being left is clamped to 255 by ClampField, which editingFinished also calls. Reading goes
 * through octets(), which text() formats, so blank fields read as 0 and values are capped again
 * there.
 */
#include "widgets/ip_address_edit.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStringList>

namespace kvr {

IpAddressEdit::IpAddressEdit(QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // One validator, owned by this widget, serves all four fields; it allows only up to three
    // digits, so a value such as 999 gets through and is clamped later.
    auto* validator =
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), this);
    for (int i = 0; i < 4; ++i) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("octet%1").arg(i));
        edit->setValidator(validator);
        edit->setAlignment(Qt::AlignCenter);
        edit->setMaxLength(3);
        edit->setFrame(false);
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000")));
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textEdited, this, [this, i, edit](const QString& text) {
            // Jumps only when the third digit lands at the end of the text and a later field
            // exists; typing 2 after "19" moves on with the next field's text selected, so further
            // typing replaces it.
            if (text.size() == 3 && edit->cursorPosition() == 3 && i < 3) {
                ClampField(i);
                fields_[static_cast<std::size_t>(i + 1)]->setFocus();
                fields_[static_cast<std::size_t>(i + 1)]->selectAll();
            }
        });
        // Fires for each field's change, so a setter touching all four fields can emit
        // addressChanged up to four times.
        connect(edit, &QLineEdit::textChanged, this, &IpAddressEdit::addressChanged);
        connect(edit, &QLineEdit::editingFinished, this, [this, i] { ClampField(i); });
        fields_[static_cast<std::size_t>(i)] = edit;
        layout->addWidget(edit, 1);
        if (i < 3) layout->addWidget(new QLabel(QStringLiteral("."), this));
    }
    setFocusProxy(fields_[0]);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

IpAddressEdit::Octets IpAddressEdit::octets() const {
    Octets result{};
    for (std::size_t i = 0; i < 4; ++i) {
        const int value = fields_[i]->text().toInt();  // blank gives 0
        // A field still holding "300" reads as 255 here, so the byte never wraps even before the
        // field is clamped.
        result[i] = static_cast<std::uint8_t>(value > 255 ? 255 : value);
    }
    return result;
}

void IpAddressEdit::setOctets(const Octets& octets) {
    for (std::size_t i = 0; i < 4; ++i) fields_[i]->setText(QString::number(octets[i]));
}

QString IpAddressEdit::text() const {
    const Octets o = octets();
    return QStringLiteral("%1.%2.%3.%4").arg(o[0]).arg(o[1]).arg(o[2]).arg(o[3]);
}

void IpAddressEdit::setText(const QString& dotted) {
    const QStringList parts = dotted.trimmed().split(QLatin1Char('.'));
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        // Parts beyond the fourth are ignored; "1.2" fills two fields and blanks two; "-1" parses
        // but is negative, so that field is blanked.
        const int value = i < parts.size() ? parts[i].trimmed().toInt(&ok) : 0;
        fields_[static_cast<std::size_t>(i)]->setText(
            ok && value >= 0 ? QString::number(value > 255 ? 255 : value) : QString());
    }
}

bool IpAddressEdit::isEmpty() const { return filledFieldCount() == 0; }

int IpAddressEdit::filledFieldCount() const {
    int count = 0;
    for (const QLineEdit* edit : fields_) count += edit->text().isEmpty() ? 0 : 1;
    return count;
}

void IpAddressEdit::clear() {
    for (QLineEdit* edit : fields_) edit->clear();
}

int IpAddressEdit::IndexOf(QObject* object) const {
    for (int i = 0; i < 4; ++i) {
        if (fields_[static_cast<std::size_t>(i)] == object) return i;
    }
    return -1;
}

void IpAddressEdit::ClampField(int index) {
    QLineEdit* edit = fields_[static_cast<std::size_t>(index)];
    // A blank field stays blank rather than becoming 0.
    if (!edit->text().isEmpty() && edit->text().toInt() > 255) {
        edit->setText(QStringLiteral("255"));
    }
}

bool IpAddressEdit::eventFilter(QObject* watched, QEvent* event) {
    const int index = IndexOf(watched);
    // Only key presses in the four fields are handled here; all other events go to QWidget's own
    // filter.
    if (index < 0 || event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    QLineEdit* edit = fields_[static_cast<std::size_t>(index)];
    // The typed text is checked as well as the key code, so a dot from any key that produces one
    // counts.
    const bool dot = key->key() == Qt::Key_Period || key->text() == QStringLiteral(".");
    // Dot and space are always consumed, so neither ever reaches a field; in an empty field or the
    // last field the focus stays put.
    if (dot || key->key() == Qt::Key_Space) {
        if (index < 3 && !edit->text().isEmpty()) {
            ClampField(index);
            fields_[static_cast<std::size_t>(index + 1)]->setFocus();
            fields_[static_cast<std::size_t>(index + 1)]->selectAll();
        }
        return true;
    }
    // Backspace at the start with no selection moves to the end of the previous field, and is
    // consumed, so nothing there is erased; this also applies when the current field holds text.
    if (key->key() == Qt::Key_Backspace && edit->cursorPosition() == 0 && !edit->hasSelectedText() &&
        index > 0) {
        QLineEdit* previous = fields_[static_cast<std::size_t>(index - 1)];
        previous->setFocus();
        previous->setCursorPosition(previous->text().size());
        return true;
    }
    if (key->key() == Qt::Key_Left && edit->cursorPosition() == 0 && index > 0) {
        QLineEdit* previous = fields_[static_cast<std::size_t>(index - 1)];
        previous->setFocus();
        previous->setCursorPosition(previous->text().size());
        return true;
    }
    // Right at the end moves to the start of the next field, mirroring Left at the start above.
    if (key->key() == Qt::Key_Right && edit->cursorPosition() == edit->text().size() && index < 3) {
        QLineEdit* next = fields_[static_cast<std::size_t>(index + 1)];
        next->setFocus();
        next->setCursorPosition(0);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace kvr
