#include "calibration.h"

#include "accesslevel.h"
#include "calibration_channel.h"
#include "calibrationhost.h"
#include "command.h"
#include "correctiontables.h"
#include "dialogs.h"
#include "fieldguards.h"
#include "modeltraits.h"
#include "optiontables.h"
#include "statusline.h"
#include "ui_calibration.h"
#include "units.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLCDNumber>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace
{

constexpr int PollIntervalMs = 500;
constexpr int ChartIntervalMs = 1000;
// Pause between the confirmation's writes and its closing poll.
constexpr unsigned long ConfirmationSettleMs = 500;

quint32 deviceFlags()
{
    if (command.registerMap == ClassicMap)
        return command.classicDevice.deviceFlags;
    return command.extendedDevice.deviceFlags;
}

void setDeviceFlags(quint32 flags)
{
    if (command.registerMap == ClassicMap)
        command.classicDevice.deviceFlags = quint16(flags);
    else if (command.registerMap == ExtendedMap)
        command.extendedDevice.deviceFlags = flags;
}

bool knownMap()
{
    return command.registerMap == ClassicMap || command.registerMap == ExtendedMap;
}

quint16 flagWordCount()
{
    return command.registerMap == ExtendedMap ? 2 : 1;
}

} // namespace

Calibration::Calibration(QWidget* parent) : QDialog(parent), ui(new Ui::Calibration)
{
    setupForm();
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    createChannelWidgets();
    // The access level's rules come before the first refresh: a field the refresh
    // blanks for want of a told value gets back the editability it had then.
    switch (accessLevel(command.userName)) {
    case AccessLevel::Admin:
    case AccessLevel::Industry:
        tabWidget->setTabEnabled(1, true);
        break;
    case AccessLevel::User:
        tabWidget->setTabEnabled(1, false);
        checkBox_BlockCalibmenu->setEnabled(false);
        // The User's save leaves the bump-test and calibration intervals out
        // (classic 268-269, extended 283-284): an edit there would go nowhere.
        setFieldEditable(spinBoxIntervalBump, false);
        for (Calibration_Channel* row : calibrationChannelWidgets)
            if (row && isAncestorOf(row))
                setFieldEditable(row->spinBoxIntervalCalib, false);
        break;
    case AccessLevel::None:
        break;
    }
    // A device may have been left in calibration mode (a crash, a pulled cable)
    // with no procedure of this program running: building the page switches every
    // channel off. First, so that it also pays what a channel may still owe and the
    // stop of the timers below has nothing more to send.
    command.setCalibrationMode(false);
    setMode(ZeroCalibration);
    lcdNumber->display(QStringLiteral("00:00"));
    fitReadings();
    showTablesTabState();
    // The rows are the page's children: this guards their boxes too.
    PageGuard::install(this);
}

Calibration::~Calibration()
{
    // Once the main window has ended the session (it clears the timers
    // first), nothing more goes to the device.
    if (calibrationTimers.poll)
        stopTimers();
    // The rows placed in their hosts have the host as parent: they are known by
    // this page's own list, not by their parent, and are not touched (a row of
    // another page may be gone already).
    for (Calibration_Channel*& row : calibrationChannelWidgets)
        if (row && std::find(std::begin(rows), std::end(rows), row) != std::end(rows))
            row = nullptr;
    delete ui;
}

