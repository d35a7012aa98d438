/*
 * Picks the interface language at start from the saved choice or the environment. It sets Qt's
 * default locale and, for Chinese, installs Qt's own translation catalogue into the application.
 * It also builds the language menu, whose choice is only saved and takes effect on the next start.
 */
#include "app/interface_language.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QTranslator>

#include "app/user_settings.h"
#include "res/text_ids.h"
#include "widgets/message_box.h"
#include "widgets/qt_text.h"

namespace kvr {
namespace {

// Looks a text up in the given language rather than the running one, so the notice about a switch
// reads in the language just chosen.
QString TextIn(TextId id, Language language) { return FromUtf8(TextUtf8(id, language)); }

}  // namespace

std::optional<Language> SavedLanguage() { return settings::LoadLanguage(); }

void RememberLanguage(Language language) { settings::SaveLanguage(language); }

Language StartLanguage() { return SavedLanguage().value_or(LanguageFromEnvironment()); }

bool InstallQtTranslations(QCoreApplication& application, Language language) {
    if (language == Language::kEnglish) {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        return true;
    }
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    QLocale::setDefault(chinese);
    // "qt_zh_CN" gathers the catalogues of Qt's modules (qtbase_zh_CN, ...).
    auto* translator = new QTranslator(&application);
    if (!translator->load(chinese, QStringLiteral("qt"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return application.installTranslator(translator);
}

void AddLanguageMenu(QMenuBar& menuBar, QWidget* messageParent) {
    QMenu* menu = menuBar.addMenu(Tr(text::kLanguageMenu));
    menu->setObjectName(QStringLiteral("languageMenu"));
    // An action group is exclusive by default, so checking one language unchecks the other.
    auto* group = new QActionGroup(menu);
    const struct {
        Language language;
        TextId text;
        const char* name;
    } items[] = {{Language::kChinese, text::kChineseLanguageItem, "chineseAction"},
                 {Language::kEnglish, text::kEnglishLanguageItem, "englishAction"}};
    for (const auto& item : items) {
        QAction* action = menu->addAction(Tr(item.text));
        action->setObjectName(QString::fromLatin1(item.name));
        action->setCheckable(true);
        action->setChecked(item.language == CurrentLanguage());
        group->addAction(action);
        const Language chosen = item.language;
        QObject::connect(action, &QAction::triggered, menu, [chosen, messageParent] {
            // The choice is saved even when it equals the running language, so picking the current
            // one undoes an earlier pick of the other.
            RememberLanguage(chosen);
            if (chosen != CurrentLanguage()) {
                ShowKvrMessage(messageParent, TextIn(text::kLanguageOnNextStart, chosen));
            }
        });
    }
}

}  // namespace kvr
