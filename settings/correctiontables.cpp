/*
 * Presents a channel's temperature, span and zero correction tables as grids of spin boxes and
 * moves values between them and the global command image. fill loads one channel's rows from the
 * active layout's record, scaling concentrations and offsets by the channel's second display
 * divisor, and snapshots each filled table together with its channel. collect then writes back
 * only cells that differ from that snapshot and are not shown as untold, through storeCell and its
 * per-table helpers, which undo the same scaling. A table whose snapshot belongs to another
 * channel is skipped, so fill must run for a channel before collect can store to it.
 */
#include "correctiontables.h"

#include "command.h"
#include "fieldguards.h"
#include "modeltraits.h"
#include "optiontables.h"
#include "rounding.h"

#include <QDoubleSpinBox>
#include <QTableWidget>

// Temperature columns take two decimals because the records keep hundredths; the span
// coefficient's 0 to 65.535 with three decimals is the range of a u16 of thousandths.
CorrectionTables::CorrectionTables(const Setup& setup)
    : tables{setup.tempTable, setup.spanTable, setup.zeroTable}, layouts(setup.layouts)
{
    // (minimum, maximum, decimals) of each table's two columns; the span
    // concentrations and the zero offsets take the channel's scale on every fill.
    struct Range {
        double min, max;
        int decimals;
    };
    const Range ranges[TableCount][ColumnCount] = {
        {{TemperatureMinimum, TemperatureMaximum, 2}, {0, 65.535, 3}},
        {{0, 655.35, 2}, {0, 65.535, 3}},
        {{TemperatureMinimum, TemperatureMaximum, 2}, {-320, 320, 2}},
    };
    for (int table = 0; table < TableCount; ++table) {
        QTableWidget* widget = tables[table];
        widget->setRowCount(RowCount);
        widget->setColumnCount(ColumnCount);
        for (int row = 0; row < RowCount; ++row)
            for (int column = 0; column < ColumnCount; ++column) {
                auto* box = new QDoubleSpinBox(setup.page);
                QFont font = box->font();
                font.setPointSize(10);
                box->setFont(font);
                box->setButtonSymbols(QAbstractSpinBox::NoButtons);
                box->setAlignment(Qt::AlignCenter);
                box->setRange(ranges[table][column].min, ranges[table][column].max);
                box->setDecimals(ranges[table][column].decimals);
                widget->setCellWidget(row, column, box);
            }
    }
}

// Null if the cell holds no QDoubleSpinBox; the constructor put one in every cell.
QDoubleSpinBox* CorrectionTables::cell(int table, int row, int column) const
{
    return qobject_cast<QDoubleSpinBox*>(tables[table]->cellWidget(row, column));
}

// Tables set up for Layouts::ExtendedOnly serve only the extended layout; others serve both
// layouts with channel records.
bool CorrectionTables::servesMap() const
{
    if (layouts == Layouts::ExtendedOnly)
        return command.registerMap == ExtendedMap;
    return command.registerMap == ClassicMap || command.registerMap == ExtendedMap;
}

// The snapshot takes the boxes' own values after setValue, already rounded to their decimals and
// clamped to their range, so collect sees a change only when a cell is edited, not when the record
// held more precision than the box shows.
void CorrectionTables::rememberFilled(int table, int channel)
{
    filledChannel[table] = channel;
    for (int row = 0; row < RowCount; ++row)
        for (int column = 0; column < ColumnCount; ++column)
            filledValues[table][row][column] = cell(table, row, column)->value();
}