void Calibration::setupForm()
{
    ui->setupUi(this);
    tabWidget = ui->tabWidget;
    calib = ui->calib;
    tab_2 = ui->tab_2;
    scrollArea = ui->scrollArea;
    scrollAreaWidgetContents = ui->scrollAreaWidgetContents;
    QStackedWidget* const stacks[10] = {
        ui->stackedWidget,   ui->stackedWidget_1, ui->stackedWidget_2, ui->stackedWidget_3,
        ui->stackedWidget_4, ui->stackedWidget_5, ui->stackedWidget_6, ui->stackedWidget_7,
        ui->stackedWidget_8, ui->stackedWidget_9};
    for (int i = 0; i < 10; ++i)
        hosts[i] = stacks[i];
    labelStatusInfo = ui->labelStatusInfo;
    // A failure's sentence (the layout not told, calibration mode perhaps still on)
    // is wider than the page: it goes on a second line rather than lose its ends.
    labelStatusInfo->setWordWrap(true);
    ButtoncalibrateZero = ui->ButtoncalibrateZero;
    ButtoncalibrateSpan = ui->ButtoncalibrateSpan;
    ButtoncalibrateBumpTest = ui->ButtoncalibrateBumpTest;
    pushButton_CancelCalibrate = ui->pushButton_CancelCalibrate;
    checkBox_Block_Sound = ui->checkBox_Block_Sound;
    checkBox_BlockCalibmenu = ui->checkBox_BlockCalibmenu;
    spinBoxIntervalBump = ui->spinBoxIntervalBump;
    doubleSpinBoxTemp = ui->doubleSpinBoxTemp;
    label_8 = ui->label_8;
    doubleSpinBoxPressure = ui->doubleSpinBoxPressure;
    lcdNumber = ui->lcdNumber;
    myTableSpan = ui->myTableSpan;
    myTableTemp = ui->myTableTemp;
    myTableTemp_Zero = ui->myTableTemp_Zero;
    comboBoxChannelNum = ui->comboBoxChannelNum;
    pushButton_2 = ui->pushButton_2;
    labelTablesStatus = ui->labelTablesStatus;

    // The columns follow the cell boxes, which widen with the channel's unit.
    for (QTableWidget* table : {myTableSpan, myTableTemp, myTableTemp_Zero})
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tables.reset(new CorrectionTables({myTableTemp, myTableSpan, myTableTemp_Zero, this,
                                       CorrectionTables::Layouts::ExtendedOnly}));
    tabWidget->setCurrentIndex(0);
}

void Calibration::createChannelWidgets()
{
    for (int channel = 0; channel < 10; ++channel) {
        auto* row = new Calibration_Channel(this, channel);
        rows[channel] = row;
        calibrationChannelWidgets[channel] = row;
        row->hide();
        hosts[channel]->hide();
    }
    for (int channel = 0; channel < command.channelSlotsInUse(); ++channel) {
        hosts[channel]->show();
        hosts[channel]->insertWidget(0, rows[channel]);
        hosts[channel]->setCurrentIndex(0);
    }
}

void Calibration::setMode(int m)
{
    mode = quint8(m);
    for (QPushButton* b : {ButtoncalibrateZero, ButtoncalibrateSpan, ButtoncalibrateBumpTest})
        b->setEnabled(true);
    ButtoncalibrateZero->setText(tr("Калибровать ноль"));
    ButtoncalibrateSpan->setText(tr("Калибровать диапазон"));
    ButtoncalibrateBumpTest->setText(tr("BUMP Test start"));
    if (m == ZeroCalibration)
        modeBit = 0;
    else if (m == SpanCalibration)
        modeBit = 1;
    else if (m == BumpTest)
        modeBit = 8;
    for (int channel = 0; channel < command.channelSlotsInUse(); ++channel)
        rows[channel]->setMode(m);
    showParameters(0);
    stopTimers();
}

void Calibration::startTimers()
{
    if (calibrationTimers.poll)
        calibrationTimers.poll->start(PollIntervalMs);
    if (calibrationTimers.chart)
        calibrationTimers.chart->start(ChartIntervalMs);
}

void Calibration::haltTimers()
{
    if (calibrationTimers.poll)
        calibrationTimers.poll->stop();
    if (calibrationTimers.chart)
        calibrationTimers.chart->stop();
    elapsedSeconds = 0;
}

bool Calibration::stopTimers()
{
    haltTimers();
    // A procedure whose switch-on went out switches the mode off, whatever the
    // device answered to it; a refresh or an idle Cancel sends nothing.
    return switchCalibrationModeOff();
}

QString Calibration::calibrationModeLeftText()
{
    return tr("Прибор не подтвердил выход из режима калибровки: прибор может остаться в "
              "режиме калибровки");
}

bool Calibration::leaveCalibrationMode()
{
    if (!command.calibrationModeOwed())
        return true;
    if (resultsOk(command.setCalibrationMode(false)))
        return true;
    // No later failure of the command may hide it.
    statusline::unsafe(calibrationModeLeftText());
    return false;
}

bool Calibration::switchCalibrationModeOff()
{
    if (leaveCalibrationMode())
        return true;
    labelStatusInfo->setText(calibrationModeLeftText());
    return false;
}

