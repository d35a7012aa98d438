#pragma once
// The window's interface language: chosen once at start (the choice saved by
// the language menu, else the locale rule), Qt's own translations loaded for
// it, and a new choice remembered for the next start.

#include <optional>

#include "res/language.h"

class QCoreApplication;
class QMenuBar;
class QWidget;

namespace kvr {

// The choice saved between runs (app/user_settings.h), when there is a
// valid one.
std::optional<Language> SavedLanguage();

// Saves |language| as the choice for the next start.
void RememberLanguage(Language language);

// The saved choice, or the locale rule when nothing valid is saved.
Language StartLanguage();

// Loads Qt's own translations (message-box buttons, file dialogs, context
// menus) for |language| into |application| and makes it the default locale;
// English needs none. False when a Chinese catalogue cannot be loaded.
bool InstallQtTranslations(QCoreApplication& application, Language language);

// Adds the language menu: Chinese and English, the interface language checked.
// Choosing the other one remembers it and says, in that language, that it
// takes effect on the next start (texts already made in the running language
// stay in it, so the window does not switch half-way).
void AddLanguageMenu(QMenuBar& menuBar, QWidget* messageParent);

}  // namespace kvr
