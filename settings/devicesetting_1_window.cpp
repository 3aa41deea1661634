/*
 * Shows and edits one channel's limits and their directions, TWA, STEL, the STEL interval, the
 * calibration and bump intervals and auto-zero, in the record of whichever register map
 * command.registerMap names. showParameters first sets each box's decimals, range and unit suffix,
 * then its value, then blanks what the device has not told. It does all of this with refreshing
 * set, so the value slots it triggers store nothing. After that, each edit slot writes straight
 * into the image, while the decimals and unit combos store a format change and refresh the page.
 * Under a map that is neither classic nor extended, no values are filled and no told state is
 * applied.
 */
#include "devicesetting_1_window.h"

#include "channelpage.h"
#include "command.h"
#include "embeddedpage.h"
#include "fieldguards.h"
#include "optiontables.h"
#include "rounding.h"
#include "ui_devicesetting_1_window.h"
#include "unitlist.h"

#include <QKeyEvent>

#include <cmath>

namespace
{

// Largest raw classic word; multiplied by classicScale it caps every box whose word carries no
// direction bit.
constexpr quint16 ClassicRawMax = 0xFFFF;

bool classic()
{
    return command.registerMap == ClassicMap;
}
bool extended()
{
    return command.registerMap == ExtendedMap;
}

// Limit `which` (0-2) of a channel, in the record of the layout in use.
Concentration limitOf(int ch, int which)
{
    // `which` indexes a three-entry array and must be 0-2; under neither map a default-constructed
    // Concentration comes back.
    if (classic()) {
        auto& r = command.classicChannels[ch];
        quint16* limits[3] = {&r.limit1, &r.limit2, &r.limit3};
        return Concentration::limit(*limits[which]);
    }
    if (extended()) {
        auto& r = command.extendedChannels[ch];
        float* limits[3] = {&r.limit1, &r.limit2, &r.limit3};
        return Concentration::limit(*limits[which]);
    }
    return {};
}

} // namespace

int stelMinutesFromTicks(quint16 ticks, double secondsPerTick)
{
    // Multiplies and rounds to nearest, halves away from zero: 7 ticks at 2.5 gives 17.5, shown as
    // 18.
    return int(std::lround(double(ticks) * secondsPerTick));
}

quint16 stelTicksFromMinutes(int minutes, double secondsPerTick)
{
    // A zero or negative secondsPerTick becomes 1, so the division neither divides by zero nor
    // flips the sign; 18 at 2.5 gives 7.2, which comes back as the 7 ticks read.
    const double tick = secondsPerTick > 0 ? secondsPerTick : 1.0;
    return roundedInto<quint16>(double(minutes) / tick);
}

DeviceSetting_1_Window::DeviceSetting_1_Window(QWidget* parent, int channel_)
    : QDialog(parent), ui(new Ui::DeviceSetting_1_Window), channel(quint16(channel_))
{
    ui->setupUi(this);
    // The calibration gas box is hidden, yet showParameters still sets its range, value and told
    // state.
    ui->label_4->hide();
    ui->doubleSpinBoxConcCalibGas->hide();
    setUpChannelGroup(ui->ParamSensgroupBox);
    fillDecimalsCombo(ui->comboBoxDiscreteness);
    PageGuard::install(this);
    // The first refresh comes last because it writes into the channel group and the decimals combo
    // set up above.
    showParameters(channel);
}

DeviceSetting_1_Window::~DeviceSetting_1_Window()
{
    delete ui;
}

void DeviceSetting_1_Window::keyPressEvent(QKeyEvent* event)
{
    if (!pageSwallowsKey(event))
        QDialog::keyPressEvent(event);
}

void DeviceSetting_1_Window::fillUnitList(int ch)
{
    // Keeps the unit that the combo's first entry stands for, so that an activated index maps back
    // to a unit number by adding it.
    firstUnit = quint16(fillChannelUnitCombo(ui->comboBoxUnitMeas, ch));
}