Calibration::SwitchOn Calibration::switchCalibrationModeOn()
{
    const unsigned switchedOn = command.setCalibrationMode(true);
    if (dialogs::lastWriteRefused()) {
        // No probe has told the layout (after a firmware upload, until a read), a
        // failed read left nothing of this device told, or another detector is on the
        // line: the device link sent nothing, no later tick could, and the procedure
        // ends before it starts.
        const bool anotherDetector = command.writeRefusedForAnotherDetector();
        const QString refusal = dialogs::exchangeErrorText();
        const bool switchedOff = returnToIdle();
        // The pages (this one too) show what is left of the detector before: the dash.
        if (anotherDetector)
            statusline::showPagesAgain();
        // A calibration mode that may still be on is what the page keeps saying.
        labelStatusInfo->setText(switchedOff ? refusal : calibrationModeLeftText());
        statusline::refuse(refusal);
        return SwitchOn::Refused;
    }
    // The procedure goes on and the next tick tries again; meanwhile the operator
    // sees that the device has not taken calibration mode.
    if (!resultsOk(switchedOn)) {
        statusline::exchangeFailed();
        return SwitchOn::Failed;
    }
    return SwitchOn::Done;
}

bool Calibration::procedureRunning() const
{
    return (calibrationTimers.poll && calibrationTimers.poll->isActive()) ||
           command.calibrationModeOwed();
}

void Calibration::showParameters(int tab)
{
    if (tab != 0) {
        showTables();
        return;
    }
    refreshing = true;
    tabWidget->setCurrentIndex(0);
    labelStatusInfo->setText(tr(" "));
    for (int channel = 0; channel < command.channelSlotsInUse(); ++channel)
        rows[channel]->showParameters(channel, modeBit);
    for (int channel = 0; channel < command.channelSlotsInUse(); ++channel)
        rows[channel]->showMeasurements(channel);
    if (command.registerMap == ClassicMap) {
        checkBox_Block_Sound->setChecked(command.classicDevice.deviceFlags &
                                         DeviceFlagBits::AlarmOff);
        checkBox_BlockCalibmenu->setChecked(command.classicDevice.deviceFlags &
                                            DeviceFlagBits::CalibMenuBlocked);
        spinBoxIntervalBump->setValue(command.classicDevice.bumpTestInterval);
        doubleSpinBoxTemp->hide();
        doubleSpinBoxTemp->setValue(double(command.classicDevice.deviceTemperature));
        showTold(checkBox_Block_Sound, command.told(command.classicDevice.deviceFlags));
        showTold(checkBox_BlockCalibmenu, command.told(command.classicDevice.deviceFlags));
        showTold(spinBoxIntervalBump, command.told(command.classicDevice.bumpTestInterval));
        showTold(doubleSpinBoxTemp, command.told(command.classicDevice.deviceTemperature));
        // The classic map shows no device temperature and has no pressure: their
        // labels go with the boxes.
        ui->label_7->hide();
        label_8->hide();
        doubleSpinBoxPressure->hide();
    } else if (command.registerMap == ExtendedMap) {
        checkBox_Block_Sound->setChecked(command.extendedDevice.deviceFlags &
                                         DeviceFlagBits::AlarmOff);
        checkBox_BlockCalibmenu->setChecked(command.extendedDevice.deviceFlags &
                                            DeviceFlagBits::CalibMenuBlocked);
        spinBoxIntervalBump->setValue(command.extendedDevice.bumpTestInterval);
        doubleSpinBoxTemp->show();
        doubleSpinBoxTemp->setValue(double(command.extendedDevice.deviceTemperature));
        ui->label_7->show();
        label_8->show();
        doubleSpinBoxPressure->show();
        doubleSpinBoxPressure->setValue(double(command.extendedDevice.devicePressure));
        showTold(checkBox_Block_Sound, command.told(command.extendedDevice.deviceFlags));
        showTold(checkBox_BlockCalibmenu, command.told(command.extendedDevice.deviceFlags));
        showTold(spinBoxIntervalBump, command.told(command.extendedDevice.bumpTestInterval));
        showTold(doubleSpinBoxTemp, command.told(command.extendedDevice.deviceTemperature));
        showTold(doubleSpinBoxPressure, command.told(command.extendedDevice.devicePressure));
    }
    showTablesTabState();
    refreshing = false;
}

