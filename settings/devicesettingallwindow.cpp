/*
 * Hosts the two production settings pages: the constructor creates pages 3 and 4, places each in a
 * stacked widget and keeps them in global pointers. showParameters rebuilds the channel list from
 * the gas formulas of the layout in use and passes the bounded shown channel to the pages. A
 * channel switch or a write first has page 4 collect its edited table cells for the channel they
 * were filled from. Writing sends that channel's correction-table block and then the commit, and
 * the configuration-file helpers pick and load a file and report the outcome in the status line.
 */
#include "devicesettingallwindow.h"

#include "appsettings.h"
#include "command.h"
#include "configurationfile.h"
#include "devicesetting_3_window.h"
#include "devicesetting_4_window.h"
#include "dialogs.h"
#include "fieldguards.h"
#include "statusline.h"
#include "ui_devicesettingallwindow.h"

#include <QFileInfo>

// Both stay null until a DeviceSettingAllWindow is constructed, which the null checks below rely
// on.
DeviceSetting_3_Window* deviceSetting3Window = nullptr;
DeviceSetting_4_Window* deviceSetting4Window = nullptr;

namespace
{

// The channel the pages may index: the shared choice survives a change of
// model, so it may lie beyond this model's channels.
int shownChannel()
{
    // The count is bounded to 1..ChannelSlots, so a device reporting 0 channels still has channel
    // 0; with 4 channels, a stored choice of 6 is reset to 0 in the shared choice itself.
    const int count = qBound(1, int(command.channelCount), int(ChannelSlots));
    if (command.currentChannel >= count)
        command.currentChannel = 0;
    return command.currentChannel;
}

} // namespace

void chooseConfigurationFile(QWidget* parent, QPushButton* button)
{
    // The choice is a command of its own: an earlier command's text does not stand for it.
    const statusline::Outcome outcome;
    const QString name =
        dialogs::getOpenFileName(parent, DeviceSettingAllWindow::tr("Файл конфигурации"),
                                 lastDirectory, DeviceSettingAllWindow::tr("(*.txt)"));
    if (name.isEmpty()) {
        // The button and both settings stay as they were.
        statusline::cancel(DeviceSettingAllWindow::tr("Файл конфигурации не выбран"));
        return;
    }
    // Only a chosen file moves lastDirectory to its folder and becomes the file a later load
    // reads; the button shows the full path.
    lastDirectory = QFileInfo(name).path();
    lastLoadedConfigFile = name;
    button->setText(name);
    statusline::succeed(
        DeviceSettingAllWindow::tr("Выбран файл конфигурации %1").arg(QFileInfo(name).fileName()));
}

bool loadChosenConfiguration(QWidget* parent)
{
    if (!statusline::layoutKnownForWrite(parent))
        return false;
    bool cancelled = false;
    // loadConfigurationFile sets cancelled when the load was stopped, which picks the cancel text
    // over the failure text.
    if (loadConfigurationFile(&cancelled)) {
        statusline::succeed(DeviceSettingAllWindow::tr("Конфигурация считана из файла %1")
                                .arg(QFileInfo(lastLoadedConfigFile).fileName()));
        return true;
    }
    // The file has said what is wrong with it in its own box.
    if (cancelled)
        statusline::cancel(DeviceSettingAllWindow::tr("Загрузка конфигурации прервана"));
    else
        statusline::fail(DeviceSettingAllWindow::tr("Конфигурация не загружена"));
    return false;
}

DeviceSettingAllWindow::DeviceSettingAllWindow(QWidget* parent)
    : QDialog(parent), ui(new Ui::DeviceSettingAllWindow)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    deviceSetting3Window = new DeviceSetting_3_Window(this);
    ui->stackedWidget_3->insertWidget(0, deviceSetting3Window);
    ui->stackedWidget_3->setCurrentIndex(0);
    deviceSetting4Window = new DeviceSetting_4_Window(this);
    ui->stackedWidget_4->insertWidget(0, deviceSetting4Window);
    ui->stackedWidget_4->setCurrentIndex(0);
    PageGuard::install(this);
    showParameters();
}

