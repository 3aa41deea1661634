/*
 * Works out which range of unitNames a channel's unit combo boxes offer and fills the boxes from
 * it. The range comes from the kind bits and base unit in the format word, and for module channels
 * also from the sensor type. The channel variants read those words from the classic or extended
 * record, chosen by command.registerMap. channelUnitsTold checks that the device told those same
 * words.
 */
#include "unitlist.h"

#include "command.h"
#include "optiontables.h"
#include "parameterimage.h"

#include <QComboBox>

// Kind bits are tested in a fixed order: thermocatalytic, module, PID, oxygen, then the plain
// case. So a format with several kind bits takes the first of these. Example: a module with base
// unit 0 offers units 0-3 when a BELEAD sub-kind bit is set, and unit 0 alone otherwise.
UnitList unitListFor(quint16 format, quint16 sensorType)
{
    const int base = baseUnitOf(format);
    if (format & FormatBits::KindThermocatalytic)
        return base == 1 ? UnitList{1, 1} : UnitList{1, 3};
    if (format & FormatBits::KindModule) {
        if (base == 1)
            return {1, 1};
        if (base == 2 || base == 3)
            return {1, 3};
        return (sensorType & (SensorTypeBits::ModuleBeleadBlrm | SensorTypeBits::ModuleBeleadBldm))
                   ? UnitList{0, 4}
                   : UnitList{0, 1};
    }
    if (format & FormatBits::KindPid)
        return {0, 2};
    if (format & FormatBits::KindOxygen)
        return {3, 1};
    if (base == 2 || base == 3)
        return {base, 1};
    return {0, 2};
}

// Compares the result with no sensor-type bits and with all of them set. They differ only in
// unitListFor's module branch with a base unit outside 1-3.
bool unitListDependsOnSensorType(quint16 format)
{
    const UnitList without = unitListFor(format, 0);
    const UnitList with = unitListFor(format, 0xFFFF);
    return without.firstUnit != with.firstUnit || without.count != with.count;
}

int fillUnitCombo(QComboBox* combo, quint16 format, quint16 sensorType)
{
    const UnitList list = unitListFor(format, sensorType);
    combo->clear();
    for (int i = 0; i < list.count; ++i)
        combo->addItem(QString::fromLatin1(optionName(unitNames, list.firstUnit + i)));
    // Example: displayed unit 2 in the list {1, 3} selects item 1, while displayed unit 0 in that
    // list leaves no current item.
    const int index = displayUnitOf(format) - list.firstUnit;
    combo->setCurrentIndex(index >= 0 && index < list.count ? index : -1);
    return list.firstUnit;
}

UnitList baseUnitListFor(quint16 format)
{
    if (format & FormatBits::KindThermocatalytic)
        return {1, 3};
    if (format & FormatBits::KindModule)
        return {0, 4};
    if (format & FormatBits::KindPid)
        return {0, 1};
    if (format & FormatBits::KindOxygen)
        return {3, 1};
    return {0, 4};
}

int fillBaseUnitCombo(QComboBox* combo, quint16 format)
{
    const UnitList list = baseUnitListFor(format);
    combo->clear();
    for (int i = 0; i < list.count; ++i)
        combo->addItem(QString::fromLatin1(optionName(unitNames, list.firstUnit + i)));
    const int index = baseUnitOf(format) - list.firstUnit;
    combo->setCurrentIndex(index >= 0 && index < list.count ? index : -1);
    return list.firstUnit;
}

ChannelUnitWords channelUnitWords(int channel)
{
    ChannelUnitWords words;
    // Any other registerMap leaves both words zero.
    if (command.registerMap == ClassicMap) {
        words.format = command.classicChannels[channel].format;
        words.sensorType = command.classicChannels[channel].sensorType;
    } else if (command.registerMap == ExtendedMap) {
        words.format = command.extendedChannels[channel].format;
        words.sensorType = command.extendedChannels[channel].sensorType;
    }
    return words;
}

int fillChannelUnitCombo(QComboBox* combo, int channel)
{
    const ChannelUnitWords words = channelUnitWords(channel);
    return fillUnitCombo(combo, words.format, words.sensorType);
}

int fillChannelBaseUnitCombo(QComboBox* combo, int channel)
{
    return fillBaseUnitCombo(combo, channelUnitWords(channel).format);
}

bool channelUnitsTold(int channel)
{
    // The sensor type is required only when the list depends on it. So a device without that
    // register still counts as told for every other kind.
    const auto told = [](const auto& r) {
        return command.told(r.format) &&
               (!unitListDependsOnSensorType(r.format) || command.told(r.sensorType));
    };
    if (command.registerMap == ClassicMap)
        return told(command.classicChannels[channel]);
    if (command.registerMap == ExtendedMap)
        return told(command.extendedChannels[channel]);
    return true;
}