// The tables tab is disabled where it cannot be used, and says why: it edits
// the tables of the extended map only (a classic device would snap back to the
// first tab), and the User level may not edit them.
void Calibration::showTablesTabState()
{
    const AccessLevel level = accessLevel(command.userName);
    if (command.registerMap != ExtendedMap) {
        tabWidget->setTabEnabled(1, false);
        tabWidget->setTabToolTip(1, tr("Таблицы коррекции этой вкладки есть только в "
                                       "расширенной карте регистров, а прибор работает "
                                       "в классической"));
    } else if (level == AccessLevel::User) {
        tabWidget->setTabEnabled(1, false);
        tabWidget->setTabToolTip(1, tr("Таблицы коррекции доступны с уровня Admin"));
    } else {
        tabWidget->setTabEnabled(1, true);
        tabWidget->setTabToolTip(1, QString());
    }
}

void Calibration::on_ButtoncalibrateZero_clicked()
{
    const statusline::Outcome outcome;
    if (ButtoncalibrateZero->text() == tr("Подтвердить калибровку")) {
        for (QPushButton* b : {ButtoncalibrateZero, ButtoncalibrateSpan, ButtoncalibrateBumpTest})
            b->setEnabled(true);
    } else {
        modeBeforeStart = mode;
        setMode(ZeroCalibration);
        ButtoncalibrateSpan->setEnabled(false);
        ButtoncalibrateBumpTest->setEnabled(false);
    }
    handleCalibrateButton(ButtoncalibrateZero);
}

void Calibration::on_ButtoncalibrateSpan_clicked()
{
    const statusline::Outcome outcome;
    if (ButtoncalibrateSpan->text() == tr("Подтвердить калибровку")) {
        for (QPushButton* b : {ButtoncalibrateZero, ButtoncalibrateSpan, ButtoncalibrateBumpTest})
            b->setEnabled(true);
    } else {
        modeBeforeStart = mode;
        setMode(SpanCalibration);
        ButtoncalibrateZero->setEnabled(false);
        ButtoncalibrateBumpTest->setEnabled(false);
    }
    handleCalibrateButton(ButtoncalibrateSpan);
}

void Calibration::on_ButtoncalibrateBumpTest_clicked()
{
    const statusline::Outcome outcome;
    if (ButtoncalibrateBumpTest->text() == tr("BUMP Test stop")) {
        for (QPushButton* b : {ButtoncalibrateZero, ButtoncalibrateSpan, ButtoncalibrateBumpTest})
            b->setEnabled(true);
    } else {
        modeBeforeStart = mode;
        setMode(BumpTest);
        ButtoncalibrateZero->setEnabled(false);
        ButtoncalibrateSpan->setEnabled(false);
    }
    handleCalibrateButton(ButtoncalibrateBumpTest);
}

