/*
 * Reads and writes one channel's fields in the global command image for the channel pages,
 * choosing the classic or extended record by command.registerMap on each call. Format-word edits
 * go through formatOf and putFormatField, and storeDecimals then recomputes the matching display
 * divisor. Concentration pairs a pointer into the chosen record with the mask and scale rules that
 * turn it into a shown number and back. The told checks keep words the connected device has not
 * reported from being shown as its own.
 */
#include "channelpage.h"

#include "command.h"
#include "fieldguards.h"
#include "modeltraits.h"
#include "optiontables.h"
#include "rounding.h"
#include "units.h"

#include <QComboBox>
#include <QGroupBox>

#include <cmath>

namespace
{

// ch must lie in 0 to ChannelSlots - 1 because it indexes the record arrays unchecked; null under
// a layout without channel records.
quint16* formatOf(int ch)
{
    if (command.registerMap == ClassicMap)
        return &command.classicChannels[ch].format;
    if (command.registerMap == ExtendedMap)
        return &command.extendedChannels[ch].format;
    return nullptr;
}

// Replaces only the bits under mask; value bits shifted outside mask are dropped. With mask 0x000C
// and shift 2, value 1 turns 0x0031 into 0x0035.
bool putFormatField(int ch, quint16 mask, int shift, int value)
{
    quint16* format = formatOf(ch);
    if (!format)
        return false;
    *format = quint16((*format & ~mask) | ((value << shift) & mask));
    return true;
}

} // namespace

double displayFactorOf(int ch)
{
    const double factor = command.unitFactor(ch);
    return factor == 0 || !std::isfinite(factor) ? 1.0 : factor;
}

quint16 classicRaw(double value, double classicScale, quint16 rawMaximum)
{
    const double scale = classicScale != 0 && std::isfinite(classicScale) ? classicScale : 1.0;
    return roundedInto<quint16>(value / scale, 0, rawMaximum);
}

Concentration Concentration::inChannel(int ch, quint16 ClassicChannelRecord::*classicField,
                                       float ExtendedChannelRecord::*extendedField)
{
    if (command.registerMap == ClassicMap)
        return of(command.classicChannels[ch].*classicField);
    if (command.registerMap == ExtendedMap)
        return of(command.extendedChannels[ch].*extendedField);
    return {};
}

// Masking first keeps a limit's direction bit 15 out of the shown value.
double Concentration::shown(double classicScale, double displayFactor) const
{
    if (raw)
        return (*raw & rawMask) * classicScale;
    return value ? double(*value) * displayFactor : 0.0;
}

bool Concentration::told() const
{
    if (raw)
        return command.told(*raw);
    return value ? command.told(*value) : true;
}

// Only the masked bits are replaced, and rawMask also serves as classicRaw's maximum, which works
// because the masks are low contiguous bits; the float goes back into the base unit.
void Concentration::store(double typed, double classicScale, double displayFactor) const
{
    if (raw)
        *raw = quint16((*raw & ~rawMask) | classicRaw(typed, classicScale, rawMask));
    else if (value)
        *value = float(typed / displayFactor);
}

namespace
{

} // namespace

bool channelWordTold(int ch, quint16 ClassicChannelRecord::*classicField,
                     quint16 ExtendedChannelRecord::*extendedField)
{
    if (command.registerMap == ClassicMap)
        return command.told(command.classicChannels[ch].*classicField);
    if (command.registerMap == ExtendedMap)
        return command.told(command.extendedChannels[ch].*extendedField);
    return true;
}

bool conversionTold(int ch)
{
    // The divisors the format word sets scale the raw values too.
    if (command.registerMap == ClassicMap)
        return command.unitFactorTold(ch) &&
               command.told(command.classicChannels[ch].displayDivisor);
    if (command.registerMap == ExtendedMap)
        return command.unitFactorTold(ch) &&
               command.told(command.extendedChannels[ch].displayDivisor);
    return true;
}

