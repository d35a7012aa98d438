#pragma once
// Names for the text-table ids the code refers to. The texts themselves live
// in text_table_entries.inc; several ids carry the same text on purpose (each
// place of the program has its own entry).

#include <array>

#include "res/text_table.h"

namespace kvr::text {

// Records and the device list.
inline constexpr TextId kListNumber = 4001;         // "序号", first of the list's headings
inline constexpr TextId kListName = 4002;           // "名称"
inline constexpr TextId kListModel = 4003;          // "型号"
inline constexpr TextId kListAddress = 4004;        // "IP地址"
inline constexpr TextId kListMac = 4005;            // "MAC地址"
inline constexpr TextId kListFirmware = 4006;       // "固件版本"
inline constexpr TextId kListPassword = 4007;       // "密码设置", last of the list's headings
inline constexpr TextId kOtherDevice = 8000;        // "其它设备": model found by a broadcast
inline constexpr TextId kUnsupportedDevice = 8001;   // "不支持设备": name, and model found at an address
inline constexpr TextId kPasswordYes = 8002;        // "有"
inline constexpr TextId kPasswordNo = 8003;         // "无"
inline constexpr TextId kRemoteAllowed = 8004;      // "允许远程配置"
inline constexpr TextId kRemoteForbidden = 8005;    // "禁止远程配置"
inline constexpr TextId kPleaseWait = 8006;         // "请等待....."
inline constexpr TextId kListAdapter = 8007;        // "网卡": the device list's adapter heading
inline constexpr TextId kOutsideAdapterSubnet = 8008;  // "（不在该网卡网段）": gateway address outside the adapter's subnet
inline constexpr TextId kAllAdapters = 8009;        // "全部网卡": search through every adapter
inline constexpr TextId kAdapterChoiceLabel = 8010;  // "搜索网卡:": label of the adapter choice
// The device list's headings, left to right.
inline constexpr std::array<TextId, 8> kDeviceListHeadings = {
    kListNumber, kListName,     kListModel,    kListAddress,
    kListMac,    kListFirmware, kListPassword, kListAdapter};

// Main window commands, in the order of their buttons.
inline constexpr TextId kSearchDevices = 4177;      // "搜索设备"
inline constexpr TextId kSearchAtIp = 4178;         // "指定IP搜索"
inline constexpr TextId kUserConfiguration = 4179;  // "用户参数配置"
inline constexpr TextId kBackgroundConfiguration = 4180;  // "后台参数配置"
inline constexpr TextId kIpReport = 4181;           // "IP地址报告"
inline constexpr TextId kOpen = 4184;               // "打开"
inline constexpr TextId kSave = 4185;               // "保存"
inline constexpr TextId kExit = 4186;               // "退出"
inline constexpr TextId kNew = 4189;                // "新建"

// About box and help.
inline constexpr TextId kAboutTitle = 1;            // "关于 KVR-508"
inline constexpr TextId kAboutVersion = 2;          // "KVR-508 %1 版" (%1: the version)
inline constexpr TextId kAboutOwner = 3;
inline constexpr TextId kAboutOk = 4;               // "确定"
inline constexpr TextId kManualFile = 186;          // "KVR-508_V10_UM.chm"

// String resources (a table of their own).
inline constexpr TextId kStrAboutMenu = 101;        // "关于 KVR-508(&A)..."
inline constexpr TextId kStrUserPasswordLabel = 111;   // "用户密码"
inline constexpr TextId kStrAdminPasswordLabel = 162;  // "管理员密码"

// Discovery (search, search at an address, progress window).
inline constexpr TextId kSearchAtIpCaption = 101;      // "指定IP地址搜索设备"
inline constexpr TextId kSearchAtIpOk = 102;           // "确定"
inline constexpr TextId kSearchAtIpCancel = 103;       // "取消"

// TCP operations (password, read, write, remote reset).
// Which connect failure a message belongs to: every one of them reads
// "连接失败,请确认IP地址和端口号是否正确!" except 7001 and 7002.
inline constexpr TextId kWrongPassword = 4014;              // "密码错误"
inline constexpr TextId kRemoteForbiddenRead = 4017;        // "远程配置被禁止，请检查本地拨码开关的状态!"
inline constexpr TextId kReadNotConnected = 4019;
inline constexpr TextId kReadFailed = 4020;                 // "读取失败!"
inline constexpr TextId kReadConnectionFailed = 4021;
inline constexpr TextId kRemoteForbiddenReset = 4030;       // the DIP-switch message again
inline constexpr TextId kPasswordNotConnected = 4032;       // password prompt and remote reset
inline constexpr TextId kResetNotConnected = 4032;
inline constexpr TextId kWriteNotConnected = 5044;
inline constexpr TextId kWriteSendFailed = 5045;            // "写入失败,请确认IP地址和端口号是否正确!"
inline constexpr TextId kWriteNoAnswer = 5046;
inline constexpr TextId kWriteFailed = 5047;                // "写入失败!"
inline constexpr TextId kUnsupportedModelConfiguration = 5048;  // older models: no block layout
inline constexpr TextId kResetFailed = 5065;                // "远程复位失败"
inline constexpr TextId kReauthNotConnected = 7001;         // "连接失败,请确认IP地址是否正确!"
inline constexpr TextId kNoPasswordAnswer = 7002;           // the same text
inline constexpr TextId kPasswordTitle = 7003;              // "输入密码"
inline constexpr TextId kPasswordPrompt = 7004;             // "连接该设备需密码验证,请输入密码:"
inline constexpr TextId kPasswordConfirm = 7005;            // "确认"
inline constexpr TextId kPasswordCancel = 7006;             // "取消"
inline constexpr TextId kPasswordNotEncodable = 7007;       // "The password holds characters a gateway cannot take; type it again."
inline constexpr TextId kResetTitle = 15001;                // "远程复位"
inline constexpr TextId kResetQuestion = 15002;             // "是否复位远程设备?"
inline constexpr TextId kResetOk = 15003;                   // "确定"
inline constexpr TextId kResetCancel = 15004;               // "取消"

// Configuration editor (sheet and pages).
inline constexpr TextId kResponseTimeoutLabel = 179;  // "响应超时时间:"
inline constexpr TextId kFrameIntervalLabel = 180;    // "帧间间隔时间:"
inline constexpr TextId kRtuUnitNote = 181;           // "" (below the unit identifier, RTU)
inline constexpr TextId kInputBytesLabel = 182;       // "输入数据字节数:"
inline constexpr TextId kOutputBytesLabel = 183;      // "输出数据字节数:"
inline constexpr TextId kUnitIdentifierLabel = 184;   // "单元标示符:"
inline constexpr TextId kPasswordTooLong = 185;       // "密码不可超过20个字符！"
inline constexpr TextId kSheetOk = 187;               // "确定"
inline constexpr TextId kSheetCancel = 188;           // "取消"
inline constexpr TextId kSheetHelp = 189;             // "帮助"
inline constexpr TextId kStaticConfiguration = 5012;  // "静态配置"
inline constexpr TextId kPasswordsDiffer = 5042;      // "两次输入的密码不一致,请重新输入!"
inline constexpr TextId kNameTooLong = 5051;          // "名字长度不能超过20个字符!"
inline constexpr TextId kNameHasSpace = 5052;         // "名字不能有空格!"
inline constexpr TextId kEthernetPageText = 9001;     // "以太网"
inline constexpr TextId kEthernetNameLabel = 9002;    // "网络名称"
inline constexpr TextId kEthernetMethodLabel = 9003;  // "IP配置方式"
inline constexpr TextId kEthernetIpLabel = 9004;      // "IP地址"
inline constexpr TextId kEthernetMaskLabel = 9005;    // "子网掩码"
inline constexpr TextId kEthernetGatewayLabel = 9006; // "默认网关"
inline constexpr TextId kEthernetDns1Label = 9007;    // "DNS1"
inline constexpr TextId kEthernetDns2Label = 9008;    // "DNS2"

// Configuration files and the editing flow.
// Labels and values of the *.inf file (the writer appends two TABs to the
// labels; 4052, 4053, 4055 to 4057 carry their own TABs, 4054 its line end).
inline constexpr TextId kInfFlagLabel = 116;             // "用户配置/后台配置标志"
inline constexpr TextId kInfProductNameLabel = 99;       // "产品名称"
inline constexpr TextId kInfModelCodeLabel = 113;        // "产品型号代码"
inline constexpr TextId kInfFirmwareLabel = 114;         // "固件版本号"
inline constexpr TextId kInfFileVersionLabel = 115;      // "配置文件版本号"
inline constexpr TextId kInfNetworkNameLabel = 4052;     // "网络名称\t\t"
inline constexpr TextId kInfIpModeLabel = 4053;          // "IP配置方式\t"
inline constexpr TextId kInfStaticValue = 4054;          // "静态配置\n"
inline constexpr TextId kInfIpLabel = 4055;              // "IP地址\t\t"
inline constexpr TextId kInfMaskLabel = 4056;            // "子网掩码\t\t"
inline constexpr TextId kInfGatewayLabel = 4057;         // "默认网关\t\t"
inline constexpr TextId kInfReportSwitchLabel = 87;      // "自动回复开关"
inline constexpr TextId kInfReportIpLabel = 91;          // "自动回复IP地址"
inline constexpr TextId kInfReportPortLabel = 127;       // "自动回复端口"
inline constexpr TextId kInfReportPeriodLabel = 90;      // "自动回复周期"
inline constexpr TextId kInfConfigMethodLabel = 119;     // "用户配置方式"
inline constexpr TextId kInfWorkModeLabel = 120;         // "工作模式"
inline constexpr TextId kInfResponseTimeoutLabel = 121;  // "响应超时时间"
inline constexpr TextId kInfFrameIntervalLabel = 122;    // "帧间间隔时间"
inline constexpr TextId kInfInputBytesLabel = 123;       // "输入数据字节数"
inline constexpr TextId kInfOutputBytesLabel = 124;      // "输出数据字节数"
inline constexpr TextId kInfIgnoreUnitIdLabel = 125;     // "是否忽略单元标示符?"
inline constexpr TextId kInfUnitIdLabel = 89;            // "单元标示符"
inline constexpr TextId kInfUserModeValue = 170;         // "用户配置"
inline constexpr TextId kInfBackgroundModeValue = 178;   // "后台配置"
inline constexpr TextId kInfPcSoftwareValue = 174;       // "使用PC配置软件设置"
inline constexpr TextId kInfUartValue = 175;             // "使用串口（UART）设置"
inline constexpr TextId kInfRtuModeValue = 176;          // "Modbus_RTU模式"
inline constexpr TextId kInfCustomModeValue = 177;       // "自定义协议模式"
// String resources: the password labels of the writer, with their TAB.
inline constexpr TextId kStrUserPasswordFileLabel = 93;    // "用户密码\t"
inline constexpr TextId kStrAdminPasswordFileLabel = 161;  // "管理员密码\t"
// The configuration-type dialog (ConfigurationTypeDialog) items.
inline constexpr TextId kTypeUserItem = 170;             // "用户配置"
inline constexpr TextId kTypeBackgroundItem = 171;       // "后台配置"
// Open and Save.
inline constexpr TextId kRemoteForbiddenMessage = 4115;  // "远程配置被禁止，请检查本地拨码开关的状态!"
inline constexpr TextId kFileNotFound = 4116;            // "文件不存在!"
inline constexpr TextId kSaveFailed = 4117;              // "配置文件保存失败，文件未写入!"
inline constexpr TextId kNotARegularFile = 4118;         // "The file is not a regular file; it was not opened."
inline constexpr TextId kNotAConfigurationFileOpened = 4119;  // "The file is not a configuration file; it opened with the defaults."
inline constexpr TextId kNotAConfigurationFile = 4120;   // "The file is not a configuration file."
inline constexpr TextId kSaveTargetNotRegular = 4121;    // "The target is not a regular file; nothing was saved."
inline constexpr TextId kSaveTargetReadOnly = 4122;      // "The target file is read-only; nothing was saved."

// IP address report listener.
inline constexpr TextId kReportColumnNumber = 4501;    // "序号"
inline constexpr TextId kReportColumnName = 4502;      // "设备名称"
inline constexpr TextId kReportColumnAddress = 4503;   // "IP地址"
inline constexpr TextId kReportColumnMac = 4504;       // "MAC地址"
inline constexpr TextId kReportColumnTimes = 4505;     // "次数", how many reports came
inline constexpr TextId kReportColumnPrevious = 4506;  // "之前一次时间"
inline constexpr TextId kReportColumnLatest = 4507;    // "最近一次时间"

// Configuration sheet pages.
inline constexpr TextId kEthernetPageTitle = 16001;     // "网络设置"
inline constexpr TextId kEthernetNameNote = 16002;      // "注意：网络名称不可超过20个字符！"
inline constexpr TextId kEthernetNameInitial = 16003;   // "名称", until the page is first shown
inline constexpr TextId kEthernetMethodInitial = 16004; // "IP配置方式"
inline constexpr TextId kEthernetIpInitial = 16005;     // "IP地址"
inline constexpr TextId kEthernetMaskInitial = 16006;   // "子网掩码"
inline constexpr TextId kEthernetGatewayInitial = 16007;  // "默认网关"
inline constexpr TextId kEthernetDns1Initial = 16008;   // "DNS1"
inline constexpr TextId kEthernetDns2Initial = 16009;   // "DNS2"
inline constexpr TextId kEthernetDhcpItem = 16010;      // "DHCP"
inline constexpr TextId kPasswordPageTitle = 16020;     // "密码设置"
inline constexpr TextId kPasswordLimitNote = 16021;     // "注意：密码不可超过20个字符！"
inline constexpr TextId kUserPasswordLabel = 16022;     // "用户密码"
inline constexpr TextId kAdminPasswordLabel = 16023;    // "管理员密码"
inline constexpr TextId kConfirmPasswordLabel = 16024;  // "确认密码"
inline constexpr TextId kBackgroundPageTitle = 16030;   // "后台参数"
inline constexpr TextId kConfigMethodGroup = 16031;     // "用户配置方式"
inline constexpr TextId kPcSoftwareRadio = 16032;       // "使用PC配置软件设置"
inline constexpr TextId kSerialPortRadio = 16033;       // "使用串口（UART）设置"
inline constexpr TextId kSerialPortNoteFirst = 16034;   // the UART note, first line
inline constexpr TextId kSerialPortNoteSecond = 16035;  // the UART note, second line
inline constexpr TextId kWorkModeGroup = 16036;         // "工作模式"
inline constexpr TextId kModbusRtuRadio = 16037;        // "Modbus_RTU模式"
inline constexpr TextId kCustomProtocolRadio = 16038;   // "自定义协议模式"
inline constexpr TextId kIgnoreUnitIdBox = 16039;       // "忽略单元标识符"
inline constexpr TextId kMillisecondsUnit = 16040;      // "ms"
inline constexpr TextId kReportPageTitle = 16050;       // "IP地址报告"
inline constexpr TextId kReportSettingsGroup = 16051;   // "设置"
inline constexpr TextId kReportEnableBox = 16052;       // "启用"
inline constexpr TextId kReportTargetLabel = 16053;     // "自动报告目标"
inline constexpr TextId kReportPortSeparator = 16054;   // "：", between address and port
inline constexpr TextId kReportPeriodLabel = 16055;     // "自动报告周期"
inline constexpr TextId kSecondsUnit = 16056;           // "s"

// Dialogs of the main window.
inline constexpr TextId kTypeDialogTitle = 17001;       // "选择配置方式"
inline constexpr TextId kTypeDialogLabel = 17002;       // "参数配置方式："
inline constexpr TextId kTypeDialogOk = 17003;          // "确定"
inline constexpr TextId kTypeDialogCancel = 17004;      // "取消"
inline constexpr TextId kSaveChoice = 17010;            // "保存"
inline constexpr TextId kDownloadChoice = 17011;        // "下载"
inline constexpr TextId kDownloadAndSaveChoice = 17012; // "下载并保存"
inline constexpr TextId kSaveOrDownloadOk = 17013;      // "确定"
inline constexpr TextId kSaveOrDownloadCancel = 17014;  // "取消"
inline constexpr TextId kSaveChangesTitle = 17020;      // "提示"
inline constexpr TextId kSaveChangesQuestion = 17021;   // "配置已更改，是否保存配置？"
inline constexpr TextId kSaveChangesYes = 17022;        // "是(&Y)"
inline constexpr TextId kSaveChangesNo = 17023;         // "否(&N)"
inline constexpr TextId kConfigFileFilter = 17030;      // "Config File (*.inf)"
inline constexpr TextId kAllFilesFilter = 17031;        // "All File (*.*)"
// The type column of the file dialogs.
inline constexpr TextId kFolderType = 17032;           // "文件夹"
inline constexpr TextId kFileType = 17033;             // "文件", a file without suffix
inline constexpr TextId kSuffixFileType = 17034;       // "%1 文件", %1 the suffix

// The language menu of the main window.
inline constexpr TextId kLanguageMenu = 17101;          // "语言(&L)"
inline constexpr TextId kChineseLanguageItem = 17102;   // "中文"
inline constexpr TextId kEnglishLanguageItem = 17103;   // "English"
inline constexpr TextId kLanguageOnNextStart = 17104;   // the choice takes effect on the next start

// IP address report window.
inline constexpr TextId kReportWindowTitle = 18001;     // "IP地址报告"
inline constexpr TextId kListenerPortLabel = 18002;     // "本地监听端口："
inline constexpr TextId kListenerPortRange = 18003;     // "（1 ~ 65535）"
inline constexpr TextId kListenerBegin = 18004;         // "开始"
inline constexpr TextId kListenerStop = 18005;          // "结束"
inline constexpr TextId kReportTableFull = 18006;       // %1 gateways listed, %2 reports ignored

// Feedback of the main window and its lists (while a step runs, after a
// search or a listener that found nothing to say).
inline constexpr TextId kReadingUserNote = 19001;        // "Reading the user configuration of %1…"
inline constexpr TextId kReadingBackgroundNote = 19002;  // "Reading the background configuration of %1…"
inline constexpr TextId kWritingNote = 19003;            // "Writing the configuration to %1…"
inline constexpr TextId kResettingNote = 19004;          // "Resetting %1…"
inline constexpr TextId kTalkingNote = 19005;            // "Talking to %1…"
inline constexpr TextId kSearchingAtNote = 19006;        // "Searching at %1…"
inline constexpr TextId kNoAnswerAt = 19008;             // "No gateway answered at %1."
inline constexpr TextId kDiscoveryPortBusy = 19009;      // "The search port 10002 cannot be opened…"
inline constexpr TextId kListenPortBusy = 19010;         // "Cannot listen on port %1…"
inline constexpr TextId kDownloadTarget = 19011;         // "Download writes to: %1"

// The diagnostic log (the frame trace of the window's exchanges).
inline constexpr TextId kDiagnosticLogMenu = 21001;        // "诊断日志"
inline constexpr TextId kDiagnosticLogFileTitle = 21002;   // "诊断日志文件"
inline constexpr TextId kDiagnosticLogFilter = 21003;      // "诊断日志 (*.log)"
inline constexpr TextId kDiagnosticLogNotWritable = 21004; // "无法写入诊断日志文件 %1：%2"

// The wait window of a long exchange
inline constexpr TextId kBusyWaitCancel = 23001;         // "取消"
inline constexpr TextId kCancellingNote = 23002;         // "正在取消…"

// Preview of a write: the comparison's texts, the dialog, the setting.
inline constexpr TextId kReportPortLabel = 20001;        // "端口": the report port, by its own name
inline constexpr TextId kBoxChecked = 20002;             // "选中": a check box's value
inline constexpr TextId kBoxNotChecked = 20003;          // "未选中"
inline constexpr TextId kPasswordChanged = 20004;        // "已更改": all that is said of a password
inline constexpr TextId kNotInUse = 20005;               // "（未使用）": a field the other mode leaves out
inline constexpr TextId kChangesTitle = 20006;           // "这些设置将被更改"
inline constexpr TextId kChangesPageColumn = 20007;      // "页面"
inline constexpr TextId kChangesSettingColumn = 20008;   // "设置"
inline constexpr TextId kChangesNowColumn = 20009;       // "当前值"
inline constexpr TextId kChangesToWriteColumn = 20010;   // "将写入的值"
inline constexpr TextId kChangesWrite = 20011;           // "写入"
inline constexpr TextId kChangesCancel = 20012;          // "取消"
inline constexpr TextId kNothingToChange = 20013;        // "…没有需要更改的内容。"
inline constexpr TextId kWriteAnyway = 20014;            // "仍然写入"
inline constexpr TextId kPreviewReadFailed = 20015;      // "无法读取网关当前的配置…"
inline constexpr TextId kPreviewSetting = 20016;         // "写入前显示更改"
inline constexpr TextId kReadingCurrentNote = 20017;     // "Reading the current configuration of %1…"
inline constexpr TextId kBootpMethod = 20018;            // "BOOTP": IP configuration method 2
inline constexpr TextId kNoDifferences = 20019;          // "没有差异"
inline constexpr TextId kChangesHeading = 20020;         // "更改": heading of the printed list

}  // namespace kvr::text
