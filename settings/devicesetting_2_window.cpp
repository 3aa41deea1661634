/*
 * Shows and edits one channel's gas identity and coefficients: formula, formula number, sensor
 * serial, molecular weight or LEL coefficient, limit 4, hysteresis, the calibration and bump
 * intervals, and the displayed and base decimals and units. showParameters sets ranges and
 * decimals before values and applies told state last, all under refreshing, so value slots store
 * nothing. A coefficient edit writes the image and then refreshes the page with coefficientRefresh
 * at 0. That nested refresh refills every other box but leaves the coefficient boxes' visibility,
 * values and told state alone. Text edits and combo activations are user-only signals and store
 * without a refreshing check.
 */
#include "devicesetting_2_window.h"

#include "channelpage.h"
#include "command.h"
#include "embeddedpage.h"
#include "fieldguards.h"
#include "optiontables.h"
#include "rounding.h"
#include "ui_devicesetting_2_window.h"
#include "unitlist.h"

#include <QKeyEvent>

#include <cmath>

namespace
{

// When any of these format bits is set, the LEL coefficient box shows and the molecular weight box
// is hidden.
constexpr quint16 LelKinds = FormatBits::KindModule | FormatBits::KindThermocatalytic;

bool classic()
{
    return command.registerMap == ClassicMap;
}
bool extended()
{
    return command.registerMap == ExtendedMap;
}

} // namespace

DeviceSetting_2_Window::DeviceSetting_2_Window(QWidget* parent, int channel_)
    : QDialog(parent), ui(new Ui::DeviceSetting_2_Window), channel(quint16(channel_))
{
    ui->setupUi(this);
    // The base decimals and base unit combos start hidden, yet are still filled and kept current
    // by every refresh.
    ui->label_34->hide();
    ui->comboBoxDiscreteness_2->hide();
    ui->label_33->hide();
    ui->comboBoxUnitMeas_2->hide();
    setUpChannelGroup(ui->ParamSensgroupBox);
    fillDecimalsCombo(ui->comboBoxDiscreteness);
    fillDecimalsCombo(ui->comboBoxDiscreteness_2);
    PageGuard::install(this);
    showParameters(channel);
}

DeviceSetting_2_Window::~DeviceSetting_2_Window()
{
    delete ui;
}

void DeviceSetting_2_Window::keyPressEvent(QKeyEvent* event)
{
    if (!pageSwallowsKey(event))
        QDialog::keyPressEvent(event);
}

void DeviceSetting_2_Window::fillUnitList(int ch)
{
    firstUnit = quint16(fillChannelUnitCombo(ui->comboBoxUnitMeas, ch));
    firstBaseUnit = quint16(fillChannelBaseUnitCombo(ui->comboBoxUnitMeas_2, ch));
}