// s and d come from the second display divisor and raw decimals: with s at 100, a raw span
// concentration of 5000 shows as 50.00 and the box's maximum becomes 655.35.
bool CorrectionTables::fill(int ch)
{
    if (ch < 0 || ch >= ChannelSlots || !servesMap())
        return false;
    const bool classic = command.registerMap == ClassicMap;
    const quint16 format =
        classic ? command.classicChannels[ch].format : command.extendedChannels[ch].format;
    const quint16 divisor = classic ? command.classicChannels[ch].displayDivisor[1]
                                    : command.extendedChannels[ch].displayDivisor[1];
    const double s = effectiveDivisor(divisor);
    const int d = rawDecimalsOf(format);
    const QString u =
        QStringLiteral(" ") + QString::fromUtf8(optionName(unitNames, baseUnitOf(format)));
    // The concentrations and offsets are counts of the second display divisor,
    // which the format word sets: another device's format would scale them wrongly.
    const auto scaleTold = [](const auto& r) {
        return command.told(r.format) && command.told(r.displayDivisor);
    };
    // The two records name the same fields; the classic span coefficient is a u16
    // of thousandths, the extended one a float.
    const auto fillRows = [&](const auto& r, double spanCoefficientUnit) {
        const bool scaled = scaleTold(r);
        for (int row = 0; row < RowCount; ++row) {
            QDoubleSpinBox* temperature = cell(TempTable, row, 0);
            // Hundredths: 2350 shows as 23.50.
            temperature->setValue(r.tempTableTemperature[row] / 100.0);
            showTold(temperature, command.told(r.tempTableTemperature[row]));
            QDoubleSpinBox* tempCoefficient = cell(TempTable, row, 1);
            tempCoefficient->setValue(double(r.tempTableCoefficient[row]));
            showTold(tempCoefficient, command.told(r.tempTableCoefficient[row]));
            QDoubleSpinBox* conc = cell(SpanTable, row, 0);
            conc->setMaximum(65535.0 / s);
            conc->setDecimals(d);
            conc->setSuffix(u);
            conc->setValue(r.spanTableConcentration[row] / s);
            showTold(conc, scaled && command.told(r.spanTableConcentration[row]));
            QDoubleSpinBox* spanCoefficient = cell(SpanTable, row, 1);
            // A classic coefficient of 1050 thousandths shows as 1.050; the extended float shows
            // unchanged.
            spanCoefficient->setValue(double(r.spanTableCoefficient[row]) / spanCoefficientUnit);
            showTold(spanCoefficient, command.told(r.spanTableCoefficient[row]));
        }
    };
    if (classic)
        fillRows(command.classicChannels[ch], 1000.0);
    else
        fillRows(command.extendedChannels[ch], 1.0);
    rememberFilled(TempTable, ch);
    rememberFilled(SpanTable, ch);

    if (!classic) {
        const auto& r = command.extendedChannels[ch];
        const bool scaled = scaleTold(r);
        for (int row = 0; row < RowCount; ++row) {
            QDoubleSpinBox* temperature = cell(ZeroTable, row, 0);
            temperature->setValue(r.zeroTableTemperature[row] / 100.0);
            showTold(temperature, command.told(r.zeroTableTemperature[row]));
            QDoubleSpinBox* offset = cell(ZeroTable, row, 1);
            // Offsets are admitted up to ±32000 divisor counts, so with s at 10 the box runs from
            // -3200 to 3200.
            offset->setRange(-32000.0 / s, 32000.0 / s);
            offset->setDecimals(d);
            offset->setSuffix(u);
            offset->setValue(r.zeroTableOffset[row] / s);
            showTold(offset, scaled && command.told(r.zeroTableOffset[row]));
        }
        rememberFilled(ZeroTable, ch);
    } else if (traitsOf(command.modelCode).group == ModelGroup::T6Max) {
        // Its offsets keep the constructor's range.
        const auto& z = command.classicExtras[ch];
        const bool scaled = scaleTold(command.classicChannels[ch]);
        for (int row = 0; row < RowCount; ++row) {
            QDoubleSpinBox* temperature = cell(ZeroTable, row, 0);
            temperature->setValue(z.temperature[row] / 100.0);
            showTold(temperature, command.told(z.temperature[row]));
            QDoubleSpinBox* offset = cell(ZeroTable, row, 1);
            offset->setDecimals(d);
            offset->setSuffix(u);
            offset->setValue(z.offset[row] / s);
            showTold(offset, scaled && command.told(z.offset[row]));
        }
        rememberFilled(ZeroTable, ch);
    } else {
        // This table is not the classic device's for these models: never store it.
        filledChannel[ZeroTable] = -1;
    }
    return true;
}