// With effectiveDivisor giving 10, the classic maximum is 6553.5 and the extended one 9999.9.
double concentrationMaximumOf(int ch)
{
    if (command.registerMap == ClassicMap)
        return 65535.0 / effectiveDivisor(command.classicChannels[ch].displayDivisor[0]);
    if (command.registerMap == ExtendedMap)
        return 99999.0 / effectiveDivisor(command.extendedChannels[ch].displayDivisor[0]);
    return 0;
}

// Rounding through a quint16 of hundredths turns 28.014 into 28.01, the value the classic record
// will hold.
float classicCoefficient(double value)
{
    return float(roundedInto<quint16>(value * 100) / 100.0);
}

bool storeDisplayedUnit(int ch, int unit)
{
    return putFormatField(ch, FormatBits::DisplayUnitMask, 0, unit);
}

bool storeBaseUnit(int ch, int unit)
{
    return putFormatField(ch, FormatBits::BaseUnitMask, FormatBits::BaseUnitShift, unit);
}

// Reaching the divisor means putFormatField succeeded, so the layout is classic or extended and
// the ternary's extended branch is valid. Decimals 2 gives a divisor of 100 through decimalScale.
bool storeDecimals(int ch, int which, int decimals)
{
    const bool raw = which == 1;
    if (!putFormatField(ch, raw ? FormatBits::RawDecimalsMask : FormatBits::DecimalsMask,
                        raw ? FormatBits::RawDecimalsShift : FormatBits::DecimalsShift, decimals))
        return false;
    quint16& divisor = command.registerMap == ClassicMap
                           ? command.classicChannels[ch].displayDivisor[which]
                           : command.extendedChannels[ch].displayDivisor[which];
    divisor = quint16(decimalScale(*formatOf(ch), which));
    return true;
}

// showChannelGroup reads the channel as on only when this word equals ch.
bool storeChannelOn(int ch, bool on)
{
    const quint16 page = on ? quint16(ch) : command.channelOffMarker;
    if (command.registerMap == ClassicMap)
        command.classicChannels[ch].channelPage = page;
    else if (command.registerMap == ExtendedMap)
        command.extendedChannels[ch].channelPage = page;
    else
        return false;
    return true;
}

void fillDecimalsCombo(QComboBox* combo)
{
    for (int i = 0; i < decimalFormatNamesCount; ++i)
        combo->addItem(QString::fromLatin1(decimalFormatNames[i]));
}

namespace
{

bool channelSwitchable()
{
    return traitsOf(command.modelCode).group != ModelGroup::T2;
}

} // namespace

void setUpChannelGroup(QGroupBox* group)
{
    if (!channelSwitchable())
        group->setCheckable(false);
}

bool showChannelGroup(QGroupBox* group, int ch, const QString& caption, QString* formula)
{
    const char* field = nullptr;
    const quint16* page = nullptr;
    if (command.registerMap == ClassicMap) {
        field = command.classicChannels[ch].gasFormula;
        page = &command.classicChannels[ch].channelPage;
    } else if (command.registerMap == ExtendedMap) {
        field = command.extendedChannels[ch].gasFormula;
        page = &command.extendedChannels[ch].channelPage;
    } else {
        return false;
    }
    const QString formulaText = imageText(field, 10);
    const bool formulaTold = command.told(field, 10);
    group->setTitle((formulaTold ? formulaText : untoldFieldText()) + QStringLiteral(" ") +
                    caption);
    const bool pageTold = command.told(*page);
    // Only a change of the switch: making a group checkable checks it, which would
    // enable an off channel's fields for a moment.
    const bool checkable = pageTold && channelSwitchable();
    if (group->isCheckable() != checkable)
        group->setCheckable(checkable);
    // While the page word is untold the checked state is left alone, since the group has no check
    // box then.
    if (pageTold)
        group->setChecked(*page == ch);
    showTold(group, pageTold);
    if (formula)
        *formula = formulaText;
    return true;
}
