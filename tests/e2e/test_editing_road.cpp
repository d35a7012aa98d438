// The whole road of a configuration edit through the real main window and
// its dialogs, against simulated gateways on loopback (in the private
// network namespace): search, row click, configuration button, password,
// an edit on every page, OK, "下载", the changes it makes, reset; then the
// block the gateway stored. And a configuration made with New, saved, opened again and
// downloaded to a gateway that asks for its password.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <filesystem>

#include "app/changes_dialog.h"
#include "app/configuration_type_dialog.h"
#include "widgets/ip_address_edit.h"
#include "app/save_or_download_dialog.h"
#include "app/main_window.h"
#include "app/password_dialog.h"
#include "app/qt_user_interface.h"
#include "app/remote_reset_dialog.h"
#include "editor/background_page.h"
#include "editor/configuration_sheet.h"
#include "editor/ethernet_page.h"
#include "editor/password_page.h"
#include "editor/report_page.h"
#include "gui/support/when_modal.h"
#include "widgets/focus_checked_edit.h"
#include "protocol/config_block.h"
#include "res/gbk.h"
#include "sim/simulator.h"

namespace kvr {
namespace {

using testing::ModalWatcher;

constexpr char kUserPassword[] = "1234";
constexpr char kBackgroundPassword[] = "5678";

// The page of tab |index| of |sheet|, as the page type it has.
template <typename Page>
Page* PageOf(ConfigurationSheet* sheet, int index) {
    auto* page = qobject_cast<Page*>(sheet->page(index));
    EXPECT_NE(page, nullptr) << "tab " << index;
    return page;
}

// Types |text| into |edit| of the active |window| and leaves it with the
// Tab key, as a user does; some fields are stored when their edit loses the
// focus.
void TypeAndLeave(QWidget* window, QLineEdit* edit, const QString& text) {
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window, 30000));
    edit->setFocus(Qt::MouseFocusReason);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_FALSE(edit->hasFocus());
}

// Records and closes every message box, so an unexpected one fails the test
// instead of hanging it.
class MessageRecorder {
public:
    MessageRecorder() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(widget);
                if (box && box->isVisible()) {
                    texts.push_back(box->text());
                    box->done(QMessageBox::Ok);
                }
            }
        });
        timer_.start(20);
    }
    QStringList texts;

private:
    QTimer timer_;
};

class EditingRoadTest : public ::testing::Test {
protected:
    EditingRoadTest() : simulator_(Gateways()) {
        ui_.SetParentWindow(&window_);
        window_.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window_, 30000));
    }

    static std::vector<sim::GatewayConfig> Gateways() {
        std::vector<sim::GatewayConfig> gateways = sim::Simulator::PlainGateways(1);
        gateways[0].name = "road";
        gateways[0].userPassword = kUserPassword;
        gateways[0].backgroundPassword = kBackgroundPassword;
        return gateways;
    }

    void SearchAndClickTheRow() {
        ASSERT_TRUE(simulator_.WaitReady()) << simulator_.error();
        QTest::mouseClick(window_.searchButton(), Qt::LeftButton);
        QTableView* list = window_.deviceList();
        const QAbstractItemModel* rows = list->model();
        ASSERT_EQ(rows->rowCount(), 1);
        EXPECT_EQ(rows->data(rows->index(0, 1)).toString(), "road");
        EXPECT_EQ(rows->data(rows->index(0, 6)).toString(), "有");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(rows->index(0, 0)).center());
        ASSERT_EQ(window_.SelectedRow(), 0);
        ASSERT_TRUE(window_.userConfigurationButton()->isEnabled());
    }

    // The configuration the gateway stored for |mode|, as the next read
    // would bring it.
    std::unique_ptr<CConfiguration> StoredConfiguration(int mode) {
        std::vector<std::uint8_t> reply(proto::kHeaderSize, 0);
        const auto block = mode == kUserMode ? simulator_.gateway(0).UserBlock()
                                             : simulator_.gateway(0).BackgroundBlock();
        reply.insert(reply.end(), block.begin(), block.end());
        auto configuration = std::make_unique<CConfiguration>();
        EXPECT_TRUE(proto::FillConfigurationFromBlock(reply, mode, *configuration));
        return configuration;
    }

    void AnswerPassword(const char* password) {
        modals.When<PasswordDialog>([password](PasswordDialog* prompt) {
            prompt->passwordEdit()->setText(password);
            prompt->confirmButton()->click();
        });
    }

    // On the sheet: one edit on every page, then OK, "下载" and the reset.
    void EditEveryPageAndDownload(ConfigurationSheet* sheet, int mode, bool* sheetSeen) {
        *sheetSeen = true;
        EXPECT_EQ(sheet->pageCount(), mode == kBackgroundMode ? 4 : 3);

        auto* ethernet = PageOf<EthernetPage>(sheet, 0);
        QComboBox* method = ethernet->methodCombo();
        method->setCurrentIndex(0);  // static, which enables the addresses
        emit method->activated(0);
        ethernet->addressEdit(EthernetPage::kMask)->setText("255.255.0.0");
        if (mode == kBackgroundMode) ethernet->nameEdit()->setText("road_bg");

        sheet->tabs()->setCurrentIndex(1);
        auto* passwords = PageOf<PasswordPage>(sheet, 1);
        passwords->userPasswordEdit()->setText("4321");
        passwords->userConfirmEdit()->setText("4321");

        sheet->tabs()->setCurrentIndex(2);
        auto* report = PageOf<ReportPage>(sheet, 2);
        QCheckBox* enable = report->enableBox();
        if (!enable->isChecked()) enable->click();
        report->targetEdit()->setText("127.0.0.1");
        TypeAndLeave(sheet, report->portEdit(), "16801");
        TypeAndLeave(sheet, report->periodEdit(), "30");

        if (mode == kBackgroundMode) {
            sheet->tabs()->setCurrentIndex(3);
            PageOf<BackgroundPage>(sheet, 3)->serialPortRadio()->click();
        }
        EXPECT_EQ(sheet->tabs()->currentIndex(), mode == kBackgroundMode ? 3 : 2);

        modals.When<SaveOrDownloadDialog>([this, mode](SaveOrDownloadDialog* choice) {
            choice->downloadRadio()->click();
            modals.When<ChangesDialog>([this, mode](ChangesDialog* changes) {
                // The mask, the user password and the report at least.
                ASSERT_NE(changes->changesTable(), nullptr);
                EXPECT_GE(changes->changesTable()->rowCount(), mode == kBackgroundMode ? 6 : 4);
                modals.When<RemoteResetDialog>(
                    [](RemoteResetDialog* reset) { reset->resetButton()->click(); });
                changes->writeButton()->click();
            });
            choice->okButton()->click();
        });
        sheet->okButton()->click();
    }

    // Types |path| into the next file dialog and accepts it.
    void ChooseFile(const std::string& path) {
        modals.When<QFileDialog>([path](QFileDialog* dialog) {
            dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
                ->setText(QString::fromStdString(path));
            static_cast<QDialog*>(dialog)->accept();
        });
    }

    sim::Simulator simulator_;
    AppState state_;
    QtUserInterface ui_{state_};
    MainWindow window_{state_, ui_};
    MessageRecorder messages_;
    // Last, so that its watches stop before anything they look at goes.
    ModalWatcher modals;
};

