/*
 * The measurement page: it shows per-channel concentration and last-calibration widgets in stacked
 * hosts, the device identification, clock and battery fields, a status code list and a running
 * log. showParameters is the refresh path. It first snapshots the status words and told flags from
 * the shared command object through takeCopies, then refreshes the channel widgets, fills the
 * device fields from whichever register map is current, builds the codes and appends one
 * timestamped log line. Fields the device has not told are marked through showTold. The two global
 * widget arrays hold the most recently constructed page's channel widgets and are overwritten by
 * each new page.
 */
#include "measurewindow.h"

#include "accesslevel.h"
#include "command.h"
#include "fieldguards.h"
#include "measurewindowconcentration.h"
#include "modeltraits.h"
#include "ui_measurewindow.h"

#include <QDateTime>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QProgressBar>
#include <QScrollBar>
#include <QStackedWidget>

#include <cmath>

// Indexed by slot; each constructor writes the first ChannelSlots entries anew.
MeasureWindowConcentration* concentrationWidgets[10] = {};
MeasureWindowDateLastCalib* dateLastCalibWidgets[10] = {};

namespace
{

// Picks the form's stacked widget for a slot, from the concentration column or the
// last-calibration column; the slot is not checked and must be 0 to 9.
QStackedWidget* host(Ui::MeasureWindow* ui, bool concentration, int slot)
{
    QStackedWidget* const concentrationHosts[10] = {
        ui->stackedWidgetconcentration,   ui->stackedWidgetconcentration_1,
        ui->stackedWidgetconcentration_2, ui->stackedWidgetconcentration_3,
        ui->stackedWidgetconcentration_4, ui->stackedWidgetconcentration_5,
        ui->stackedWidgetconcentration_6, ui->stackedWidgetconcentration_7,
        ui->stackedWidgetconcentration_8, ui->stackedWidgetconcentration_9};
    QStackedWidget* const calibrationHosts[10] = {
        ui->stackedWidgetdatalastcalib,   ui->stackedWidgetdatalastcalib_1,
        ui->stackedWidgetdatalastcalib_2, ui->stackedWidgetdatalastcalib_3,
        ui->stackedWidgetdatalastcalib_4, ui->stackedWidgetdatalastcalib_5,
        ui->stackedWidgetdatalastcalib_6, ui->stackedWidgetdatalastcalib_7,
        ui->stackedWidgetdatalastcalib_8, ui->stackedWidgetdatalastcalib_9};
    return concentration ? concentrationHosts[slot] : calibrationHosts[slot];
}

// Called in every loop condition, so each loop sees the command object's current count.
int shownSlots()
{
    return command.channelSlotsInUse();
}

// Any map other than ClassicMap takes the extended channel table; only the low byte of the page is
// kept.
quint8 channelPageOf(int slot)
{
    return quint8((command.registerMap == ClassicMap ? command.classicChannels[slot].channelPage
                                                     : command.extendedChannels[slot].channelPage) &
                  0xFF);
}

bool isT2(quint16 model)
{
    return traitsOf(model).group == ModelGroup::T2;
}

} // namespace

// The channel widgets must exist before showParameters fills them.
MeasureWindow::MeasureWindow(QWidget* parent) : QDialog(parent), ui(new Ui::MeasureWindow)
{
    ui->setupUi(this);
    // The running log is written in fixed columns.
    ui->TextOut->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    createChannelWidgets();
    showParameters();
    if (isT2(command.modelCode)) {
        ui->progressBarCharge->hide();
        ui->label->hide();
    }
    PageGuard::install(this);
}

MeasureWindow::~MeasureWindow()
{
    delete ui;
}

