#include "devicesetting_3_window.h"

#include "command.h"
#include "dialogs.h"
#include "embeddedpage.h"
#include "fieldguards.h"
#include "rounding.h"
#include "statusline.h"
#include "ui_devicesetting_3_window.h"

#include <QDateTime>
#include <QKeyEvent>

#include <cmath>

namespace
{

// The fields of the device block this page edits, in the layout in use.
struct DeviceFields {
    quint32* serialNumber;
    quint16* archiveEnabled;
    quint8* archiveIntervals;
    quint32* archiveStartAddress;
    quint32* archiveCurrentAddress;
    quint16* hardwareVersion;
    quint32* deviceClock;
    quint32* productionDate;
};

template <typename Block> DeviceFields fieldsOf(Block& b)
{
    return {&b.serialNumber,        &b.archiveEnabled,        b.archiveIntervals,
            &b.archiveStartAddress, &b.archiveCurrentAddress, &b.hardwareVersion,
            &b.deviceClock,         &b.productionDate};
}

bool deviceFields(DeviceFields* out)
{
    if (command.registerMap == ClassicMap)
        *out = fieldsOf(command.classicDevice);
    else if (command.registerMap == ExtendedMap)
        *out = fieldsOf(command.extendedDevice);
    else
        return false;
    return true;
}

double tickLength()
{
    return command.secondsPerTick > 0 && std::isfinite(command.secondsPerTick)
               ? command.secondsPerTick
               : 1.0;
}

QDateTime ticksToDateTime(quint32 ticks)
{
    return QDateTime::fromSecsSinceEpoch(qint64(std::floor(double(ticks) * tickLength())));
}

QString hexBytes(const quint8* bytes, int count)
{
    QStringList parts;
    for (int i = 0; i < count; ++i)
        parts << QStringLiteral("%1").arg(bytes[i], 2, 16, QLatin1Char('0')).toUpper();
    return parts.join(QLatin1Char(':'));
}

// The pointer boxes span +-2e9; a pointer beyond that shows the nearest bound.
int pointerShown(quint32 value)
{
    return int(qMin<quint32>(value, 2000000000u));
}

} // namespace

DeviceSetting_3_Window::DeviceSetting_3_Window(QWidget* parent)
    : QDialog(parent), ui(new Ui::DeviceSetting_3_Window)
{
    ui->setupUi(this);
    ui->tabWidget->setCurrentIndex(0);
    ui->spinBoxSerialNumber->setMaximum(99999999);
    // Every save and every full write sets the device clock to the PC's time
    // first: a time typed here would never reach the device.
    setFieldEditable(ui->dateTimeEditDate, false);
    PageGuard::install(this);
}

DeviceSetting_3_Window::~DeviceSetting_3_Window()
{
    delete ui;
}

void DeviceSetting_3_Window::keyPressEvent(QKeyEvent* event)
{
    if (!pageSwallowsKey(event))
        QDialog::keyPressEvent(event);
}

void DeviceSetting_3_Window::showParameters()
{
    DeviceFields f;
    if (!deviceFields(&f))
        return;
    const bool wasRefreshing = refreshing;
    refreshing = true;
    // Each field shows the image's value only when this device told it; the blanking of
    // the others runs their slots, which store nothing while the page refreshes.
    ui->spinBoxSerialNumber->setValue(int(qMin<quint32>(*f.serialNumber, 99999999u)));
    showTold(ui->spinBoxSerialNumber, command.told(*f.serialNumber));
    ui->checkBoxArchive->setChecked(*f.archiveEnabled != 0);
    ui->checkBoxArchive->setText(*f.archiveEnabled != 0 ? tr("Вкл.") : tr("Выкл."));
    showTold(ui->checkBoxArchive, command.told(*f.archiveEnabled));
    const bool pointersTold =
        command.told(*f.archiveStartAddress) && command.told(*f.archiveCurrentAddress);
    ui->spinBoxBegginAddr->setValue(pointerShown(*f.archiveStartAddress));
    showTold(ui->spinBoxBegginAddr, command.told(*f.archiveStartAddress));
    ui->spinBoxCurrentAddr->setValue(pointerShown(*f.archiveCurrentAddress));
    showTold(ui->spinBoxCurrentAddr, command.told(*f.archiveCurrentAddress));
    // Pointers this device has not told are not cleared: their boxes could not show the
    // zeros, and no save sends an untold block.
    ui->pushButton_ClearArchiv->setEnabled(pointersTold);
    ui->spinBoxIntervalArchiv->setValue(f.archiveIntervals[0]);
    showTold(ui->spinBoxIntervalArchiv, command.told(f.archiveIntervals[0]));
    ui->spinBoxIntervalArchiv_2->setValue(f.archiveIntervals[1]);
    showTold(ui->spinBoxIntervalArchiv_2, command.told(f.archiveIntervals[1]));
    ui->doubleSpinBoxFirmwareVer->setValue(command.firmwareVersion / 100.0);
    showTold(ui->doubleSpinBoxFirmwareVer, command.told(command.firmwareVersion));
    ui->doubleSpinBoxHardwareVer->setValue(*f.hardwareVersion / 10.0);
    showTold(ui->doubleSpinBoxHardwareVer, command.told(*f.hardwareVersion));
    ui->dateTimeEditDate_2->setDateTime(ticksToDateTime(*f.productionDate));
    showTold(ui->dateTimeEditDate_2, command.told(*f.productionDate));
    ui->dateTimeEditDate->setDateTime(ticksToDateTime(*f.deviceClock));
    showTold(ui->dateTimeEditDate, command.told(*f.deviceClock));
    if (command.registerMap == ExtendedMap) {
        // Whether the modules are on is the flag word's to say: without it neither field
        // shows anything, not even that the module is off.
        const quint32& flags = command.extendedDevice.deviceFlags;
        const bool flagsTold = command.told(flags);
        if (flags & DeviceFlagBits::BleOn)
            ui->lineEditMACBle->setText(hexBytes(command.bleMac, 6));
        else
            ui->lineEditMACBle->clear();
        showTold(ui->lineEditMACBle,
                 flagsTold && (!(flags & DeviceFlagBits::BleOn) || command.told(command.bleMac)));
        if (flags & DeviceFlagBits::LoraOn)
            ui->lineEditEuiLora->setText(hexBytes(command.loraId, 8));
        else
            ui->lineEditEuiLora->clear();
        showTold(ui->lineEditEuiLora,
                 flagsTold && (!(flags & DeviceFlagBits::LoraOn) || command.told(command.loraId)));
    }
    refreshing = wasRefreshing;
}

