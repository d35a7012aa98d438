#pragma once
// IpAddressEdit: the IPv4 address control. Four octet fields (0 to 255)
// separated by dots. A field left blank reads as 0; a control whose four
// fields are all blank is empty. Typing a dot, or a third digit, moves to the
// next field; Backspace in an empty field moves back to the previous one; a
// value above 255 becomes 255 when the field is left.

#include <QWidget>
#include <array>
#include <cstdint>

class QLineEdit;

namespace kvr {

class IpAddressEdit : public QWidget {
    Q_OBJECT
public:
    using Octets = std::array<std::uint8_t, 4>;

    explicit IpAddressEdit(QWidget* parent = nullptr);

    // The four octets, first field first; blank fields read as 0.
    Octets octets() const;
    void setOctets(const Octets& octets);

    // "a.b.c.d" of octets() (an empty control gives "0.0.0.0").
    QString text() const;
    // Sets the fields from a dotted text of up to four decimal parts; a part
    // above 255 becomes 255; missing or non-numeric parts are left blank.
    void setText(const QString& dotted);

    // True when all four fields are blank.
    bool isEmpty() const;
    // How many of the four fields hold a value.
    int filledFieldCount() const;
    void clear();

    // The field widget of octet |index| (0 to 3), for focus and tests.
    QLineEdit* field(int index) const { return fields_[static_cast<std::size_t>(index)]; }

signals:
    // Any field's text changed (by typing or by a setter).
    void addressChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int IndexOf(QObject* object) const;
    void ClampField(int index);

    std::array<QLineEdit*, 4> fields_{};
};

}  // namespace kvr