// An edited cell still shown as untold is never written. Each stored cell's snapshot is updated,
// so a second collect without new edits stores nothing.
void CorrectionTables::collect(int ch)
{
    if (!servesMap())
        return;
    for (int table = 0; table < TableCount; ++table) {
        if (filledChannel[table] != ch)
            continue;
        for (int row = 0; row < RowCount; ++row)
            for (int column = 0; column < ColumnCount; ++column) {
                const QDoubleSpinBox* box = cell(table, row, column);
                const double v = box->value();
                if (fieldShowsUntold(box) || v == filledValues[table][row][column])
                    continue;
                storeCell(table, row, column, ch);
                filledValues[table][row][column] = v;
            }
    }
}

// Rechecks every index, the layout and the untold mark, so a direct call stores nothing the device
// has not told; the per-table helpers rely on these checks.
void CorrectionTables::storeCell(int table, int row, int column, int ch)
{
    if (row < 0 || row >= RowCount || column < 0 || column >= ColumnCount || ch < 0 ||
        ch >= ChannelSlots || table < 0 || table >= TableCount || !servesMap() ||
        fieldShowsUntold(cell(table, row, column)))
        return;
    if (table == TempTable)
        storeTempCell(row, column, ch);
    else if (table == SpanTable)
        storeSpanCell(row, column, ch);
    else if (table == ZeroTable)
        storeZeroCell(row, column, ch);
}

void CorrectionTables::storeTempCell(int row, int column, int ch)
{
    const double v = cell(TempTable, row, column)->value();
    qint16* temperature = nullptr;
    float* coefficient = nullptr;
    // storeCell has accepted only the classic or extended layout, so the else branch is the
    // extended record; 23.50 goes back as 2350.
    if (command.registerMap == ClassicMap) {
        temperature = &command.classicChannels[ch].tempTableTemperature[row];
        coefficient = &command.classicChannels[ch].tempTableCoefficient[row];
    } else {
        temperature = &command.extendedChannels[ch].tempTableTemperature[row];
        coefficient = &command.extendedChannels[ch].tempTableCoefficient[row];
    }
    if (column == 0)
        *temperature = roundedInto<qint16>(v * 100.0);
    else
        *coefficient = float(v);
}

void CorrectionTables::storeSpanCell(int row, int column, int ch)
{
    const double v = cell(SpanTable, row, column)->value();
    // Concentrations return to divisor counts, 50.00 with a divisor of 100 storing 5000; the
    // classic coefficient returns to thousandths, 1.05 storing 1050.
    if (command.registerMap == ClassicMap) {
        auto& r = command.classicChannels[ch];
        if (column == 0)
            r.spanTableConcentration[row] =
                roundedInto<quint16>(v * effectiveDivisor(r.displayDivisor[1]));
        else
            r.spanTableCoefficient[row] = roundedInto<quint16>(v * 1000.0);
    } else {
        auto& r = command.extendedChannels[ch];
        if (column == 0)
            r.spanTableConcentration[row] =
                roundedInto<quint16>(v * effectiveDivisor(r.displayDivisor[1]));
        else
            r.spanTableCoefficient[row] = float(v);
    }
}

void CorrectionTables::storeZeroCell(int row, int column, int ch)
{
    const double v = cell(ZeroTable, row, column)->value();
    qint16* temperature = nullptr;
    qint16* offset = nullptr;
    quint16 divisor = 1;
    // Classic offsets live in classicExtras but use the channel record's second divisor, as fill
    // does; -12.5 with a divisor of 10 stores -125.
    if (command.registerMap == ClassicMap) {
        temperature = &command.classicExtras[ch].temperature[row];
        offset = &command.classicExtras[ch].offset[row];
        divisor = command.classicChannels[ch].displayDivisor[1];
    } else {
        temperature = &command.extendedChannels[ch].zeroTableTemperature[row];
        offset = &command.extendedChannels[ch].zeroTableOffset[row];
        divisor = command.extendedChannels[ch].displayDivisor[1];
    }
    if (column == 0)
        *temperature = roundedInto<qint16>(v * 100.0);
    else
        *offset = roundedInto<qint16>(v * effectiveDivisor(divisor));
}