void DeviceSetting_3_Window::on_checkBoxArchive_stateChanged(int arg1)
{
    // Partly checked only while the device has not told the switch: nothing to store.
    if (arg1 == Qt::PartiallyChecked) {
        ui->checkBoxArchive->setText(untoldFieldText());
        return;
    }
    ui->checkBoxArchive->setText(arg1 ? tr("Вкл.") : tr("Выкл."));
    DeviceFields f;
    if (refreshing || !deviceFields(&f))
        return;
    // The device takes any non-zero value as on; the check state (2) is what goes out.
    *f.archiveEnabled = quint16(arg1);
}

void DeviceSetting_3_Window::on_doubleSpinBoxHardwareVer_valueChanged(double arg1)
{
    DeviceFields f;
    if (refreshing || !deviceFields(&f))
        return;
    *f.hardwareVersion = roundedInto<quint16>(arg1 * 10.0);
}

void DeviceSetting_3_Window::on_dateTimeEditDate_dateTimeChanged(const QDateTime& dateTime)
{
    DeviceFields f;
    if (refreshing || !deviceFields(&f))
        return;
    *f.deviceClock = ticksFromSeconds(dateTime.toSecsSinceEpoch(), command.secondsPerTick,
                                      TickRounding::Nearest);
}

void DeviceSetting_3_Window::on_dateTimeEditDate_2_dateTimeChanged(const QDateTime& dateTime)
{
    DeviceFields f;
    if (refreshing || !deviceFields(&f))
        return;
    *f.productionDate = ticksFromSeconds(dateTime.toSecsSinceEpoch(), command.secondsPerTick,
                                         TickRounding::Nearest);
}

void DeviceSetting_3_Window::on_pushButton_ClearArchiv_clicked()
{
    statusline::Outcome outcome;
    if (command.registerMap != ClassicMap && command.registerMap != ExtendedMap) {
        outcome.refuse(dialogs::unknownLayoutText());
        return;
    }
    // The next save sends these zeros instead of re-reading the device's pointers.
    command.clearArchivePointers();
    const bool wasRefreshing = refreshing;
    refreshing = true;
    ui->spinBoxBegginAddr->setValue(0);
    ui->spinBoxCurrentAddr->setValue(0);
    refreshing = wasRefreshing;
    // Nothing went to the device yet: the operator must know that the save does it.
    outcome.succeed(tr("Архив будет очищен при сохранении параметров"));
}

// Each interval box stores its own byte: the other one stays as the image has it,
// even where its box could not show it.
void DeviceSetting_3_Window::on_spinBoxIntervalArchiv_valueChanged(int arg1)
{
    DeviceFields f;
    if (refreshing || !deviceFields(&f))
        return;
    f.archiveIntervals[0] = quint8(arg1);
}

void DeviceSetting_3_Window::on_spinBoxIntervalArchiv_2_valueChanged(int arg1)
{
    DeviceFields f;
    if (refreshing || !deviceFields(&f))
        return;
    f.archiveIntervals[1] = quint8(arg1);
}

void DeviceSetting_3_Window::on_spinBoxSerialNumber_valueChanged(const QString& arg1)
{
    DeviceFields f;
    if (refreshing || !deviceFields(&f))
        return;
    bool ok = false;
    const qulonglong value = arg1.toULongLong(&ok);
    *f.serialNumber = ok ? quint32(value) : 0;
}