TEST_F(EditingRoadTest, UserConfigurationAlongTheWholeRoad) {
    SearchAndClickTheRow();
    bool sheetSeen = false;
    AnswerPassword(kUserPassword);
    modals.When<ConfigurationSheet>([&](ConfigurationSheet* sheet) {
        EXPECT_EQ(sheet->windowTitle(), "用户参数配置 - road (127.0.0.2)");  // names the gateway
        EditEveryPageAndDownload(sheet, kUserMode, &sheetSeen);
    });
    QTest::mouseClick(window_.userConfigurationButton(), Qt::LeftButton);

    EXPECT_TRUE(sheetSeen);
    EXPECT_TRUE(messages_.texts.isEmpty()) << messages_.texts.join('|').toStdString();
    sim::Gateway& gateway = simulator_.gateway(0);
    EXPECT_EQ(gateway.RequestCount(proto::READ_CMD_USER), 2);  // the sheet's read and the preview's
    EXPECT_EQ(gateway.RequestCount(proto::WRITE_CMD_USER), 1);
    EXPECT_EQ(gateway.RequestCount(proto::RESET_CMD), 1);

    const auto stored = StoredConfiguration(kUserMode);
    EXPECT_EQ(stored->m_ethernet.m_nIPMode, 0);
    EXPECT_EQ(stored->m_ethernet.m_strMask, "255.255.0.0");
    EXPECT_EQ(stored->m_advance.m_strUserPassword, "4321");
    EXPECT_EQ(stored->m_ipReport.m_nEnable, 1);
    EXPECT_EQ(stored->m_ipReport.m_strIP, "127.0.0.1");
    EXPECT_EQ(stored->m_ipReport.m_nPort, 16801);
    EXPECT_EQ(stored->m_ipReport.m_nPeriod, 30);
}