void DeviceSetting_1_Window::showParameters(int ch)
{
    // A channel outside the slot range returns before anything is touched.
    if (ch < 0 || ch >= ChannelSlots)
        return;
    // Every setValue below emits valueChanged; with refreshing set, the slots store nothing, so a
    // box that clamps or rounds the device's value does not write it back.
    refreshing = true;
    const quint16 format = channelUnitWords(ch).format;
    const double maximum = concentrationMaximumOf(ch);
    const int decimals = decimalsOf(format);
    const QString unitText = QString::fromLatin1(optionName(unitNames, displayUnitOf(format)));

    displayFactor = displayFactorOf(ch);
    fillUnitList(ch);

    // TWA, STEL and the STEL interval show only when no bit of KindBits9to12 is set in the format
    // word.
    const bool stelRows = !(format & FormatBits::KindBits9to12);
    // The decimals and unit rows are hidden only when the oxygen bit is set and no other bit of
    // KindBits9to12 is.
    const bool unitRows = (format & (FormatBits::KindBits9to12 & ~FormatBits::KindOxygen)) ||
                          !(format & FormatBits::KindOxygen);
    for (QWidget* w :
         {static_cast<QWidget*>(ui->label_28), static_cast<QWidget*>(ui->doubleSpinBoxLimitTWA),
          static_cast<QWidget*>(ui->label_29), static_cast<QWidget*>(ui->doubleSpinBoxLimitSTEL),
          static_cast<QWidget*>(ui->label_30), static_cast<QWidget*>(ui->spinBoxIntervalStel)})
        w->setVisible(stelRows);
    for (QWidget* w :
         {static_cast<QWidget*>(ui->label_17), static_cast<QWidget*>(ui->comboBoxDiscreteness),
          static_cast<QWidget*>(ui->label_22), static_cast<QWidget*>(ui->comboBoxUnitMeas)})
        w->setVisible(unitRows);

    // Recomputed only under the classic map; otherwise classicScale keeps its last value, which is
    // 1.0 at first.
    if (classic()) {
        classicScale =
            displayFactor / effectiveDivisor(command.classicChannels[ch].displayDivisor[1]);
    }
    // Classic boxes stop where the raw value would no longer fit its register
    // (bits 0-14 for limits 1-3, whose bit 15 is the direction).
    const double classicLimitMax = ClassicLimitValueMask * classicScale;
    // For example, a classicScale of 0.01 lets such a box reach 655.35.
    const double classicMax = ClassicRawMax * classicScale;
    struct Box {
        QDoubleSpinBox* box;
        bool limit;
    };
    const Box boxes[] = {
        {ui->doubleSpinBoxConcCalibGas, false}, {ui->doubleSpinBoxLim_1, true},
        {ui->doubleSpinBoxLim_2, true},         {ui->doubleSpinBoxLim_3, true},
        {ui->doubleSpinBoxLim_4, false},        {ui->doubleSpinBoxLimitSTEL, false},
        {ui->doubleSpinBoxLimitTWA, false}};
    // Decimals and maximum are set before any value, so the values below are neither rounded to
    // the old decimals nor cut at the old maximum; extended boxes are bounded only by the
    // concentration maximum.
    for (const Box& b : boxes) {
        b.box->setDecimals(decimals);
        double boxMax = maximum;
        if (classic())
            boxMax = std::min(maximum, b.limit ? classicLimitMax : classicMax);
        b.box->setMaximum(boxMax);
        b.box->setSuffix(QStringLiteral(" ") + unitText);
    }
    // setCurrentIndex does not emit activated, so this selection stores nothing.
    ui->comboBoxDiscreteness->setCurrentIndex(decimals);

    showChannelGroup(ui->ParamSensgroupBox, ch, tr("Параметры"));
    if (classic()) {
        const auto& r = command.classicChannels[ch];
        // Checked means rising, that is, ClassicLimitFalling is clear; limits 1-3 are then masked
        // so the direction bit stays out of the shown value.
        ui->checkBoxLim1IncDec->setChecked(!(r.limit1 & ClassicLimitFalling));
        ui->checkBoxLim2IncDec->setChecked(!(r.limit2 & ClassicLimitFalling));
        ui->checkBoxLim3IncDec->setChecked(!(r.limit3 & ClassicLimitFalling));
        ui->checkBoxAutoCalibZero->setChecked(r.channelFlags & ChannelFlagBits::AutoZero);
        ui->doubleSpinBoxConcCalibGas->setValue(r.calibrationGas * classicScale);
        ui->doubleSpinBoxLim_1->setValue((r.limit1 & ClassicLimitValueMask) * classicScale);
        ui->doubleSpinBoxLim_2->setValue((r.limit2 & ClassicLimitValueMask) * classicScale);
        ui->doubleSpinBoxLim_3->setValue((r.limit3 & ClassicLimitValueMask) * classicScale);
        ui->doubleSpinBoxLim_4->setValue(r.limit4 * classicScale);
        ui->doubleSpinBoxLimitSTEL->setValue(r.stel * classicScale);
        ui->doubleSpinBoxLimitTWA->setValue(r.twa * classicScale);
        ui->spinBoxIntervalStel->setValue(
            stelMinutesFromTicks(r.stelInterval, command.secondsPerTick));
        ui->spinBoxIntervalCalib->setValue(r.calibrationInterval);
        ui->spinBoxIntervalBump->setValue(command.classicDevice.bumpTestInterval);
    } else if (extended()) {
        const auto& r = command.extendedChannels[ch];
        // The extended record keeps the directions as falling flags in channelFlags, and the
        // concentrations as floats scaled by displayFactor alone.
        ui->checkBoxLim1IncDec->setChecked(!(r.channelFlags & ChannelFlagBits::Limit1Falling));
        ui->checkBoxLim2IncDec->setChecked(!(r.channelFlags & ChannelFlagBits::Limit2Falling));
        ui->checkBoxLim3IncDec->setChecked(!(r.channelFlags & ChannelFlagBits::Limit3Falling));
        ui->checkBoxAutoCalibZero->setChecked(r.channelFlags & ChannelFlagBits::AutoZero);
        ui->doubleSpinBoxConcCalibGas->setValue(double(r.calibrationGas) * displayFactor);
        ui->doubleSpinBoxLim_1->setValue(double(r.limit1) * displayFactor);
        ui->doubleSpinBoxLim_2->setValue(double(r.limit2) * displayFactor);
        ui->doubleSpinBoxLim_3->setValue(double(r.limit3) * displayFactor);
        ui->doubleSpinBoxLim_4->setValue(double(r.limit4) * displayFactor);
        ui->doubleSpinBoxLimitSTEL->setValue(double(r.stel) * displayFactor);
        ui->doubleSpinBoxLimitTWA->setValue(double(r.twa) * displayFactor);
        ui->spinBoxIntervalStel->setValue(
            stelMinutesFromTicks(r.stelInterval, command.secondsPerTick));
        ui->spinBoxIntervalCalib->setValue(r.calibrationInterval);
        ui->spinBoxIntervalBump->setValue(command.extendedDevice.bumpTestInterval);
    }
    // Blanking comes after the values so that it overrides them.
    if (classic() || extended())
        showWhatWasTold(ch);
    refreshing = false;
}

