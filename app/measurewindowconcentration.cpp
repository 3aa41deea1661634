#include "measurewindowconcentration.h"

#include "command.h"
#include "fieldguards.h"
#include "optiontables.h"
#include "ui_measurewindowconcentration.h"
#include "ui_measurewindowdatelastcalib.h"

#include <QDateTime>

#include <cmath>

namespace
{

struct ChannelView {
    QString gasFormula;
    quint16 format = 0;
    quint32 channelStatus = 0;
    float measuredValue = 0;
    quint16 displayDivisor = 1;
    quint32 lastCalibrationDate = 0;
    // What of it this device told. The value also needs everything that scales it and
    // the status that says whether the sensor failed.
    bool gasFormulaTold = false;
    bool statusTold = false;
    bool valueTold = false;
    bool lastCalibrationDateTold = false;
};

// The classic value is a raw word scaled by the display divisor.
bool scaleTold(const ClassicChannelRecord& r)
{
    return command.told(r.displayDivisor[0]);
}

bool scaleTold(const ExtendedChannelRecord&)
{
    return true;
}

template <typename Record> ChannelView viewOf(int slot, const Record& r)
{
    ChannelView v;
    v.gasFormula = imageText(r.gasFormula, sizeof r.gasFormula);
    v.format = r.format;
    v.channelStatus = r.channelStatus;
    v.measuredValue = r.measuredValue;
    v.displayDivisor = r.displayDivisor[0];
    v.lastCalibrationDate = r.lastCalibrationDate;
    v.gasFormulaTold = command.told(r.gasFormula);
    v.statusTold = command.told(r.channelStatus);
    v.valueTold = v.statusTold && command.told(r.measuredValue) && command.unitFactorTold(slot) &&
                  scaleTold(r);
    v.lastCalibrationDateTold = command.told(r.lastCalibrationDate);
    return v;
}

bool channelView(int slot, ChannelView& v)
{
    if (slot < 0 || slot >= ChannelSlots)
        return false;
    if (command.registerMap == ClassicMap) {
        v = viewOf(slot, command.classicChannels[slot]);
        return true;
    }
    if (command.registerMap == ExtendedMap) {
        v = viewOf(slot, command.extendedChannels[slot]);
        return true;
    }
    return false;
}

constexpr quint32 SensorFailedBit = 1u << 6;

} // namespace

MeasureWindowConcentration::MeasureWindowConcentration(QWidget* parent, int channel_)
    : QDialog(parent), ui(new Ui::MeasureWindowConcentration), channel(quint16(channel_))
{
    ui->setupUi(this);
    showParameters(channel_);
}

MeasureWindowConcentration::~MeasureWindowConcentration()
{
    delete ui;
}

double MeasureWindowConcentration::displayedValue(float measuredValue, quint16 divisor) const
{
    const double factor = displayFactor;
    if (command.registerMap == ExtendedMap)
        return double(measuredValue) * factor;
    // Classic values are rounded to the displayed decimals (ties to even) first.
    // No 16-bit cut: a high reading must never wrap round to a low one.
    const double d = effectiveDivisor(divisor);
    const double units = std::nearbyint(double(measuredValue) * factor * d);
    return units / d;
}

void MeasureWindowConcentration::showParameters(int slot)
{
    ChannelView v;
    if (!channelView(slot, v))
        return;
    // A status this device has not told greys nothing out.
    ui->doubleSpinBoxChan->setEnabled(!(v.statusTold && (v.channelStatus & SensorFailedBit)));
    channel = quint16(slot);
    displayFactor = command.unitFactor(slot);
    ui->label_Chan->setText(tr("Канал ") + v.gasFormula);
    showTold(ui->label_Chan, v.gasFormulaTold);
    ui->doubleSpinBoxChan->setDecimals(decimalsOf(v.format));
    ui->doubleSpinBoxChan->setSuffix(
        QStringLiteral(" ") + QString::fromLatin1(optionName(unitNames, displayUnitOf(v.format))));
    ui->doubleSpinBoxChan->setValue(displayedValue(v.measuredValue, v.displayDivisor));
    showTold(ui->doubleSpinBoxChan, v.valueTold);
}

void MeasureWindowConcentration::insertLogColumn(QString& line, int position) const
{
    ChannelView v;
    if (!channelView(channel, v))
        return;
    // The column keeps its place; what the device has not told reads as the page shows it.
    const QString name = v.gasFormulaTold ? v.gasFormula : untoldFieldText();
    QString value = untoldFieldText();
    if (v.valueTold)
        value = (v.channelStatus & SensorFailedBit) ? tr("Err") : ui->doubleSpinBoxChan->text();
    placeLogColumn(line, position, name + QStringLiteral(" - ") + value);
}

void MeasureWindowConcentration::placeLogColumn(QString& line, int position, const QString& text)
{
    // Short lines keep the columns aligned; a column never goes inside text already on the
    // line (long code lists would be cut apart), it follows the line's end after one blank.
    if (line.size() < position)
        line = line.leftJustified(position, QLatin1Char(' '));
    else
        line += QLatin1Char(' ');
    line += text;
}

MeasureWindowDateLastCalib::MeasureWindowDateLastCalib(QWidget* parent, int channel_)
    : QDialog(parent), ui(new Ui::MeasureWindowDateLastCalib), channel(quint16(channel_))
{
    ui->setupUi(this);
    showParameters(channel_);
}

MeasureWindowDateLastCalib::~MeasureWindowDateLastCalib()
{
    delete ui;
}

void MeasureWindowDateLastCalib::showParameters(int slot)
{
    channel = quint16(slot);
    ChannelView v;
    if (!channelView(slot, v))
        return;
    ui->label_Chan->setText(tr("Канал ") + v.gasFormula);
    showTold(ui->label_Chan, v.gasFormulaTold);
    ui->dateTimeEditDateLastCalib->setDateTime(dateFromTicks(v.lastCalibrationDate));
    showTold(ui->dateTimeEditDateLastCalib, v.lastCalibrationDateTold);
}
