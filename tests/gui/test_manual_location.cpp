// Where F1 finds the manual: beside the program (a build folder), else in
// share/kvr-508/manual beside the program's bin folder (an installation,
// under /usr or any other root); neither gives the path beside the program.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "res/text_ids.h"
#include "widgets/help.h"
#include "widgets/qt_text.h"

namespace kvr {
namespace {

TEST(ManualLocation, BesideTheProgramThenInstalledShareFolder) {
    const QString manual = QFileInfo(Tr(text::kManualFile)).completeBaseName() + ".html";
    const struct {
        const char* name;
        QStringList present;  // files made under the root
        QString expected;     // relative to the root
    } cases[] = {
        {"build folder", {"bin/" + manual}, "bin/" + manual},
        {"installed", {"share/kvr-508/manual/" + manual}, "share/kvr-508/manual/" + manual},
        {"both: the one beside the program",
         {"bin/" + manual, "share/kvr-508/manual/" + manual},
         "bin/" + manual},
        {"other language only: not found", {"share/kvr-508/manual/other.html"}, "bin/" + manual},
        {"nowhere", {}, "bin/" + manual},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        const QDir top(root.path());
        ASSERT_TRUE(top.mkpath(QStringLiteral("bin")));
        for (const QString& file : c.present) {
            ASSERT_TRUE(top.mkpath(QFileInfo(file).path()));
            QFile made(top.filePath(file));
            ASSERT_TRUE(made.open(QIODevice::WriteOnly));
        }
        EXPECT_EQ(QDir::cleanPath(ManualPath(top.filePath(QStringLiteral("bin")))),
                  QDir::cleanPath(top.filePath(c.expected)));
    }
}

}  // namespace
}  // namespace kvr
