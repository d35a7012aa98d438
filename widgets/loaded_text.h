#pragma once
// The text an edit was loaded with, and the stored GBK bytes it came from. A
// stored text whose bytes are not valid GBK (set by other software) shows
// with replacement characters; storing the edit back gives the stored bytes
// unchanged unless the user changed the text, so merely loading and leaving a
// page never rewrites them.

#include <QString>
#include <string>

#include "widgets/qt_text.h"

namespace kvr {

class LoadedText {
public:
    // Remembers |stored| and returns the text to show for it.
    QString Load(const std::string& stored) {
        stored_ = stored;
        shown_ = FromGbk(stored);
        return shown_;
    }
    // The bytes to store for |text| as the edit now holds it.
    std::string Store(const QString& text) const {
        return text == shown_ ? stored_ : ToGbk(text);
    }
    // True when |text| differs from what was loaded.
    bool Edited(const QString& text) const { return text != shown_; }
    const QString& shown() const { return shown_; }

private:
    std::string stored_;
    QString shown_;
};

}  // namespace kvr