void Calibration::confirmCalibration(QPushButton* button)
{
    // The procedure is over: its calibration mode goes off before the calibration
    // is written, and the closing poll switches nothing on again.
    haltTimers();
    const bool switchedOff = switchCalibrationModeOff();
    // A calibration is written whole or not at all: a row whose point can not be taken
    // (its reading not told) would leave a new gas value over the old point, so then no
    // row sends anything; a row whose writes fail or are refused stops the rest, and
    // nothing is committed.
    QStringList ticked;
    QStringList unread;
    for (int channel = 0; channel < command.channelSlotsInUse(); ++channel) {
        if (!rows[channel]->calibrates(modeBit))
            continue;
        ticked << QString::number(channel + 1);
        if (!rows[channel]->calibrationReady(channel, modeBit)) {
            unread << QString::number(channel + 1);
            rows[channel]->labelErrChan->setText(tr("Не считано"));
        }
    }
    unsigned result = ResultOk;
    bool refusal = false;
    QString refusalText;
    QStringList refused;
    if (unread.isEmpty()) {
        for (int channel = 0; channel < command.channelSlotsInUse(); ++channel) {
            const TransactionResult row = rows[channel]->writeCalibration(channel, modeBit);
            result |= row;
            if (rows[channel]->calibrationRefused())
                refused << QString::number(channel + 1);
            if (!resultsOk(row)) {
                refusal = dialogs::lastWriteRefused();
                refusalText = dialogs::exchangeErrorText();
                break;
            }
        }
    }
    const bool whole = unread.isEmpty() && resultsOk(result);
    const TransactionResult commit =
        whole ? command.transact(16, DevicePage, RegCommit, 1) : TransactionResult(ResultNotSent);
    if (!whole || !resultOk(commit)) {
        // Without the commit the device keeps nothing of it.
        for (int channel = 0; channel < command.channelSlotsInUse(); ++channel) {
            QLabel* l = rows[channel]->labelErrChan;
            if (l->text() == tr("Выполнено"))
                l->setText(tr("Ошибка передачи"));
        }
    }
    const QString channels = ticked.join(QStringLiteral(", "));
    QString status;
    if (!unread.isEmpty()) {
        status = tr("Не откалиброваны каналы: %1. Показания каналов %2 не считаны, в прибор "
                    "ничего не записано")
                     .arg(channels, unread.join(QStringLiteral(", ")));
        statusline::refuse(status);
    } else if (refusal) {
        status = tr("Не откалиброваны каналы: %1. %2").arg(channels, refusalText);
        statusline::refuse(status);
        if (command.writeRefusedForAnotherDetector())
            statusline::showPagesAgain();
    } else if (!whole || !resultOk(commit)) {
        status = ticked.isEmpty()
                     ? dialogs::exchangeErrorText()
                     : tr("Не откалиброваны каналы: %1. Ошибка обмена данными, калибровка в "
                          "приборе не сохранена")
                           .arg(channels);
        statusline::fail(status);
    } else if (!refused.isEmpty()) {
        // The device answered, and refused these channels (their failed bit).
        status = tr("Прибор отказал в калибровке. Не откалиброваны каналы: %1")
                     .arg(refused.join(QStringLiteral(", ")));
        statusline::fail(status);
    } else if (!command.connected) {
        statusline::refuse(statusline::offlineText());
    } else {
        statusline::succeed(tr("Калибровка записана в прибор"));
    }
    // Of the failures, the device's calibration mode is the one that stands.
    if (!switchedOff) {
        statusline::unsafe(calibrationModeLeftText());
        status = calibrationModeLeftText();
    }
    button->setText(modeBit == 1 ? tr("Калибровать диапазон") : tr("Калибровать ноль"));
    QThread::msleep(ConfirmationSettleMs);
    pollDevice();
    // The closing poll refreshes the page; the error must stay in view.
    if (!status.isEmpty())
        labelStatusInfo->setText(status);
}

void Calibration::handleCalibrateButton(QPushButton* button)
{
    if (button->text() == tr("Подтвердить калибровку")) {
        confirmCalibration(button);
        return;
    }
    switch (mode) {
    case ZeroCalibration:
    case SpanCalibration: {
        const QString prompt =
            mode == ZeroCalibration ? tr("Подайте нулевой газ") : tr("Подайте калибровочный газ");
        labelStatusInfo->setText(prompt);
        button->setText(tr("Подтвердить калибровку"));
        startTimers();
        // The start's outcome is the device's answer to the switch-on, not only
        // the program's intention: the mode goes on at once, not at the first tick.
        const SwitchOn switchedOn = switchCalibrationModeOn();
        if (switchedOn == SwitchOn::Refused)
            restoreAfterRefusedStart(labelStatusInfo->text());
        if (switchedOn != SwitchOn::Done)
            break;
        if (!command.connected)
            statusline::refuse(statusline::offlineText());
        else
            statusline::succeed(prompt);
        break;
    }
    case BumpTest: {
        if (!knownMap())
            return;
        const bool stopping = button->text() == tr("BUMP Test stop");
        const bool starting = button->text() == tr("BUMP Test start");
        const quint32 before = deviceFlags();
        const quint32 bit = DeviceFlagBits::BumpTestRunning;
        if (stopping)
            setDeviceFlags(before & ~bit);
        else if (starting)
            setDeviceFlags(before | bit);
        if (!resultOk(command.transact(16, DevicePage, RegDeviceFlags, flagWordCount()))) {
            // The image keeps what the device has, so that a later parameter
            // write does not start or stop the test behind the operator's back.
            setDeviceFlags(before);
            const QString text = dialogs::exchangeErrorText();
            statusline::exchangeFailed();
            // A start that did not go out leaves the page as it was before the click.
            if (starting)
                restoreAfterRefusedStart(text);
            else
                labelStatusInfo->setText(text);
            return;
        }
        if (!command.connected)
            statusline::refuse(statusline::offlineText());
        else if (stopping)
            statusline::succeed(tr("BUMP тест остановлен"));
        else if (starting)
            statusline::succeed(tr("BUMP тест запущен"));
        if (stopping) {
            labelStatusInfo->setText(tr(" "));
            button->setText(tr("BUMP Test start"));
            stopTimers();
        } else if (starting) {
            labelStatusInfo->setText(tr("Подайте газ концентрацией выше пороговой"));
            button->setText(tr("BUMP Test stop"));
            startTimers();
            switchCalibrationModeOn();
        }
        break;
    }
    default:
        break;
    }
}