void DeviceSetting_2_Window::showParameters(int ch)
{
    if (ch < 0 || ch >= ChannelSlots)
        return;
    // The previous flag is saved and put back rather than cleared, so a refresh run inside another
    // keeps the outer guard on.
    const bool wasRefreshing = refreshing;
    refreshing = true;
    const quint16 format = channelUnitWords(ch).format;
    const double maximum = concentrationMaximumOf(ch);
    if (classic() || extended()) {
        // The classic record keeps the coefficients in hundredths.
        const int coefficientDecimals = classic() ? 2 : 5;
        ui->doubleSpinBoxMolecularWeight->setDecimals(coefficientDecimals);
        ui->doubleSpinBoxLELCoeff->setDecimals(coefficientDecimals);
    }
    const int decimals = decimalsOf(format);
    const QString unitText = QString::fromLatin1(optionName(unitNames, displayUnitOf(format)));

    displayFactor = displayFactorOf(ch);
    fillUnitList(ch);

    // Oxygen here means the kind bits 9-12 equal KindOxygen exactly; the decimals and unit rows
    // are then hidden.
    const bool oxygen = (format & FormatBits::KindBits9to12) == FormatBits::KindOxygen;
    if (coefficientRefresh == 1) {
        // Molecular weight shows when the kind is not LEL and either the PID bit is set or the
        // oxygen bit is clear; each box has its own test, so both may be hidden.
        const bool lel = format & LelKinds;
        const bool weight =
            !lel && ((format & FormatBits::KindPid) || !(format & FormatBits::KindOxygen));
        ui->label_38->setVisible(weight);
        ui->doubleSpinBoxMolecularWeight->setVisible(weight);
        ui->label_39->setVisible(lel);
        ui->doubleSpinBoxLELCoeff->setVisible(lel);
    }
    for (QWidget* w :
         {static_cast<QWidget*>(ui->label_17), static_cast<QWidget*>(ui->comboBoxDiscreteness),
          static_cast<QWidget*>(ui->label_18), static_cast<QWidget*>(ui->comboBoxUnitMeas)})
        w->setVisible(!oxygen);

    if (classic())
        classicScale =
            displayFactor / effectiveDivisor(command.classicChannels[ch].displayDivisor[1]);
    for (QDoubleSpinBox* box : {ui->doubleSpinBoxLim_4, ui->doubleSpinBoxHist_1}) {
        box->setDecimals(decimals);
        // Classic boxes stop where the raw value would no longer fit its register.
        box->setMaximum(classic() ? std::min(maximum, 65535.0 * classicScale) : maximum);
        box->setSuffix(QStringLiteral(" ") + unitText);
    }
    // Decimals of 3 or more select no entry, leaving the combo blank; setCurrentIndex never emits
    // activated, so nothing is stored.
    ui->comboBoxDiscreteness->setCurrentIndex(decimals < 3 ? decimals : -1);
    const int baseDecimals = rawDecimalsOf(format);
    // The base combo follows the raw decimals of the same format word, blank for 3 or more as
    // well.
    ui->comboBoxDiscreteness_2->setCurrentIndex(baseDecimals < 3 ? baseDecimals : -1);

    QString formula;
    // The formula box is written only when showChannelGroup returns true; otherwise it keeps its
    // old text.
    if (showChannelGroup(ui->ParamSensgroupBox, ch, tr("Параметры"), &formula))
        ui->lineEditMolecularForm->setText(formula);
    if (classic() || extended()) {
        // The classic record has no sensor serial, and this page stores no
        // formula number into it: both are shown, not edited, there. Whether they
        // were told before is no part of that rule.
        for (QWidget* w : {static_cast<QWidget*>(ui->lineEditSerialNum),
                           static_cast<QWidget*>(ui->doubleSpinBoxNumFormulaGas)}) {
            // Each box is first shown as told and made editable only under the extended map;
            // showWhatWasTold may blank it again.
            showTold(w, true);
            setFieldEditable(w, extended());
        }
    }
    if (classic()) {
        const auto& r = command.classicChannels[ch];
        // The classic record has no serial, so the box is emptied rather than left with earlier
        // text.
        ui->lineEditSerialNum->clear();
        ui->doubleSpinBoxNumFormulaGas->setValue(r.formulaGasNumber);
        ui->doubleSpinBoxLim_4->setValue(r.limit4 * classicScale);
        ui->doubleSpinBoxHist_1->setValue(r.hysteresis * classicScale);
        ui->spinBoxIntervalCalib->setValue(r.calibrationInterval);
        ui->spinBoxIntervalBump->setValue(command.classicDevice.bumpTestInterval);
        // Only in the outer refresh, so that a nested one started by a coefficient slot does not
        // rewrite the box being typed in.
        if (coefficientRefresh == 1) {
            ui->doubleSpinBoxMolecularWeight->setValue(double(r.molecularWeight));
            ui->doubleSpinBoxLELCoeff->setValue(double(r.lelCoefficient));
        }
    } else if (extended()) {
        const auto& r = command.extendedChannels[ch];
        ui->doubleSpinBoxNumFormulaGas->setValue(r.formulaGasNumber);
        // The serial is read as 14 characters of the image, the width the edit slot stores.
        ui->lineEditSerialNum->setText(imageText(r.sensorSerial, 14));
        ui->doubleSpinBoxLim_4->setValue(double(r.limit4) * displayFactor);
        ui->doubleSpinBoxHist_1->setValue(double(r.hysteresis) * displayFactor);
        ui->spinBoxIntervalCalib->setValue(r.calibrationInterval);
        ui->spinBoxIntervalBump->setValue(command.extendedDevice.bumpTestInterval);
        if (coefficientRefresh == 1) {
            ui->doubleSpinBoxMolecularWeight->setValue(double(r.molecularWeight));
            ui->doubleSpinBoxLELCoeff->setValue(double(r.lelCoefficient));
        }
    }
    if (classic() || extended())
        showWhatWasTold(ch);
    refreshing = wasRefreshing;
}

