/*
 * Shows and edits the device-wide options of the production level through the shared command
 * image, in whichever register layout the connected device uses. showParameters fills the widgets
 * from the classic or the extended image while the refreshing flag is set; in the extended layout
 * showWhatWasTold then blanks what the device has not told, and in the classic layout the fields
 * only the extended layout stores become read-only. The slots store the operator's changes into
 * the image and ignore partly checked states. GNSS row toggles are compared with shownSignals by
 * collectTables and stored through the cell slot.
 */
#include "devicesetting_5_window.h"

#include "command.h"
#include "dialogs.h"
#include "fieldguards.h"
#include "optiontables.h"
#include "statusline.h"
#include "ui_devicesetting_5_window.h"

#include <QCheckBox>
#include <QKeyEvent>

namespace
{

// The GNSS config word keeps the receiver's restart mode in bits 24 and 25 and one enable bit per
// signal name from bit 0 up; were there five names, SignalMask would be 0x1F.
constexpr int RestartModeShift = 24;
constexpr quint32 RestartModeMask = 3u << RestartModeShift;
constexpr quint32 SignalMask = (1u << gnssSignalNamesCount) - 1;

// Under a register map that is neither classic nor extended, both helpers are false and the slots
// store nothing.
bool classic()
{
    return command.registerMap == ClassicMap;
}
bool extended()
{
    return command.registerMap == ExtendedMap;
}

bool flagSet(quint32 word, quint32 mask)
{
    return (word & mask) != 0;
}

// The switches of the device flag word that both layouts have.
void showSharedFlags(Ui::DeviceSetting_5_Window* ui, quint32 flags)
{
    ui->checkBoxBlockSound->setChecked(flagSet(flags, DeviceFlagBits::AlarmBlockedInCalibration));
    ui->checkBoxTurnStateLed->setChecked(flagSet(flags, DeviceFlagBits::StatusLedOn));
    ui->checkBoxBlockCalib->setChecked(flagSet(flags, DeviceFlagBits::CalibMenuBlocked));
    ui->checkBoxBleTurnOn->setChecked(flagSet(flags, DeviceFlagBits::BleOn));
    ui->checkBoxBlockTurn->setChecked(flagSet(flags, DeviceFlagBits::PowerOffBlocked));
    ui->checkBoxTestSoundTurnOn->setChecked(flagSet(flags, DeviceFlagBits::SoundTestOn));
}

} // namespace

DeviceSetting_5_Window::DeviceSetting_5_Window(QWidget* parent)
    : QDialog(parent), ui(new Ui::DeviceSetting_5_Window)
{
    ui->setupUi(this);
    // Tab 2 starts disabled, and only the four models listed below enable it.
    ui->tabWidget->setTabEnabled(2, false);
    ui->tabWidget->setCurrentIndex(0);
    ui->label_20->hide();
    ui->spinBoxTypeLcd->hide();
    // ModelT2 shows the display-type row and then falls through, so it also hides the power-off
    // lock and BLE switches as ModelT2Classic does; other models keep the defaults.
    switch (command.modelCode) {
    case ModelT2:
        ui->label_20->show();
        ui->spinBoxTypeLcd->show();
        [[fallthrough]];
    case ModelT2Classic:
        ui->checkBoxBlockTurn->hide();
        ui->checkBoxBleTurnOn->hide();
        break;
    case ModelT6B:
    case ModelT6M:
    case ModelT6M4:
    case ModelT8M:
        ui->tabWidget->setTabEnabled(2, true);
        break;
    default:
        break;
    }

    // One row per GNSS signal name, each a checkbox cell widget in column 0; row i stands for bit
    // i of gnssConfig, which every GNSS loop here relies on.
    ui->myTableGPS->setRowCount(gnssSignalNamesCount);
    ui->myTableGPS->setColumnWidth(0, 150);
    for (int row = 0; row < gnssSignalNamesCount; ++row) {
        ui->myTableGPS->setRowHeight(row, 22);
        auto* box = new QCheckBox(QString::fromLatin1(gnssSignalNames[row]));
        QFont font = box->font();
        font.setPointSize(9);
        box->setFont(font);
        ui->myTableGPS->setCellWidget(row, 0, box);
    }
    // The combo's item index is written as the restart-mode value itself, so the names must follow
    // the order of the field's values.
    for (const char* name : restartModeNames)
        ui->comboBoxTypeStartGPS->addItem(QString::fromLatin1(name));
    PageGuard::install(this);
}