void DeviceSetting_1_Window::showWhatWasTold(int ch)
{
    // A concentration is shown in the channel's units: those must be told too.
    const bool conversion = conversionTold(ch);
    // A concentration box counts as told only if its field and the channel's conversion both are.
    const auto told = [conversion](const Concentration& c) { return conversion && c.told(); };
    showTold(ui->doubleSpinBoxConcCalibGas,
             told(Concentration::inChannel(ch, &ClassicChannelRecord::calibrationGas,
                                           &ExtendedChannelRecord::calibrationGas)));
    showTold(ui->doubleSpinBoxLim_1, told(limitOf(ch, 0)));
    showTold(ui->doubleSpinBoxLim_2, told(limitOf(ch, 1)));
    showTold(ui->doubleSpinBoxLim_3, told(limitOf(ch, 2)));
    showTold(ui->doubleSpinBoxLim_4,
             told(Concentration::inChannel(ch, &ClassicChannelRecord::limit4,
                                           &ExtendedChannelRecord::limit4)));
    showTold(ui->doubleSpinBoxLimitSTEL,
             told(Concentration::inChannel(ch, &ClassicChannelRecord::stel,
                                           &ExtendedChannelRecord::stel)));
    showTold(ui->doubleSpinBoxLimitTWA,
             told(Concentration::inChannel(ch, &ClassicChannelRecord::twa,
                                           &ExtendedChannelRecord::twa)));
    showTold(ui->spinBoxIntervalStel, channelWordTold(ch, &ClassicChannelRecord::stelInterval,
                                                      &ExtendedChannelRecord::stelInterval));
    showTold(ui->spinBoxIntervalCalib,
             channelWordTold(ch, &ClassicChannelRecord::calibrationInterval,
                             &ExtendedChannelRecord::calibrationInterval));
    // The bump test interval is a device-wide word; the else arm is the extended map, the only
    // other map under which this runs.
    showTold(ui->spinBoxIntervalBump, classic()
                                          ? command.told(command.classicDevice.bumpTestInterval)
                                          : command.told(command.extendedDevice.bumpTestInterval));

    // The classic limit word carries its direction in bit 15, the extended record
    // in the channel flags.
    const bool flagsTold = classic() ? command.told(command.classicChannels[ch].channelFlags)
                                     : command.told(command.extendedChannels[ch].channelFlags);
    QCheckBox* directions[3] = {ui->checkBoxLim1IncDec, ui->checkBoxLim2IncDec,
                                ui->checkBoxLim3IncDec};
    // Under the classic map, each direction is told with its own limit word; under the extended
    // map, all three go with channelFlags.
    for (int which = 0; which < 3; ++which)
        showTold(directions[which], classic() ? limitOf(ch, which).told() : flagsTold);
    showTold(ui->checkBoxAutoCalibZero, flagsTold);

    const bool formatTold =
        channelWordTold(ch, &ClassicChannelRecord::format, &ExtendedChannelRecord::format);
    showTold(ui->comboBoxDiscreteness, formatTold);
    showTold(ui->comboBoxUnitMeas, channelUnitsTold(ch));
}