void Calibration::pollDevice()
{
    // A tick reports straight to the status bar; within a command, into its outcome.
    const statusline::Outcome outcome;
    // The closing poll (the timer stopped: a confirmation, main tab 2 left) only
    // refreshes: the procedure is over, and nothing is switched on again.
    const bool running = calibrationTimers.poll && calibrationTimers.poll->isActive();
    if (running && switchCalibrationModeOn() == SwitchOn::Refused)
        return;
    bool bumpEnded = false;
    bool bumpPassed = false;
    if (running && mode == BumpTest && knownMap() &&
        ButtoncalibrateBumpTest->text() == tr("BUMP Test stop")) {
        if (resultOk(command.transact(3, DevicePage, RegDeviceFlags, flagWordCount())) &&
            !(deviceFlags() & DeviceFlagBits::BumpTestRunning)) {
            bumpEnded = true;
            bumpPassed = (deviceFlags() & DeviceFlagBits::BumpTestPassed) != 0;
        }
    }
    if (command.registerMap == ExtendedMap) {
        command.readAllParameters(2, true);
        doubleSpinBoxTemp->setValue(double(command.extendedDevice.deviceTemperature));
        doubleSpinBoxPressure->setValue(double(command.extendedDevice.devicePressure));
        showTold(doubleSpinBoxTemp, command.told(command.extendedDevice.deviceTemperature));
        showTold(doubleSpinBoxPressure, command.told(command.extendedDevice.devicePressure));
    } else if (command.registerMap == ClassicMap) {
        switch (traitsOf(command.modelCode).group) {
        case ModelGroup::T2:
            command.transact(4, DevicePage, RegClassicInputChannelFlags, 2);
            command.transact(4, DevicePage, RegClassicLastCalibrationDate, 20);
            command.transact(3, 0, RegDeviceClock, 82);
            break;
        case ModelGroup::T6:
            command.readSerialNumber(); // the poll reads no settings block
            command.transact(4, DevicePage, RegClassicInputChannelFlags, 8);
            command.transact(4, DevicePage, RegClassicLastCalibrationDate, 41);
            break;
        case ModelGroup::T6Max:
            command.readSerialNumber();
            for (int channel = 0; channel < command.channelSlotsInUse(); ++channel)
                if (command.classicChannels[channel].channelPage == channel)
                    command.transact(4, quint16(channel), RegCalibrationConcentration, 13);
            break;
        default:
            break;
        }
        doubleSpinBoxTemp->setValue(double(command.classicDevice.deviceTemperature));
        showTold(doubleSpinBoxTemp, command.told(command.classicDevice.deviceTemperature));
    }
    for (int channel = 0; channel < command.channelSlotsInUse(); ++channel)
        rows[channel]->showMeasurements(channel);
    if (bumpEnded)
        endBumpTest(bumpPassed);
    else if (!calibrationTimers.poll || !calibrationTimers.poll->isActive())
        setMode(mode); // idle again: its stop of the timers switches the mode off
}

// The device ended its bump test: the procedure ends as after a confirmation
// (calibration mode off, timers stopped), with the device's verdict in view.
void Calibration::endBumpTest(bool passed)
{
    if (passed)
        statusline::succeed(tr("BUMP тест пройден"));
    else
        statusline::fail(tr("BUMP тест не пройден"));
    setMode(BumpTest);
    labelStatusInfo->setText(passed ? tr("Успешное выполнение") : tr("Ошибка выполнения"));
}

