// The main window: columns, buttons and their states, row clicks, captions.
#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>

#include "app/main_window.h"
#include "widgets/message_box.h"
#include "app/qt_user_interface.h"
#include "res/gbk.h"
#include "res/text_ids.h"
#include "gui/support/gateway_row.h"
#include "gui/support/when_modal.h"

namespace kvr {
namespace {

// Members are constructed in declaration order: ui is built from state and window from both, so
// moving state below them would hand unconstructed objects to their constructors.
class MainWindowTest : public ::testing::Test {
protected:
    // The row only reaches state.devices; the list shows it after FillDeviceList is called.
    void AddDevice(int position, std::uint32_t modelCode, const char* ip, bool userPassword) {
        state.devices.push_back(test::GatewayRow(position, modelCode, ip, userPassword));
    }
    // The buttons that need a selected gateway, each enabled as |enabled|.
    void ExpectConfigurationButtons(bool enabled) {
        EXPECT_EQ(window.userConfigurationButton()->isEnabled(), enabled);
        EXPECT_EQ(window.backgroundConfigurationButton()->isEnabled(), enabled);
        EXPECT_EQ(window.saveButton()->isEnabled(), enabled);
    }

    AppState state;
    QtUserInterface ui{state};
    MainWindow window{state, ui};
};

TEST_F(MainWindowTest, StartsWithDefaultsAndColumns) {
    // The caption is the bare program name, and no target exists before any row is selected.
    EXPECT_EQ(window.windowTitle(), "KVR-508");
    EXPECT_FALSE(window.SelectedTarget());

    // The adapter that found each gateway comes last.
    const QStringList headings = {"序号",    "名称",     "型号",     "IP地址", "MAC地址",
                                  "固件版本", "密码设置", "网卡"};
    QTableView* list = window.deviceList();
    ASSERT_EQ(list->model()->columnCount(), 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(list->model()->headerData(i, Qt::Horizontal).toString(), headings[i]);
        // Every heading fits its column.
        EXPECT_GE(list->columnWidth(i), list->fontMetrics().horizontalAdvance(headings[i])) << i;
    }
    EXPECT_TRUE(list->showGrid());
    EXPECT_EQ(list->selectionBehavior(), QAbstractItemView::SelectRows);
    // With sorting off, rows keep the order of state.devices.
    EXPECT_FALSE(list->isSortingEnabled());
}

TEST_F(MainWindowTest, ButtonsHaveTheirTextsAndInitialStates) {
    // Top to bottom, as on the screen.
    const std::pair<QPushButton*, const char*> buttons[] = {
        {window.searchButton(), "搜索设备"},
        {window.searchAtAddressButton(), "指定IP搜索"},
        {window.userConfigurationButton(), "用户参数配置"},
        {window.backgroundConfigurationButton(), "后台参数配置"},
        {window.ipReportButton(), "IP地址报告"},
        {window.newButton(), "新建"},
        {window.openButton(), "打开"},
        {window.saveButton(), "保存"},
        {window.exitButton(), "退出"}};
    // Starting at -1 lets a button at y 0 pass. Each following button must lie strictly lower, and
    // show() is needed so the layout has placed them.
    int previousTop = -1;
    window.show();
    for (const auto& [button, text] : buttons) {
        ASSERT_NE(button, nullptr) << text;
        EXPECT_EQ(button->text(), QString::fromUtf8(text));
        EXPECT_GT(button->y(), previousTop) << text;
        previousTop = button->y();
    }
    // As the default button, search is triggered by Enter.
    EXPECT_TRUE(window.searchButton()->isDefault());
    EXPECT_TRUE(window.searchButton()->isEnabled());
    EXPECT_TRUE(window.searchAtAddressButton()->isEnabled());
    EXPECT_TRUE(window.openButton()->isEnabled());
    ExpectConfigurationButtons(false);
}

TEST_F(MainWindowTest, RowClicksFollowTheSelectionRules) {
    AddDevice(1, kModelCodeKvr640Slim, "127.0.0.2", true);
    AddDevice(2, test::kOtherModel, "127.0.0.3", false);  // "其它设备"
    window.FillDeviceList();
    QTableView* list = window.deviceList();
    const QAbstractItemModel* model = list->model();
    ASSERT_EQ(model->rowCount(), 2);
    // Column 0 shows the position with a leading space, and column 6 shows "有" for a device with a
    // user password.
    EXPECT_EQ(model->data(model->index(0, 0)).toString(), " 1");
    EXPECT_EQ(model->data(model->index(0, 6)).toString(), "有");
    EXPECT_EQ(model->data(model->index(1, 2)).toString(), "其它设备");
    // The IP column is centred.
    EXPECT_EQ(model->data(model->index(0, 3), Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignCenter);

    list->selectRow(0);
    ExpectConfigurationButtons(true);
    std::optional<GatewayTarget> target = window.SelectedTarget();
    ASSERT_TRUE(target);
    EXPECT_EQ(target->address, "127.0.0.2");
    // Protects(kUser) follows the userPassword flag given to AddDevice for this row.
    EXPECT_TRUE(target->Protects(ConfigurationMode::kUser));

    // The selection, and with it the enabled buttons, must survive event processing, not just the
    // immediate selectRow call.
    QApplication::processEvents();  // the highlight stays until the selection changes
    ExpectConfigurationButtons(true);
    EXPECT_TRUE(window.SelectedTarget());

    list->selectRow(1);  // "其它设备": nothing to act on
    ExpectConfigurationButtons(false);
    EXPECT_FALSE(window.SelectedTarget());

    list->selectRow(0);
    // The reset clears the current selection, so the buttons turn off even though row 0 was
    // selected.
    window.ResetSelectionAfterSearch();
    ExpectConfigurationButtons(false);
    EXPECT_FALSE(window.SelectedTarget());
}

TEST(MessageBox, EveryMessageIsCaptionedKvr508) {
    QString caption;
    QString text;
    testing::ModalWatcher modals;
    // The handler runs once the box is shown modally; accepting it closes the box so ShowMessage
    // returns and the test goes on.
    modals.When<QMessageBox>([&](QMessageBox* box) {
        caption = box->windowTitle();
        text = box->text();
        box->accept();
    });
    AppState state;
    QtUserInterface ui(state);
    ui.ShowMessage(text::kFileNotFound);
    EXPECT_EQ(caption, "KVR-508");
    // The text shown is the Chinese text of kFileNotFound.
    EXPECT_EQ(text, "文件不存在!");
}

// A message shown while a dialog (the sheet, a prompt) is open belongs over
// that dialog, not behind it over the main window.
TEST(MessageBox, OwnedByTheOpenDialogOrElseTheMainWindow) {
    AppState state;
    QtUserInterface ui(state);
    QWidget mainWindow;
    ui.SetParentWindow(&mainWindow);
    QDialog dialog(&mainWindow);

    testing::ModalWatcher modals;
    QWidget* ownerDuringDialog = nullptr;
    // While the dialog is modal, the handler registers a message-box handler, shows a message and
    // then rejects the dialog so that exec() returns.
    modals.When<QDialog>([&](QDialog* open) {
        modals.When<QMessageBox>([&](QMessageBox* box) {
            ownerDuringDialog = box->parentWidget();
            box->accept();
        });
        ui.ShowMessage(text::kWrongPassword);
        open->reject();
    });
    dialog.exec();
    EXPECT_EQ(ownerDuringDialog, &dialog);

    QWidget* ownerWithoutDialog = nullptr;
    // With the dialog closed, the same message is shown again, and its owner must be the window
    // given to SetParentWindow.
    modals.When<QMessageBox>([&](QMessageBox* box) {
        ownerWithoutDialog = box->parentWidget();
        box->accept();
    });
    ui.ShowMessage(text::kWrongPassword);
    EXPECT_EQ(ownerWithoutDialog, &mainWindow);
}

}  // namespace
}  // namespace kvr