void DeviceSetting_1_Window::on_comboBoxDiscreteness_activated(int index)
{
    // activated fires only on a user's choice, so no refreshing check is needed; the page is
    // refreshed only when storeDecimals reports a change, so boxes take the new decimals, ranges
    // and values.
    if (index >= 0 && index <= 3 && storeDecimals(channel, 0, index))
        showParameters(channel);
}

void DeviceSetting_1_Window::on_comboBoxUnitMeas_activated(int index)
{
    // With firstUnit 1, index 2 stores unit 3, while index 3 gives 4 and is refused.
    const int unit = index + firstUnit;
    if (index >= 0 && unit <= 3 && storeDisplayedUnit(channel, unit))
        showParameters(channel);
}

void DeviceSetting_1_Window::storeLimit(int which, double value)
{
    // Both classicScale and displayFactor go to store along with the limit of the map in use.
    if (!refreshing)
        limitOf(channel, which).store(value, classicScale, displayFactor);
}

void DeviceSetting_1_Window::setDirection(int which, int state)
{
    QCheckBox* boxes[3] = {ui->checkBoxLim1IncDec, ui->checkBoxLim2IncDec, ui->checkBoxLim3IncDec};
    // Partly checked: the device has not told the direction, and none is named.
    if (state == Qt::PartiallyChecked) {
        boxes[which]->setText(untoldFieldText());
        return;
    }
    const bool rising = state != Qt::Unchecked;
    // The text follows the state even during a refresh, so the label matches what showParameters
    // set; only the store below is skipped. Limit1Falling << which reaches limit which+1's flag,
    // because the three flags lie in consecutive bits, and a cleared box sets the falling bit.
    boxes[which]->setText(rising ? tr("Возр.") : tr("Убыв."));
    if (refreshing)
        return;
    // The classic limit word keeps the direction in bit 15, the extended record
    // in channel flag bits 10-12.
    if (classic())
        putFlag(*limitOf(channel, which).raw, ClassicLimitFalling, !rising);
    else if (extended())
        putFlag(command.extendedChannels[channel].channelFlags,
                ChannelFlagBits::Limit1Falling << which, !rising);
}