void MeasureWindow::keyPressEvent(QKeyEvent* event)
{
    // Embedded in a tab: Escape must not close the page.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

// Every slot gets both widgets and its hosts start hidden. Only slots in use are inserted at index
// 0 of their host and shown when slotShown allows. Widgets of unused slots stay children of the
// page but sit in no host.
void MeasureWindow::createChannelWidgets()
{
    for (int slot = 0; slot < shownSlots(); ++slot)
        channelPages[slot] = channelPageOf(slot);
    for (int slot = 0; slot < ChannelSlots; ++slot) {
        concentrationWidgets[slot] = new MeasureWindowConcentration(this, slot);
        host(ui, true, slot)->hide();
    }
    for (int slot = 0; slot < shownSlots(); ++slot) {
        QStackedWidget* h = host(ui, true, slot);
        h->setVisible(slotShown(slot));
        h->insertWidget(0, concentrationWidgets[slot]);
        h->setCurrentIndex(0);
    }
    for (int slot = 0; slot < ChannelSlots; ++slot) {
        dateLastCalibWidgets[slot] = new MeasureWindowDateLastCalib(this, slot);
        host(ui, false, slot)->hide();
    }
    for (int slot = 0; slot < shownSlots(); ++slot) {
        QStackedWidget* h = host(ui, false, slot);
        h->setVisible(slotShown(slot));
        h->insertWidget(0, dateLastCalibWidgets[slot]);
        h->setCurrentIndex(0);
    }
}

// Gives codeText one snapshot of the status words and told flags. Extended words are wider and are
// cut to 16 bits, so a channel status 0x12345 is kept as 0x2345.
void MeasureWindow::takeCopies()
{
    const bool classic = command.registerMap == ClassicMap;
    for (int slot = 0; slot < shownSlots(); ++slot) {
        if (classic) {
            const auto& r = command.classicChannels[slot];
            channelPages[slot] = quint8(r.channelPage & 0xFF);
            channelStatuses[slot] = r.channelStatus;
            sensorStatuses[slot] = r.sensorStatus;
            channelFormats[slot] = r.format;
            sensorTypes[slot] = r.sensorType;
            channelStatusTold[slot] = command.told(r.channelStatus);
            // The classic code names no sensor type.
            sensorCodeTold[slot] = command.told(r.format) && command.told(r.sensorStatus);
        } else {
            const auto& r = command.extendedChannels[slot];
            channelPages[slot] = quint8(r.channelPage & 0xFF);
            channelStatuses[slot] = quint16(r.channelStatus & 0xFFFF);
            sensorStatuses[slot] = r.sensorStatus;
            channelFormats[slot] = r.format;
            sensorTypes[slot] = r.sensorType;
            channelStatusTold[slot] = command.told(r.channelStatus);
            sensorCodeTold[slot] = command.told(r.format) && command.told(r.sensorStatus) &&
                                   command.told(r.sensorType);
        }
    }
    deviceStatusCopy = classic ? command.classicDevice.deviceStatus
                               : quint16(command.extendedDevice.deviceStatus & 0xFFFF);
    deviceStatusTold = classic ? command.told(command.classicDevice.deviceStatus)
                               : command.told(command.extendedDevice.deviceStatus);
}

// Codes are joined with ", " in slot order, device codes last. Channel bits 0–5 give A, bit 6
// gives E and bits 7–9 give W, each followed by 16*slot+bit in two hex digits. For example, slot 2
// with bit 7 set gives "W27".
QString MeasureWindow::codeText() const
{
    QStringList codes;
    const auto hex2 = [](int v) { return QString("%1").arg(v, 2, 16, QLatin1Char('0')).toUpper(); };
    for (int n = 0; n < shownSlots(); ++n) {
        if (!slotShown(n))
            continue;
        // A status word this device has not told is another device's or none: it gives no
        // code, and the list says nothing about it.
        const quint16 status = channelStatusTold[n] ? channelStatuses[n] : 0;
        if (status & 0x03FF) {
            for (int b = 0; b <= 9; ++b) {
                if (!(status & (1u << b)))
                    continue;
                const QString letter = b <= 5 ? tr("A") : b == 6 ? tr("E") : tr("W");
                codes << letter + hex2(16 * n + b);
            }
        }
        // The tail is the slot in hex and the sensor status in four hex digits: slot 1 with status
        // 0xA3 gives "1_ST-00A3". The classic map always uses MI. The extended map uses the prefix
        // of the lowest set type bit among the first five and gives no code when none is set.
        if (sensorCodeTold[n] && (channelFormats[n] & FormatBits::DeviceCalibrates)) {
            const QString tail = QString("%1_ST-%2")
                                     .arg(n, 1, 16)
                                     .toUpper()
                                     .arg(sensorStatuses[n], 4, 16, QLatin1Char('0'))
                                     .toUpper();
            if (command.registerMap == ClassicMap) {
                codes << QStringLiteral("MI") + tail;
            } else {
                static const char* const prefixes[5] = {"MI", "CU", "DY", "BR", "BD"};
                for (int b = 0; b < 5; ++b) {
                    if (sensorTypes[n] & (1u << b)) {
                        codes << QLatin1String(prefixes[b]) + tail;
                        break;
                    }
                }
            }
        }
        // Bits 10–13 are listed only at Industry access, for example "DAC-03" for slot 3 with bit
        // 12 set. They are checked even when bits 0–9 are clear.
        if (accessLevel(command.userName) == AccessLevel::Industry) {
            static const char* const production[4] = {"ADC-", "POT-", "DAC-", "SHOCK-"};
            for (int b = 10; b <= 13; ++b) {
                if (status & (1u << b))
                    codes << QLatin1String(production[b - 10]) + hex2(n);
            }
        }
    }
    // Bit 3 always gives FA3, and bit 4 gives FA4 only in the Fa3Fa4 style. Any other set bit
    // gives WA plus its hex digit, so bit 9 gives "WA9". Style None lists no device codes.
    if (deviceStatusTold && (deviceStatusCopy & 0x03FF)) {
        const StatusCodeStyle style = traitsOf(command.modelCode).statusCodes;
        const bool fa34 = style == StatusCodeStyle::Fa3Fa4;
        if (style != StatusCodeStyle::None) {
            for (int b = 0; b <= 9; ++b) {
                if (!(deviceStatusCopy & (1u << b)))
                    continue;
                if (b == 3 || (b == 4 && fa34))
                    codes << QStringLiteral("FA%1").arg(b);
                else
                    codes << QStringLiteral("WA%1").arg(b, 1, 16).toUpper();
            }
        }
    }
    return codes.join(QStringLiteral(", "));
}

// Works on either device block, since both have the same field names. Firmware 123 shows as "1.23"
// and 105 as "1.05"; hardware 23 shows as "2.3".
template <typename Block> void MeasureWindow::showDeviceFields(Block& d)
{
    // The identification: without the device's own, the fields stay empty.
    ui->lineEditSerialNumber->setText(
        serialName(QStringLiteral("QRT"), command.modelCode, d.serialNumber));
    showTold(ui->lineEditSerialNumber, command.told(d.serialNumber));
    ui->lineEditFirmwareVer->setText(
        QStringLiteral("%1.%2")
            .arg(command.firmwareVersion / 100)
            .arg(command.firmwareVersion % 100, 2, 10, QLatin1Char('0')));
    showTold(ui->lineEditFirmwareVer, command.told(command.firmwareVersion));
    ui->lineEditHardwareVer->setText(
        QStringLiteral("%1.%2").arg(d.hardwareVersion / 10).arg(d.hardwareVersion % 10));
    showTold(ui->lineEditHardwareVer, command.told(d.hardwareVersion));

    // The clock is the PC's, which the program gives the device: known whatever the
    // device told.
    const quint32 ticks = command.deviceTimeNow();
    const QDateTime shown = dateFromTicks(ticks);
    // The block itself gets the PC clock and offset, so a later write of the image carries them.
    // They are marked as set by the program, not told by the device.
    d.deviceClock = ticks;
    d.utcOffset = localUtcOffset(shown.toSecsSinceEpoch());
    command.markSetByProgram(d.deviceClock);
    command.markSetByProgram(d.utcOffset);
    ui->dateTimeEdit->setDateTime(shown);

    ui->dateTimeEditDateProduct->setDateTime(dateFromTicks(d.productionDate));
    showTold(ui->dateTimeEditDateProduct, command.told(d.productionDate));
    showCharge(d.batteryCharge, command.told(d.batteryCharge));
    // The voltage is held in thousandths: 3700 shows as 3.700.
    ui->doubleSpinBoxChargeVolt->setValue(d.batteryVoltage / 1000.0);
    showTold(ui->doubleSpinBoxChargeVolt, command.told(d.batteryVoltage));
    ui->doubleSpinBoxTemp->setValue(double(d.deviceTemperature));
    showTold(ui->doubleSpinBoxTemp, command.told(d.deviceTemperature));
}

void MeasureWindow::showCharge(quint16 charge, bool told)
{
    QProgressBar* bar = ui->progressBarCharge;
    // The window paints a bar's empty part blue: an empty bar without text stands there all
    // blue, as a full battery would. A charge this device has not told shows no colour, no
    // fill and the dash.
    const QString sheet =
        told ? QString() : QStringLiteral("QProgressBar { background-color: transparent; }");
    // The sheet is only reassigned when it changes, so an unchanged refresh does not restyle the
    // bar.
    if (bar->styleSheet() != sheet)
        bar->setStyleSheet(sheet);
    bar->setFormat(told ? QStringLiteral("%p%") : untoldFieldText());
    showTold(bar, told);
    if (told) {
        // A charge the bar's range refuses leaves no earlier value standing.
        bar->reset();
        bar->setValue(charge);
    } else {
        // At its minimum, so that the bar shows its text.
        bar->setValue(bar->minimum());
    }
}

// Visibility is recomputed on every refresh, since slotShown is asked again for each slot.
void MeasureWindow::showParameters()
{
    takeCopies();
    for (int slot = 0; slot < shownSlots(); ++slot) {
        const bool shown = slotShown(slot);
        host(ui, true, slot)->setVisible(shown);
        host(ui, false, slot)->setVisible(shown);
        if (shown) {
            concentrationWidgets[slot]->showParameters(slot);
            dateLastCalibWidgets[slot]->showParameters(slot);
        }
    }
    // Hidden again on each refresh, as in the constructor.
    if (isT2(command.modelCode)) {
        ui->progressBarCharge->hide();
        ui->label->hide();
    }

    // With neither map set, the device fields keep what they showed before.
    if (command.registerMap == ClassicMap)
        showDeviceFields(command.classicDevice);
    else if (command.registerMap == ExtendedMap)
        showDeviceFields(command.extendedDevice);

    const QString codes = codeText();
    ui->plainTextEditStateSystem->setPlainText(codes);

    QString line = tr("t - ") + QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
    if (!codes.isEmpty())
        line += QLatin1Char(' ') + codes;
    // k counts only shown slots, so the first, second and third shown slots get columns 20, 45 and
    // 70 whatever their slot numbers.
    int k = 0;
    for (int slot = 0; slot < shownSlots(); ++slot) {
        if (slotShown(slot))
            concentrationWidgets[slot]->insertLogColumn(line, 20 + 25 * k++);
    }
    line += QStringLiteral("\r\n");
    // Always at the end, wherever the operator left the cursor.
    ui->TextOut->moveCursor(QTextCursor::End);
    ui->TextOut->insertPlainText(line);
    // The view follows the newest line.
    ui->TextOut->verticalScrollBar()->setValue(ui->TextOut->verticalScrollBar()->maximum());
}