void Calibration::updateCharts()
{
    ++elapsedSeconds;
    for (int channel = 0; channel < command.channelSlotsInUse(); ++channel)
        rows[channel]->addChartPoint(channel, elapsedSeconds);
    const quint32 s = elapsedSeconds % 86400;
    lcdNumber->display(QStringLiteral("%1:%2:%3")
                           .arg(s / 3600, 2, 10, QLatin1Char('0'))
                           .arg((s / 60) % 60, 2, 10, QLatin1Char('0'))
                           .arg(s % 60, 2, 10, QLatin1Char('0')));
}

void Calibration::on_pushButton_CancelCalibrate_clicked()
{
    const statusline::Outcome outcome;
    const bool running = procedureRunning();
    returnToIdle();
    // Nothing running, nothing cancelled: the last command's text stands.
    if (!running)
        return;
    // The device's bump test is its own: Cancel stops only the program's watch.
    statusline::cancel(modeBit == 8 ? tr("Ожидание результата BUMP теста отменено")
                                    : tr("Калибровка отменена"));
}

bool Calibration::returnToIdle()
{
    labelStatusInfo->setText(tr(" "));
    for (QPushButton* b : {ButtoncalibrateZero, ButtoncalibrateSpan, ButtoncalibrateBumpTest})
        b->setEnabled(true);
    if (modeBit == 0)
        ButtoncalibrateZero->setText(tr("Калибровать ноль"));
    else if (modeBit == 1)
        ButtoncalibrateSpan->setText(tr("Калибровать диапазон"));
    else if (modeBit == 8)
        ButtoncalibrateBumpTest->setText(tr("BUMP Test start"));
    return stopTimers();
}

void Calibration::restoreAfterRefusedStart(const QString& text)
{
    // The procedure never started: the mode, the buttons and the rows' labels are those
    // of before the click, and the page says why.
    setMode(modeBeforeStart);
    labelStatusInfo->setText(text);
}

void Calibration::endProcedure()
{
    returnToIdle();
}

void Calibration::writeLock(QCheckBox* box, quint32 bit, int arg1)
{
    // A box that shows no state of the device's (an untold flag word, shown partly checked
    // and disabled) takes no choice of the operator's: a refresh inside the box's own click
    // leaves Qt to report a state change after the refresh.
    if (refreshing || !knownMap() || arg1 == Qt::PartiallyChecked || fieldShowsUntold(box))
        return;
    const statusline::Outcome outcome;
    const quint32 before = deviceFlags();
    setDeviceFlags(arg1 != 0 ? (before | bit) : (before & ~bit));
    TransactionResult r;
    if (bit == DeviceFlagBits::CalibMenuBlocked && command.registerMap == ClassicMap)
        r = command.transact(16, DevicePage, RegCalibMenuLockBit, 1);
    else
        r = command.transact(16, DevicePage, RegDeviceFlags, flagWordCount());
    if (!resultOk(r)) {
        // The device kept its lock: so do the box and the image.
        setDeviceFlags(before);
        const bool wasRefreshing = refreshing;
        refreshing = true;
        box->setChecked(before & bit);
        refreshing = wasRefreshing;
        dialogs::exchangeError(this);
        statusline::exchangeFailed();
    } else if (!command.connected) {
        statusline::refuse(statusline::offlineText());
    } else if (bit == DeviceFlagBits::AlarmOff) {
        statusline::succeed(arg1 != 0 ? tr("Сигнализация прибора выключена")
                                      : tr("Сигнализация прибора включена"));
    } else {
        statusline::succeed(arg1 != 0 ? tr("Калибровка через меню прибора заблокирована")
                                      : tr("Калибровка через меню прибора разблокирована"));
    }
}

void Calibration::on_checkBox_Block_Sound_stateChanged(int arg1)
{
    writeLock(checkBox_Block_Sound, DeviceFlagBits::AlarmOff, arg1);
}

void Calibration::on_checkBox_BlockCalibmenu_stateChanged(int arg1)
{
    writeLock(checkBox_BlockCalibmenu, DeviceFlagBits::CalibMenuBlocked, arg1);
}

void Calibration::on_spinBoxIntervalBump_valueChanged(int arg1)
{
    if (refreshing)
        return;
    if (command.registerMap == ClassicMap)
        command.classicDevice.bumpTestInterval = quint16(arg1);
    else if (command.registerMap == ExtendedMap)
        command.extendedDevice.bumpTestInterval = quint16(arg1);
}