void DeviceSetting_1_Window::on_doubleSpinBoxConcCalibGas_valueChanged(double arg1)
{
    if (!refreshing)
        Concentration::inChannel(channel, &ClassicChannelRecord::calibrationGas,
                                 &ExtendedChannelRecord::calibrationGas)
            .store(arg1, classicScale, displayFactor);
}

void DeviceSetting_1_Window::on_doubleSpinBoxLim_1_valueChanged(double arg1)
{
    storeLimit(0, arg1);
}
void DeviceSetting_1_Window::on_doubleSpinBoxLim_2_valueChanged(double arg1)
{
    storeLimit(1, arg1);
}
void DeviceSetting_1_Window::on_doubleSpinBoxLim_3_valueChanged(double arg1)
{
    storeLimit(2, arg1);
}
void DeviceSetting_1_Window::on_checkBoxLim1IncDec_stateChanged(int arg1)
{
    setDirection(0, arg1);
}
void DeviceSetting_1_Window::on_checkBoxLim2IncDec_stateChanged(int arg1)
{
    setDirection(1, arg1);
}
void DeviceSetting_1_Window::on_checkBoxLim3IncDec_stateChanged(int arg1)
{
    setDirection(2, arg1);
}

void DeviceSetting_1_Window::on_doubleSpinBoxLimitTWA_valueChanged(double arg1)
{
    if (!refreshing)
        Concentration::inChannel(channel, &ClassicChannelRecord::twa, &ExtendedChannelRecord::twa)
            .store(arg1, classicScale, displayFactor);
}

void DeviceSetting_1_Window::on_doubleSpinBoxLimitSTEL_valueChanged(double arg1)
{
    if (!refreshing)
        Concentration::inChannel(channel, &ClassicChannelRecord::stel, &ExtendedChannelRecord::stel)
            .store(arg1, classicScale, displayFactor);
}

void DeviceSetting_1_Window::on_spinBoxIntervalStel_valueChanged(int arg1)
{
    if (refreshing)
        return;
    // The shown minutes go back to ticks through the device's secondsPerTick.
    if (classic())
        command.classicChannels[channel].stelInterval =
            stelTicksFromMinutes(arg1, command.secondsPerTick);
    else if (extended())
        command.extendedChannels[channel].stelInterval =
            stelTicksFromMinutes(arg1, command.secondsPerTick);
}

void DeviceSetting_1_Window::on_checkBoxAutoCalibZero_stateChanged(int arg1)
{
    // A partly checked box changes only its text, even outside a refresh.
    if (arg1 == Qt::PartiallyChecked) {
        ui->checkBoxAutoCalibZero->setText(untoldFieldText()); // not told: no state named
        return;
    }
    ui->checkBoxAutoCalibZero->setText(arg1 ? tr("Вкл.") : tr("Выкл."));
    if (refreshing)
        return;
    // A generic lambda applies one set of steps to either record's flags word; decltype(flags + 0)
    // is that word's promoted type, so each mask is built at that width before the compound
    // assignment narrows it back. SetupChanged is cleared on every store.
    const auto apply = [&](auto& flags) {
        flags &= ~decltype(flags + 0)(ChannelFlagBits::SetupChanged);
        if (arg1)
            flags |= decltype(flags + 0)(ChannelFlagBits::AutoZero);
        else
            flags &= ~decltype(flags + 0)(ChannelFlagBits::AutoZero);
    };
    if (classic())
        apply(command.classicChannels[channel].channelFlags);
    else if (extended())
        apply(command.extendedChannels[channel].channelFlags);
}

void DeviceSetting_1_Window::on_ParamSensgroupBox_clicked(bool checked)
{
    // No refreshing check is needed here: QGroupBox emits clicked only for a user's click, never
    // for setChecked.
    storeChannelOn(channel, checked);
}