void DeviceSetting_2_Window::showWhatWasTold(int ch)
{
    const auto word = [ch](quint16 ClassicChannelRecord::*classicField,
                           quint16 ExtendedChannelRecord::*extendedField) {
        return channelWordTold(ch, classicField, extendedField);
    };
    // Under the classic map, the serial box keeps the told look set in showParameters and stays
    // empty.
    if (extended()) {
        // Firmware without the sensor's serial number never tells it: only this box
        // stays blank then.
        const auto& r = command.extendedChannels[ch];
        showTold(ui->lineEditSerialNum, command.told(r.sensorSerial));
        showTold(ui->doubleSpinBoxNumFormulaGas, command.told(r.formulaGasNumber));
    } else {
        showTold(ui->doubleSpinBoxNumFormulaGas,
                 command.told(command.classicChannels[ch].formulaGasNumber));
    }
    showTold(ui->lineEditMolecularForm,
             classic() ? command.told(command.classicChannels[ch].gasFormula)
                       : command.told(command.extendedChannels[ch].gasFormula));
    // The nested refresh of a coefficient edit leaves the coefficient boxes alone.
    if (coefficientRefresh == 1) {
        showTold(ui->doubleSpinBoxMolecularWeight,
                 classic() ? command.told(command.classicChannels[ch].molecularWeight)
                           : command.told(command.extendedChannels[ch].molecularWeight));
        showTold(ui->doubleSpinBoxLELCoeff,
                 classic() ? command.told(command.classicChannels[ch].lelCoefficient)
                           : command.told(command.extendedChannels[ch].lelCoefficient));
    }
    // Concentrations are shown in the channel's units: those must be told too.
    const bool conversion = conversionTold(ch);
    showTold(ui->doubleSpinBoxLim_4,
             conversion && Concentration::inChannel(ch, &ClassicChannelRecord::limit4,
                                                    &ExtendedChannelRecord::limit4)
                               .told());
    showTold(ui->doubleSpinBoxHist_1,
             conversion && Concentration::inChannel(ch, &ClassicChannelRecord::hysteresis,
                                                    &ExtendedChannelRecord::hysteresis)
                               .told());
    showTold(ui->spinBoxIntervalCalib, word(&ClassicChannelRecord::calibrationInterval,
                                            &ExtendedChannelRecord::calibrationInterval));
    showTold(ui->spinBoxIntervalBump, classic()
                                          ? command.told(command.classicDevice.bumpTestInterval)
                                          : command.told(command.extendedDevice.bumpTestInterval));

    // The base decimals and base unit combos depend on the format word alone; only the displayed
    // unit asks channelUnitsTold.
    const bool formatTold = word(&ClassicChannelRecord::format, &ExtendedChannelRecord::format);
    showTold(ui->comboBoxDiscreteness, formatTold);
    showTold(ui->comboBoxDiscreteness_2, formatTold);
    showTold(ui->comboBoxUnitMeas_2, formatTold);
    showTold(ui->comboBoxUnitMeas, channelUnitsTold(ch));
}

void DeviceSetting_2_Window::on_lineEditSerialNum_textEdited(const QString& arg1)
{
    // Only the extended record has a serial. textEdited is emitted for typing, not for setText, so
    // a refresh never reaches this slot.
    if (extended())
        storeImageText(command.extendedChannels[channel].sensorSerial, 14, arg1);
}

void DeviceSetting_2_Window::on_lineEditMolecularForm_textEdited(const QString& arg1)
{
    // The formula is 10 characters wide in both records.
    if (classic())
        storeImageText(command.classicChannels[channel].gasFormula, 10, arg1);
    else if (extended())
        storeImageText(command.extendedChannels[channel].gasFormula, 10, arg1);
}

