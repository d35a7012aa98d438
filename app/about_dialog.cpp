/*
 * Builds the About box: the application's window icon drawn at 32×32 pixels, the version text with
 * the build's version string filled into its placeholder, and the owner text. A single OK button,
 * placed in a vertical button row at the right, accepts the dialog.
 */
#include "app/about_dialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "widgets/dialog_buttons.h"
#include "widgets/qt_text.h"
#include "res/text_ids.h"
#include "res/version.h"

namespace kvr {

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(Tr(text::kAboutTitle));
    auto* icon = new QLabel(this);
    icon->setPixmap(QApplication::windowIcon().pixmap(32, 32));
    auto* version = new QLabel(Tr(text::kAboutVersion).arg(QString::fromUtf8(kVersion)), this);
    auto* owner = new QLabel(Tr(text::kAboutOwner), this);
    // OK at the top right, beside the texts.
    const ButtonRow buttons = MakeButtonRow(this, {Tr(text::kAboutOk)}, DefaultButton::kFirst, Qt::Vertical);
    connect(buttons.buttons[0], &QPushButton::clicked, this, &QDialog::accept);

    auto* texts = new QVBoxLayout;
    texts->addWidget(version);
    texts->addWidget(owner);
    auto* row = new QHBoxLayout;
    row->addWidget(icon, 0, Qt::AlignTop);
    // Only the text column gets stretch factor 1, so any extra width goes to it and the icon and
    // OK button stay at the edges.
    row->addLayout(texts, 1);
    row->addWidget(buttons.box);
    setLayout(row);
}

}  // namespace kvr
