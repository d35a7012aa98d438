#pragma once
// The "type" column of the program's file dialogs in the interface language:
// Qt's own catalogues leave "Folder" and "inf File" untranslated.

#include <QFileIconProvider>
#include <QObject>

namespace kvr {

// Gives the file dialog it is set on the type names of the text table. It is
// a child of that dialog, so it lives exactly as long as the dialog.
class FileTypeNames : public QObject, public QFileIconProvider {
public:
    explicit FileTypeNames(QObject* dialog) : QObject(dialog) {}

    QString type(const QFileInfo& info) const override;
};

}  // namespace kvr