TEST_F(EditingRoadTest, BackgroundConfigurationAlongTheWholeRoad) {
    SearchAndClickTheRow();
    bool sheetSeen = false;
    AnswerPassword(kBackgroundPassword);
    modals.When<ConfigurationSheet>([&](ConfigurationSheet* sheet) {
        EXPECT_EQ(sheet->windowTitle(), "后台参数配置 - road (127.0.0.2)");
        EditEveryPageAndDownload(sheet, kBackgroundMode, &sheetSeen);
    });
    QTest::mouseClick(window_.backgroundConfigurationButton(), Qt::LeftButton);

    EXPECT_TRUE(sheetSeen);
    EXPECT_TRUE(messages_.texts.isEmpty()) << messages_.texts.join('|').toStdString();
    sim::Gateway& gateway = simulator_.gateway(0);
    EXPECT_EQ(gateway.RequestCount(proto::READ_CMD_BACKGROUND), 2);  // the sheet's and the preview's
    EXPECT_EQ(gateway.RequestCount(proto::WRITE_CMD_BACKGROUND), 1);
    EXPECT_EQ(gateway.RequestCount(proto::RESET_CMD), 1);

    const auto stored = StoredConfiguration(kBackgroundMode);
    EXPECT_EQ(stored->m_ethernet.m_strName, "road_bg");
    EXPECT_EQ(stored->m_ethernet.m_nIPMode, 0);
    EXPECT_EQ(stored->m_ethernet.m_strMask, "255.255.0.0");
    EXPECT_EQ(stored->m_advance.m_strUserPassword, "4321");
    EXPECT_EQ(stored->m_ipReport.m_nEnable, 1);
    EXPECT_EQ(stored->m_ipReport.m_nPort, 16801);
    EXPECT_EQ(stored->m_ipReport.m_nPeriod, 30);
    EXPECT_EQ(stored->m_parameter.m_nConfigMethod, 1);
}

TEST_F(EditingRoadTest, NewSaveOpenAndDownloadToAProtectedGateway) {
    SearchAndClickTheRow();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kvr-road-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "new gateway").string();  // ".inf" is added

    // New user configuration; the report switched on in the sheet; OK, "保存".
    modals.When<ConfigurationTypeDialog>([&](ConfigurationTypeDialog* type) {
        type->okButton()->click();
        modals.When<ConfigurationSheet>([&](ConfigurationSheet* sheet) {
            EXPECT_EQ(sheet->windowTitle(), "新建");
            sheet->tabs()->setCurrentIndex(2);
            auto* report = PageOf<ReportPage>(sheet, 2);
            report->enableBox()->click();
            report->targetEdit()->setText("127.0.0.1");
            modals.When<SaveOrDownloadDialog>([&](SaveOrDownloadDialog* choice) {
                EXPECT_TRUE(choice->downloadRadio()->isEnabled());
                ChooseFile(file);
                choice->okButton()->click();  // "保存" is the default choice
            });
            sheet->okButton()->click();
        });
    });
    QTest::mouseClick(window_.newButton(), Qt::LeftButton);
    ASSERT_TRUE(std::filesystem::exists(file + ".inf"));
    // The row stays highlighted: the opened file's "下载" goes to its gateway.
    ASSERT_TRUE(window_.SelectedTarget());

    // Open it again and download it: the gateway wants its user password.
    bool sheetSeen = false;
    modals.When<QFileDialog>([&](QFileDialog* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
            ->setText(QString::fromStdString(file + ".inf"));
        modals.When<ConfigurationSheet>([&](ConfigurationSheet* sheet) {
            sheetSeen = true;
            EXPECT_EQ(sheet->windowTitle(), "new gateway.inf");
            EXPECT_EQ(sheet->pageCount(), 3);
            AnswerPassword(kUserPassword);
            modals.When<SaveOrDownloadDialog>([this](SaveOrDownloadDialog* choice) {
                choice->downloadRadio()->click();
                modals.When<ChangesDialog>([this](ChangesDialog* changes) {
                    modals.When<RemoteResetDialog>([](RemoteResetDialog* reset) { reset->reject(); });
                    changes->writeButton()->click();
                });
                choice->okButton()->click();
            });
            sheet->okButton()->click();
        });
        static_cast<QDialog*>(dialog)->accept();
    });
    QTest::mouseClick(window_.openButton(), Qt::LeftButton);

    EXPECT_TRUE(sheetSeen);
    EXPECT_TRUE(messages_.texts.isEmpty()) << messages_.texts.join('|').toStdString();
    sim::Gateway& gateway = simulator_.gateway(0);
    // One prompt: the preview's exchange, then the stored password again for the write.
    EXPECT_EQ(gateway.RequestCount(proto::PWD_CMD_USER), 2);
    EXPECT_EQ(gateway.RequestCount(proto::READ_CMD_USER), 1);
    EXPECT_EQ(gateway.RequestCount(proto::WRITE_CMD_USER), 1);
    EXPECT_EQ(gateway.RequestCount(proto::RESET_CMD), 0);  // reset declined
    const auto stored = StoredConfiguration(kUserMode);
    EXPECT_EQ(stored->m_ethernet.m_nIPMode, 1);
    EXPECT_EQ(stored->m_ethernet.m_strIP, "192.168.0.11");
    EXPECT_EQ(stored->m_ipReport.m_nEnable, 1);
    EXPECT_EQ(stored->m_ipReport.m_strIP, "127.0.0.1");
    EXPECT_EQ(stored->m_ipReport.m_nPort, 16800);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace kvr