void Calibration::on_tabWidget_currentChanged(int index)
{
    if (refreshing)
        return;
    if (index == 0) {
        showParameters(0);
        return;
    }
    on_pushButton_CancelCalibrate_clicked();
    showParameters(command.registerMap == ClassicMap ? 0 : index);
}

// --- correction tables ---

void Calibration::showTables()
{
    refreshing = true;
    tabWidget->setCurrentIndex(1);
    refreshing = false;
    if (command.registerMap != ExtendedMap) {
        // Classic devices have no such tables: back to the first tab.
        showParameters(0);
        return;
    }
    tableChannel = qMin<quint16>(command.currentChannel, ChannelSlots - 1);
    comboBoxChannelNum->clear();
    for (int channel = 0; channel < command.channelSlotsInUse(); ++channel) {
        // A formula this device has not told would name another device's gas.
        const auto& formula = command.extendedChannels[channel].gasFormula;
        const QString gas = command.told(formula) ? imageText(formula, 10) : untoldFieldText();
        comboBoxChannelNum->addItem(tr("Канал") + QStringLiteral(" %1").arg(channel + 1) +
                                    QLatin1Char('-') + gas);
    }
    comboBoxChannelNum->setCurrentIndex(command.currentChannel);
    tables->fill(tableChannel);
    // The unit and the scale change with the channel: the column widens so that
    // the widest value of the range still shows.
    for (int row = 0; row < CorrectionTables::RowCount; ++row)
        for (QDoubleSpinBox* box : {tables->cell(CorrectionTables::SpanTable, row, 0),
                                    tables->cell(CorrectionTables::ZeroTable, row, 1)}) {
            const QFontMetrics m = box->fontMetrics();
            box->setMinimumWidth(
                qMax(m.horizontalAdvance(box->textFromValue(box->minimum()) + box->suffix()),
                     m.horizontalAdvance(box->textFromValue(box->maximum()) + box->suffix())) +
                16);
        }
    for (QTableWidget* table : {myTableTemp, myTableSpan, myTableTemp_Zero})
        table->resizeColumnsToContents();
}

// Stores the cells the operator changed since the tables were shown, into the
// channel they were shown for.
void Calibration::collectTables()
{
    tables->collect(tableChannel);
}

void Calibration::collectParameters()
{
    collectTables();
}

void Calibration::on_comboBoxChannelNum_activated(int index)
{
    collectTables();
    if (index < 0 || index >= command.channelSlotsInUse())
        return;
    command.currentChannel = quint16(index);
    showParameters(1);
}

void Calibration::on_pushButton_2_clicked()
{
    const statusline::Outcome outcome;
    collectTables();
    labelTablesStatus->clear();
    bool ok = true;
    if (command.registerMap == ExtendedMap)
        for (int channel = 0; channel < command.channelSlotsInUse() && ok; ++channel)
            ok = resultOk(command.transact(16, quint16(channel), RegExtendedCorrectionTables,
                                           ExtendedCorrectionTablesCount));
    // A failed table write is not committed.
    if (ok)
        ok = resultOk(command.transact(16, DevicePage, RegCommit, 1));
    labelTablesStatus->setText(ok ? tr("Выполнено") : dialogs::exchangeErrorText());
    if (!ok)
        statusline::exchangeFailed();
    else if (!command.connected)
        statusline::refuse(statusline::offlineText());
    else
        statusline::succeed(tr("Таблицы коррекции записаны в прибор"));
}

void Calibration::closeEvent(QCloseEvent* event)
{
    for (int channel = 0; channel < command.channelSlotsInUse(); ++channel)
        rows[channel]->close();
    // A page that is closed never leaves the device in calibration mode.
    if (calibrationTimers.poll)
        stopTimers();
    event->accept();
}

void Calibration::fitReadings()
{
    // The two readings have a range wide only so that no device value is
    // clipped; their width follows what they show, in the font they have now.
    // Their size hint follows the range and would ask for the whole page.
    for (QDoubleSpinBox* box : {doubleSpinBoxTemp, doubleSpinBoxPressure})
        box->setFixedWidth(
            box->fontMetrics().horizontalAdvance(QStringLiteral("-999999.00") + box->suffix()) +
            16);
}

void Calibration::showEvent(QShowEvent* event)
{
    fitReadings();
    QDialog::showEvent(event);
}

void Calibration::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}
