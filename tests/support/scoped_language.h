#pragma once
// Serves texts in |language| for the life of the guard, then restores the
// language that was chosen before; tests use it to run the same case under
// each interface language.

#include "res/language.h"

namespace kvr::testing {

class ScopedLanguage {
public:
    explicit ScopedLanguage(Language language) : previous_(CurrentLanguage()) {
        SetLanguage(language);
    }
    ~ScopedLanguage() { SetLanguage(previous_); }
    ScopedLanguage(const ScopedLanguage&) = delete;
    ScopedLanguage& operator=(const ScopedLanguage&) = delete;

private:
    Language previous_;
};

}  // namespace kvr::testing