DeviceSettingAllWindow::~DeviceSettingAllWindow()
{
    delete ui;
}

void DeviceSettingAllWindow::showParameters()
{
    // The list is rebuilt on each refresh; under an unknown map the loop breaks at once and the
    // list stays empty. For channel index 1 the item reads "Канал 2-" followed by up to 10
    // characters of the formula, or the untold text.
    ui->comboBoxChannelNum->clear();
    for (int i = 0; i < command.channelCount && i < ChannelSlots; ++i) {
        const char* formula = nullptr;
        if (command.registerMap == ClassicMap)
            formula = command.classicChannels[i].gasFormula;
        else if (command.registerMap == ExtendedMap)
            formula = command.extendedChannels[i].gasFormula;
        else
            break;
        // A formula the device now connected has not told is another device's.
        ui->comboBoxChannelNum->addItem(
            tr("Канал") + QStringLiteral(" %1-").arg(i + 1) +
            (command.told(formula, 10) ? imageText(formula, 10) : untoldFieldText()));
    }
    const int channel = shownChannel();
    // With fewer items than the channel index, as under an unknown map, nothing is selected.
    ui->comboBoxChannelNum->setCurrentIndex(channel < ui->comboBoxChannelNum->count() ? channel
                                                                                      : -1);
    if (deviceSetting3Window)
        deviceSetting3Window->showParameters();
    if (deviceSetting4Window)
        deviceSetting4Window->showParameters(channel);
}

void DeviceSettingAllWindow::collectParameters()
{
    if (deviceSetting4Window)
        deviceSetting4Window->collectTables(shownChannel());
}

void DeviceSettingAllWindow::on_comboBoxChannelNum_activated(int index)
{
    if (index < 0 || index >= ChannelSlots)
        return;
    // Tables are collected under the old currentChannel before it changes, so cells edited for one
    // channel are stored in that channel and not in the newly chosen one.
    collectParameters();
    command.currentChannel = quint16(index);
    showParameters();
}

void DeviceSettingAllWindow::on_pushButton_FileConfig_clicked()
{
    chooseConfigurationFile(this, ui->pushButton_FileConfig);
}

void DeviceSettingAllWindow::on_pushButton_ReadConfig_clicked()
{
    const statusline::Outcome outcome;
    // The pages are refreshed only after a successful load.
    if (loadChosenConfiguration(this))
        showParameters();
}

void DeviceSettingAllWindow::on_pushButton_clicked()
{
    // The tables go as the operator left them in the cells, then the commit;
    // a failed table write must not be committed.
    const statusline::Outcome outcome;
    collectParameters();
    const quint16 channel = quint16(shownChannel());
    TransactionResult result = ResultOk;
    // Each layout keeps its tables at its own register with its own count, addressed with the
    // channel as page; an unknown map returns before anything is sent.
    if (command.registerMap == ClassicMap)
        result =
            command.transact(16, channel, RegClassicCorrectionTables, ClassicCorrectionTablesCount);
    else if (command.registerMap == ExtendedMap)
        result = command.transact(16, channel, RegExtendedCorrectionTables,
                                  ExtendedCorrectionTablesCount);
    else
        return;
    if (result == ResultOk)
        result = command.transact(16, DevicePage, RegCommit, 1);
    // A failure of either write reaches the same error box and status; a success while not
    // connected is reported as a refusal with the offline text.
    if (result != ResultOk) {
        dialogs::exchangeError(this);
        statusline::exchangeFailed();
    } else if (!command.connected) {
        statusline::refuse(statusline::offlineText());
    } else {
        statusline::succeed(tr("Таблицы канала %1 записаны в прибор").arg(channel + 1));
    }
}