void DeviceSetting_2_Window::on_comboBoxDiscreteness_activated(int index)
{
    // Field 0 of storeDecimals is the displayed decimals, and the base combo passes 1; a refresh
    // follows only when storeDecimals reports a change.
    if (index >= 0 && index <= 3 && storeDecimals(channel, 0, index))
        showParameters(channel);
}

void DeviceSetting_2_Window::on_comboBoxUnitMeas_activated(int index)
{
    const int unit = index + firstUnit;
    if (index >= 0 && unit <= 3 && storeDisplayedUnit(channel, unit))
        showParameters(channel);
}

void DeviceSetting_2_Window::on_comboBoxDiscreteness_2_activated(int index)
{
    if (index >= 0 && index <= 3 && storeDecimals(channel, 1, index))
        showParameters(channel);
}

void DeviceSetting_2_Window::on_comboBoxUnitMeas_2_activated(int index)
{
    // Offset by firstBaseUnit, as the displayed unit is by firstUnit; a result above 3 is refused.
    const int unit = index + firstBaseUnit;
    if (index >= 0 && unit <= 3 && storeBaseUnit(channel, unit))
        showParameters(channel);
}

void DeviceSetting_2_Window::on_doubleSpinBoxMolecularWeight_valueChanged(double arg1)
{
    if (refreshing)
        return;
    // The classic value goes through classicCoefficient; the extended one is kept as a float.
    if (classic())
        command.classicChannels[channel].molecularWeight = classicCoefficient(arg1);
    else if (extended())
        command.extendedChannels[channel].molecularWeight = float(arg1);
    // With coefficientRefresh at 0, the nested refresh refills the other boxes from the changed
    // image but leaves both coefficient boxes as they are, so the box being typed in is not reset;
    // 1 is put back afterwards.
    coefficientRefresh = 0;
    showParameters(channel);
    coefficientRefresh = 1;
}

void DeviceSetting_2_Window::on_doubleSpinBoxLELCoeff_valueChanged(double arg1)
{
    if (refreshing)
        return;
    if (classic())
        command.classicChannels[channel].lelCoefficient = classicCoefficient(arg1);
    else if (extended())
        command.extendedChannels[channel].lelCoefficient = float(arg1);
    // Same nested refresh as for the molecular weight.
    coefficientRefresh = 0;
    showParameters(channel);
    coefficientRefresh = 1;
}

void DeviceSetting_2_Window::on_doubleSpinBoxLim_4_valueChanged(double arg1)
{
    if (!refreshing)
        Concentration::inChannel(channel, &ClassicChannelRecord::limit4,
                                 &ExtendedChannelRecord::limit4)
            .store(arg1, classicScale, displayFactor);
}

void DeviceSetting_2_Window::on_doubleSpinBoxHist_1_valueChanged(double arg1)
{
    if (!refreshing)
        Concentration::inChannel(channel, &ClassicChannelRecord::hysteresis,
                                 &ExtendedChannelRecord::hysteresis)
            .store(arg1, classicScale, displayFactor);
}

void DeviceSetting_2_Window::on_spinBoxIntervalBump_valueChanged(int arg1)
{
    if (refreshing)
        return;
    // The bump test interval is device-wide: an edit on any channel's page writes the one device
    // field.
    if (classic())
        command.classicDevice.bumpTestInterval = quint16(arg1);
    else if (extended())
        command.extendedDevice.bumpTestInterval = quint16(arg1);
}

void DeviceSetting_2_Window::on_spinBoxIntervalCalib_valueChanged(int arg1)
{
    if (refreshing)
        return;
    if (classic())
        command.classicChannels[channel].calibrationInterval = quint16(arg1);
    else if (extended())
        command.extendedChannels[channel].calibrationInterval = quint16(arg1);
}

void DeviceSetting_2_Window::on_ParamSensgroupBox_clicked(bool checked)
{
    storeChannelOn(channel, checked);
}

void DeviceSetting_2_Window::on_doubleSpinBoxNumFormulaGas_valueChanged(double arg1)
{
    // Only the extended map stores the formula number; under the classic map the box is read-only.
    // The value is rounded into a 16-bit word.
    if (refreshing || !extended())
        return;
    command.extendedChannels[channel].formulaGasNumber = roundedInto<quint16>(arg1);
}