DeviceSetting_5_Window::~DeviceSetting_5_Window()
{
    delete ui;
}

void DeviceSetting_5_Window::keyPressEvent(QKeyEvent* event)
{
    // QDialog rejects itself on Escape; swallowing the key keeps the page from closing that way.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

void DeviceSetting_5_Window::showParameters()
{
    // The earlier flag is restored at the end rather than cleared, so a refresh started inside
    // another one leaves the outer refresh still guarded.
    const bool wasRefreshing = refreshing;
    refreshing = true;
    // Under an unknown map neither branch runs: the widgets keep what they showed and refreshing
    // is only restored.
    if (classic() || extended()) {
        // The classic device has no LoRa, GNSS or display-type registers: no save
        // sends what these boxes hold there. Whether they were told before is no part
        // of that rule.
        for (QWidget* w : extendedOnlyFields()) {
            showTold(w, true);
            setFieldEditable(w, extended());
        }
    }
    if (classic()) {
        // The classic device sends its PWM value only when asked for it alone: the read
        // road of this tab asks for it, and the refresh only shows it.
        ui->SettingDev->hide();
        ui->checkBoxReceiptLimit->hide();
        ui->checkBoxLcdUnitTurn->hide();
        showSharedFlags(ui, command.classicDevice.deviceFlags);
        ui->spinBoxPwmSound->setValue(command.classicDevice.pwmSound);
        // In the classic layout the six shared switches are blank together unless the classic flag
        // word was told.
        for (QWidget* w : sharedFlagBoxes())
            showTold(w, command.told(command.classicDevice.deviceFlags));
        // Blank while this device has not told it.
        showTold(ui->spinBoxPwmSound, command.told(command.classicDevice.pwmSound));
        // What the extended image holds there is an earlier device's or none, never this
        // one's (offline too, where everything counts as told): the boxes show no value.
        for (QWidget* w : extendedOnlyFields())
            showTold(w, false);
    } else if (extended()) {
        ui->SettingDev->show();
        ui->checkBoxReceiptLimit->show();
        ui->checkBoxLcdUnitTurn->show();
        // The receipt box is checked only when every channel in use has LimitsReceipt set; one
        // channel without it unchecks the box, and with no channels in use it stays checked.
        bool allReceipt = true;
        for (int ch = 0; ch < command.channelSlotsInUse(); ++ch)
            allReceipt = allReceipt && flagSet(command.extendedChannels[ch].channelFlags,
                                               ChannelFlagBits::LimitsReceipt);
        ui->checkBoxReceiptLimit->setChecked(allReceipt);
        const ExtendedDeviceBlock& d = command.extendedDevice;
        const quint32 flags = d.deviceFlags;
        showSharedFlags(ui, flags);
        ui->checkBoxLoraTurnOn->setChecked(flagSet(flags, DeviceFlagBits::LoraOn));
        ui->checkBoxGpsTurnOn->setChecked(flagSet(flags, DeviceFlagBits::GnssOn));
        ui->checkBoxLcdUnitTurn->setChecked(flagSet(flags, DeviceFlagBits::UnitOnDisplay));
        ui->spinBoxPwmSound->setValue(d.pwmSound);
        ui->spinBoxTimeLedStatePulse->setValue(d.ledPulseTime);
        ui->spinBoxTimeLedStatePeriod->setValue(d.ledPeriod);
        ui->spinBoxBattery_max->setValue(d.batteryLevels[0]);
        ui->spinBoxBattery_min->setValue(d.batteryLevels[1]);
        ui->spinBoxBattery_lim_1->setValue(d.batteryLevels[2]);
        ui->spinBoxBattery_lim_2->setValue(d.batteryLevels[3]);
        ui->spinBoxPeriodTimeLora->setValue(d.loraPeriod);
        ui->spinBoxPeriodTimeLora_Alarm->setValue(d.loraAlarmPeriod);
        ui->spinBoxTypeLcd->setValue(d.lcdType);
        for (int row = 0; row < gnssSignalNamesCount; ++row)
            if (auto* box = qobject_cast<QCheckBox*>(ui->myTableGPS->cellWidget(row, 0)))
                box->setChecked(flagSet(d.gnssConfig, 1u << row));
        // Only the signal bits are kept, so a restart-mode change never makes collectTables see a
        // changed row.
        shownSignals = d.gnssConfig & SignalMask;
        // Bits 24 and 25 give the index: a gnssConfig of 0x02000005 selects item 2, with signal
        // rows 0 and 2 checked.
        ui->comboBoxTypeStartGPS->setCurrentIndex(
            int((d.gnssConfig & RestartModeMask) >> RestartModeShift));
        // Values are set first and blanked afterwards, so a field the device has not told ends
        // blank whatever the image holds.
        showWhatWasTold();
    }
    refreshing = wasRefreshing;
}

void DeviceSetting_5_Window::showWhatWasTold()
{
    const ExtendedDeviceBlock& d = command.extendedDevice;
    // All flag boxes, shared or extended only, share one told state because they come from the one
    // flag word.
    for (QWidget* w : sharedFlagBoxes())
        showTold(w, command.told(d.deviceFlags));
    for (QWidget* w : {static_cast<QWidget*>(ui->checkBoxLoraTurnOn),
                       static_cast<QWidget*>(ui->checkBoxGpsTurnOn),
                       static_cast<QWidget*>(ui->checkBoxLcdUnitTurn)})
        showTold(w, command.told(d.deviceFlags));
    // Receipt counts as told only when every channel in use told its flags, matching how its
    // checked state is built from all of them.
    bool receiptTold = true;
    for (int ch = 0; ch < command.channelSlotsInUse(); ++ch)
        receiptTold = receiptTold && command.told(command.extendedChannels[ch].channelFlags);
    showTold(ui->checkBoxReceiptLimit, receiptTold);
    showTold(ui->spinBoxPwmSound, command.told(d.pwmSound));
    showTold(ui->spinBoxTimeLedStatePulse, command.told(d.ledPulseTime));
    showTold(ui->spinBoxTimeLedStatePeriod, command.told(d.ledPeriod));
    showTold(ui->spinBoxBattery_max, command.told(d.batteryLevels[0]));
    showTold(ui->spinBoxBattery_min, command.told(d.batteryLevels[1]));
    showTold(ui->spinBoxBattery_lim_1, command.told(d.batteryLevels[2]));
    showTold(ui->spinBoxBattery_lim_2, command.told(d.batteryLevels[3]));
    // The display type, and the GNSS block with the LoRa periods, came with later
    // firmware: without them only these fields stay blank.
    showTold(ui->spinBoxTypeLcd, command.told(d.lcdType));
    showTold(ui->spinBoxPeriodTimeLora, command.told(d.loraPeriod));
    showTold(ui->spinBoxPeriodTimeLora_Alarm, command.told(d.loraAlarmPeriod));
    // The GNSS rows and the restart combo share one told state because both live in gnssConfig.
    const bool gnssTold = command.told(d.gnssConfig);
    for (int row = 0; row < gnssSignalNamesCount; ++row)
        showTold(ui->myTableGPS->cellWidget(row, 0), gnssTold);
    showTold(ui->comboBoxTypeStartGPS, gnssTold);
}

QList<QWidget*> DeviceSetting_5_Window::sharedFlagBoxes() const
{
    return {ui->checkBoxBlockSound, ui->checkBoxTurnStateLed, ui->checkBoxBlockCalib,
            ui->checkBoxBleTurnOn,  ui->checkBoxBlockTurn,    ui->checkBoxTestSoundTurnOn};
}

QList<QWidget*> DeviceSetting_5_Window::extendedOnlyFields() const
{
    // The classic layout hides the display unit, LED, battery and receipt rows; LoRa, GNSS
    // and the display type stay in view.
    QList<QWidget*> fields{
        ui->checkBoxLoraTurnOn,          ui->checkBoxGpsTurnOn,    ui->spinBoxPeriodTimeLora,
        ui->spinBoxPeriodTimeLora_Alarm, ui->spinBoxTypeLcd,       ui->comboBoxTypeStartGPS,
        ui->checkBoxLcdUnitTurn,         ui->checkBoxReceiptLimit, ui->spinBoxTimeLedStatePulse,
        ui->spinBoxTimeLedStatePeriod,   ui->spinBoxBattery_max,   ui->spinBoxBattery_min,
        ui->spinBoxBattery_lim_1,        ui->spinBoxBattery_lim_2};
    // The GNSS rows are appended after the named boxes, so the list covers every signal row.
    for (int row = 0; row < gnssSignalNamesCount; ++row)
        fields << ui->myTableGPS->cellWidget(row, 0);
    return fields;
}

void DeviceSetting_5_Window::collectTables()
{
    if (refreshing)
        return;
    // A checkbox in a cell is a widget, not a table item, so toggling it changes no item and the
    // table's cellChanged does not report it; this pass finds each told row whose box differs from
    // shownSignals and passes it to the cell slot, which stores it and updates shownSignals.
    for (int row = 0; row < gnssSignalNamesCount; ++row) {
        auto* box = qobject_cast<QCheckBox*>(ui->myTableGPS->cellWidget(row, 0));
        // A row the device has not told holds nothing of the operator's.
        if (box && !fieldShowsUntold(box) && box->isChecked() != flagSet(shownSignals, 1u << row))
            on_myTableGPS_cellChanged(row, 0);
    }
}

void DeviceSetting_5_Window::storeFlag(quint32 mask, int state, bool extendedOnly)
{
    // Partly checked is no state the operator chose: the flag was not told.
    if (refreshing || state == Qt::PartiallyChecked)
        return;
    // A classic device keeps shared bits in its own flag word; an extended-only bit under the
    // classic map falls to the extended test, which is false, so LoraOn on a classic device
    // changes neither word.
    if (classic() && !extendedOnly)
        putFlag(command.classicDevice.deviceFlags, mask, state != 0);
    else if (extended())
        putFlag(command.extendedDevice.deviceFlags, mask, state != 0);
}

bool DeviceSetting_5_Window::writeDeviceRegister(quint16 reg)
{
    // One register from reg on the device page; any result resultOk rejects shows the exchange
    // error box and marks the status line failed, both before false is returned.
    if (resultOk(command.transact(16, DevicePage, reg, 1)))
        return true;
    dialogs::exchangeError(this);
    statusline::exchangeFailed();
    return false;
}

void DeviceSetting_5_Window::on_checkBoxBlockCalib_stateChanged(int arg1)
{
    storeFlag(DeviceFlagBits::CalibMenuBlocked, arg1, false);
}

void DeviceSetting_5_Window::on_checkBoxBlockTurn_stateChanged(int arg1)
{
    storeFlag(DeviceFlagBits::PowerOffBlocked, arg1, false);
}

void DeviceSetting_5_Window::on_checkBoxTurnStateLed_stateChanged(int arg1)
{
    // Partly checked shows the untold text in place of on or off, so an LED state the device has
    // not told does not read as either.
    ui->checkBoxTurnStateLed->setText(arg1 == Qt::PartiallyChecked ? untoldFieldText()
                                      : arg1                       ? tr("вкл.")
                                                                   : tr("выкл."));
    storeFlag(DeviceFlagBits::StatusLedOn, arg1, false);
}

void DeviceSetting_5_Window::on_checkBoxBlockSound_stateChanged(int arg1)
{
    storeFlag(DeviceFlagBits::AlarmBlockedInCalibration, arg1, false);
}

void DeviceSetting_5_Window::on_checkBoxBleTurnOn_stateChanged(int arg1)
{
    storeFlag(DeviceFlagBits::BleOn, arg1, false);
}

void DeviceSetting_5_Window::on_checkBoxTestSoundTurnOn_stateChanged(int arg1)
{
    storeFlag(DeviceFlagBits::SoundTestOn, arg1, false);
}

void DeviceSetting_5_Window::on_spinBoxPwmSound_valueChanged(int arg1)
{
    if (refreshing)
        return;
    // The operator's own value, sent alone at once: it needs no read to go out.
    if (classic())
        command.markTyped(command.classicDevice.pwmSound = quint16(arg1));
    else if (extended())
        command.markTyped(command.extendedDevice.pwmSound = quint16(arg1));
    else
        return;
    // The buzzer takes the new value at once, so the operator hears it.
    const statusline::Outcome outcome;
    // A failed write returns after the error box; a successful one while not connected ends as a
    // refusal with the offline text.
    if (!writeDeviceRegister(RegPwmSound))
        return;
    if (!command.connected)
        statusline::refuse(statusline::offlineText());
    else
        statusline::succeed(tr("Настройка звука %1 записана в прибор").arg(arg1));
}

void DeviceSetting_5_Window::on_spinBoxTimeLedStatePulse_valueChanged(int arg1)
{
    // Stored into the extended image whatever the map is; in the classic layout showParameters
    // makes these boxes not editable.
    if (!refreshing)
        command.extendedDevice.ledPulseTime = quint16(arg1);
}

void DeviceSetting_5_Window::on_spinBoxTimeLedStatePeriod_valueChanged(int arg1)
{
    if (!refreshing)
        command.extendedDevice.ledPeriod = quint16(arg1);
}

void DeviceSetting_5_Window::on_spinBoxBattery_max_valueChanged(int arg1)
{
    if (!refreshing)
        command.extendedDevice.batteryLevels[0] = quint16(arg1);
}

void DeviceSetting_5_Window::on_spinBoxBattery_min_valueChanged(int arg1)
{
    if (!refreshing)
        command.extendedDevice.batteryLevels[1] = quint16(arg1);
}

void DeviceSetting_5_Window::on_spinBoxBattery_lim_1_valueChanged(int arg1)
{
    if (!refreshing)
        command.extendedDevice.batteryLevels[2] = quint16(arg1);
}

void DeviceSetting_5_Window::on_spinBoxBattery_lim_2_valueChanged(int arg1)
{
    if (!refreshing)
        command.extendedDevice.batteryLevels[3] = quint16(arg1);
}

void DeviceSetting_5_Window::on_pushButton_TempsensorCalib_clicked()
{
    // The box is bounded to what the register carries: hundredths in a signed 16-bit
    // word (-80 C is the coldest the page offers), so no value wraps on the wire.
    command.tempSensorCalibration = float(ui->doubleSpinBoxTemp->value());
    const statusline::Outcome outcome;
    if (!writeDeviceRegister(RegTempSensorCalibration))
        return;
    if (!command.connected)
        statusline::refuse(statusline::offlineText());
    else
        statusline::succeed(tr("Температура окружающей среды записана в прибор"));
}

void DeviceSetting_5_Window::on_checkBoxReceiptLimit_stateChanged(int arg1)
{
    // One box sets or clears LimitsReceipt on every channel in use at once; slots beyond
    // channelSlotsInUse keep their flags.
    if (refreshing || arg1 == Qt::PartiallyChecked)
        return;
    for (int ch = 0; ch < command.channelSlotsInUse(); ++ch)
        putFlag(command.extendedChannels[ch].channelFlags, ChannelFlagBits::LimitsReceipt,
                arg1 != 0);
}

void DeviceSetting_5_Window::on_checkBoxLcdUnitTurn_stateChanged(int arg1)
{
    // extendedOnly is true, so the classic flag word never takes this bit.
    storeFlag(DeviceFlagBits::UnitOnDisplay, arg1, true);
}

void DeviceSetting_5_Window::on_checkBoxLoraTurnOn_stateChanged(int arg1)
{
    storeFlag(DeviceFlagBits::LoraOn, arg1, true);
}

void DeviceSetting_5_Window::on_myTableGPS_cellChanged(int row, int column)
{
    Q_UNUSED(column)
    if (refreshing || row < 0 || row >= gnssSignalNamesCount)
        return;
    auto* box = qobject_cast<QCheckBox*>(ui->myTableGPS->cellWidget(row, 0));
    if (!box || fieldShowsUntold(box))
        return;
    // shownSignals follows the box even under the classic map, so collectTables does not offer the
    // same row again; only the extended image's gnssConfig takes the bit.
    putFlag(shownSignals, 1u << row, box->isChecked());
    if (extended())
        putFlag(command.extendedDevice.gnssConfig, 1u << row, box->isChecked());
}

void DeviceSetting_5_Window::on_checkBoxGpsTurnOn_stateChanged(int arg1)
{
    storeFlag(DeviceFlagBits::GnssOn, arg1, true);
}

void DeviceSetting_5_Window::on_comboBoxTypeStartGPS_activated(int index)
{
    // An index outside the name list, such as -1 for no selection, changes nothing.
    if (refreshing || index < 0 || index >= restartModeNamesCount)
        return;
    quint32& config = command.extendedDevice.gnssConfig;
    // Bits 24 and 25 are cleared and the index is written there, leaving the signal bits as they
    // were: index 3 on 0x00000005 gives 0x03000005.
    config = (config & ~RestartModeMask) | (quint32(index) << RestartModeShift);
}

void DeviceSetting_5_Window::on_spinBoxPeriodTimeLora_valueChanged(int arg1)
{
    if (!refreshing)
        command.extendedDevice.loraPeriod = quint8(arg1);
}

void DeviceSetting_5_Window::on_spinBoxPeriodTimeLora_Alarm_valueChanged(int arg1)
{
    if (!refreshing)
        command.extendedDevice.loraAlarmPeriod = quint8(arg1);
}

void DeviceSetting_5_Window::on_spinBoxTypeLcd_valueChanged(int arg1)
{
    if (!refreshing)
        command.extendedDevice.lcdType = quint16(arg1);
}
