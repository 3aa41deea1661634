// Every field of both layouts end to end: raw registers seeded in the simulated detector are
// read through command.transact and compared with the image, then an edited image is written
// back and the detector's raw registers are compared.
//
// The field lists below are the device's register tables written down field by field; the
// expected image is built from them alone and compared with the whole image, so a value that
// lands on the wrong bytes, in the wrong record or not at all shows as a difference.

#include "command.h"
#include "commandstate.h"
#include "simdetector.h"

#include <QtTest>

#include <cstddef>
#include <cstring>
#include <vector>

namespace
{

// Checks the program's register maps against the simulated detector in both directions. Each Field
// ties a register span to bytes of one image area under a conversion Rule. readAndCompare seeds
// raw registers, reads them block by block through command.transact and builds the expected image
// from the field lists alone. writeAndCompare edits a copy of the image with editForWrite,
// installs it, writes the blocks and checks the simulator's registers. locate resolves a field to
// its bytes, and compare reports each differing byte by the field that covers it. useDevice must
// set map and model first, and holdingRoundTrip writes from the image its read left.
enum class Scope {
    Channel, // record of the request's page (or the fixed channel of the field)
    Device,
    Extras, // classic zero table of the page
    // The scopes from here on name one image member each, so their fields always use offset 0.
    ModelCode,
    FirmwareVersion,
    BleMac,
    LoraId,
    Language, // the language word of the current layout
    TempSensorCalibration,
};

// Decides how a field's registers become image bytes on a read, and how those bytes become
// registers on a write; sizeOf gives the bytes each rule covers in the image.
enum class Rule {
    Plain,            // u16 words, one per register
    LowByte,          // a byte field: low byte read, sent with a high byte of 0
    Halves,           // 32-bit field, low half first
    Text,             // two bytes a register, the earlier in the low byte
    Hundredths,       // f32 = v / 100, sent x 100 truncated
    Thousandths,      // f32 words = v / 1000, sent x 1000 truncated
    SignedHundredths, // f32 = (signed v) / 100, read only
    ByDivisor,        // f32 = v / displayDivisor[1] of the record (0 counts as 1), read only
    // Three image bytes from one register; which bits land where depends on packedHighLow.
    Packed283,        // classic resistor indexes
    ReadOnlyValue,    // classic 288: read into the firmware version, always sent as 0
    ZeroExtended,     // read into a u32 zero-extended, the low 16 bits sent
};

// Bit flags, with Both equal to Read | Write. The tests check a field with & Read or & Write, so a
// write-only field is never expected to change on a read, and a read-only one fails a write block.
enum Access { Read = 1, Write = 2, Both = 3 };

struct Field {
    const char* name;
    // First register of the field; the field covers reg through reg + regs - 1.
    int reg;
    int regs;
    Scope scope;
    // Byte offset inside the scope's image area, taken from the CCH/CDV/ECH/EDV macros, given
    // directly for the zero table, or 0 for single-value scopes.
    int offset;
    Rule rule;
    // A mask of Access bits.
    int access;
    int record; // -1: the request's page
};

// Bytes the field takes in the image, not on the line; fieldAt uses it to name the field under a
// differing byte.
int sizeOf(const Field& f)
{
    switch (f.rule) {
    case Rule::LowByte:
        return 1;
    case Rule::Halves:
    case Rule::Hundredths:
    case Rule::SignedHundredths:
    case Rule::ByDivisor:
    case Rule::ZeroExtended:
        return 4;
    // Each register becomes one f32, so ten registers cover 40 bytes.
    case Rule::Thousandths:
        return 4 * f.regs;
    // rloadIndex, rgainIndex and rfIndex, one byte each, all from a single register.
    case Rule::Packed283:
        return 3;
    // Plain, Text and ReadOnlyValue take two bytes per register.
    default:
        return 2 * f.regs;
    }
}

// Byte offsets of members inside the layout structs, as int so they fit Field::offset.
#define CCH(f) int(offsetof(ClassicChannelRecord, f))
#define CDV(f) int(offsetof(ClassicDeviceBlock, f))
#define ECH(f) int(offsetof(ExtendedChannelRecord, f))
#define EDV(f) int(offsetof(ExtendedDeviceBlock, f))

Field ch(const char* n, int reg, int regs, int offset, Rule rule, int access = Both)
{
    return Field{n, reg, regs, Scope::Channel, offset, rule, access, -1};
}
Field dev(const char* n, int reg, int regs, int offset, Rule rule, int access = Both)
{
    return Field{n, reg, regs, Scope::Device, offset, rule, access, -1};
}
// For scopes that are one image member, so the offset is 0.
Field cmd(const char* n, int reg, int regs, Scope scope, Rule rule, int access = Both)
{
    return Field{n, reg, regs, scope, 0, rule, access, -1};
}
// A read-only channel field bound to one record, for fixed-channel input registers where the
// register, not the request's page, picks the channel.
Field fixed(const char* n, int reg, int regs, int record, int offset, Rule rule)
{
    return Field{n, reg, regs, Scope::Channel, offset, rule, Read, record};
}

using Fields = std::vector<Field>;

// Classic holding registers of a channel page.
Fields classicChannelHolding()
{
    using R = Rule;
    // The read list starts at 256, so utcOffset (write-only here) is never expected to change on a
    // read, while the write block from 254 carries it. The zero table's two halves use offsets 0
    // and 20 of ClassicZeroTable: ten u16 words each. deviceFlags and deviceStatus are listed here
    // and in the device list; on a channel page they ride the 544 x4 block next to the channel
    // flags.
    return {
        dev("utcOffset", 254, 2, CDV(utcOffset), R::Halves, Write),
        dev("deviceClock", 256, 2, CDV(deviceClock), R::Halves),
        ch("channelPage", 258, 1, CCH(channelPage), R::Plain),
        ch("format", 259, 1, CCH(format), R::Plain),
        ch("calibrationGas", 260, 1, CCH(calibrationGas), R::Plain),
        ch("limit1-limit4", 261, 4, CCH(limit1), R::Plain),
        ch("stel", 265, 1, CCH(stel), R::Plain),
        ch("twa", 266, 1, CCH(twa), R::Plain),
        ch("stelInterval", 267, 1, CCH(stelInterval), R::Plain),
        ch("calibrationInterval", 268, 1, CCH(calibrationInterval), R::Plain),
        dev("bumpTestInterval", 269, 1, CDV(bumpTestInterval), R::Plain),
        ch("auxWords", 270, 3, CCH(auxWords), R::Plain),
        ch("gasFormula", 273, 5, CCH(gasFormula), R::Text),
        ch("hysteresis", 278, 1, CCH(hysteresis), R::Plain),
        ch("zeroAdc", 279, 1, CCH(zeroAdc), R::Plain),
        ch("spanAdc", 280, 1, CCH(spanAdc), R::Plain),
        ch("lelCoefficient", 281, 1, CCH(lelCoefficient), R::Hundredths),
        ch("molecularWeight", 282, 1, CCH(molecularWeight), R::Hundredths),
        ch("resistor indexes", 283, 1, CCH(rloadIndex), R::Packed283),
        ch("pgaIndex", 284, 1, CCH(pgaIndex), R::LowByte),
        dev("serialNumber", 285, 2, CDV(serialNumber), R::Halves),
        dev("hardwareVersion", 287, 1, CDV(hardwareVersion), R::Plain),
        cmd("firmwareVersion", 288, 1, Scope::FirmwareVersion, R::ReadOnlyValue),
        dev("productionDate", 289, 2, CDV(productionDate), R::Halves),
        ch("deadZone", 291, 1, CCH(deadZone), R::Plain),
        ch("deadZone2", 292, 1, CCH(deadZone2), R::Plain),
        ch("sensorStatus", 293, 1, CCH(sensorStatus), R::Plain),
        ch("rangeCalibrationLimit", 294, 1, CCH(rangeCalibrationLimit), R::Plain),
        ch("formulaGasNumber", 295, 1, CCH(formulaGasNumber), R::Plain),
        ch("tempTable temperatures", 296, 10, CCH(tempTableTemperature), R::Plain),
        ch("tempTable coefficients", 306, 10, CCH(tempTableCoefficient), R::Thousandths),
        ch("spanTable concentrations", 316, 10, CCH(spanTableConcentration), R::Plain),
        ch("spanTable coefficients", 326, 10, CCH(spanTableCoefficient), R::Plain),
        ch("adcZeroPoint", 336, 1, CCH(adcZeroPoint), R::Plain),
        ch("adcSpanPoint", 337, 1, CCH(adcSpanPoint), R::Plain),
        {"zero table temperatures", 352, 10, Scope::Extras, 0, R::Plain, Both, -1},
        {"zero table offsets", 362, 10, Scope::Extras, 20, R::Plain, Both, -1},
        ch("sensorType", 514, 1, CCH(sensorType), R::Plain),
        dev("deviceFlags", 544, 1, CDV(deviceFlags), R::Plain),
        dev("deviceStatus", 545, 1, CDV(deviceStatus), R::Plain),
        ch("channelFlags", 546, 1, CCH(channelFlags), R::Plain),
        ch("channelStatus", 547, 1, CCH(channelStatus), R::Plain),
    };
}

// Registers of the device page; 598 and 1792 are write-only, so they appear only among the write
// blocks.
Fields classicDeviceHolding()
{
    using R = Rule;
    return {
        dev("pwmSound", 512, 1, CDV(pwmSound), R::Plain),
        dev("archiveIntervals", 528, 1, CDV(archiveIntervals), R::Plain),
        dev("archiveStartAddress", 529, 2, CDV(archiveStartAddress), R::Halves),
        dev("archiveCurrentAddress", 531, 2, CDV(archiveCurrentAddress), R::Halves),
        dev("archiveEnabled", 533, 1, CDV(archiveEnabled), R::Plain),
        dev("deviceFlags", 544, 1, CDV(deviceFlags), R::Plain),
        dev("deviceStatus", 545, 1, CDV(deviceStatus), R::Plain),
        cmd("tempSensorCalibration", 598, 1, Scope::TempSensorCalibration, R::Hundredths, Write),
        cmd("classicLanguage", 1792, 1, Scope::Language, R::ZeroExtended, Write),
    };
}

// Most counts and limits of the extended layout are two-register halves, and every field here is
// both readable and writable, so the read and write blocks are the same.
Fields extendedChannelHolding()
{
    using R = Rule;
    return {
        dev("utcOffset", 254, 2, EDV(utcOffset), R::Halves),
        dev("deviceClock", 256, 2, EDV(deviceClock), R::Halves),
        ch("channelPage", 258, 1, ECH(channelPage), R::Plain),
        ch("format", 259, 1, ECH(format), R::Plain),
        ch("sensorType", 260, 1, ECH(sensorType), R::Plain),
        ch("lcdFormula, cellPosition", 261, 1, ECH(lcdFormula), R::Plain),
        ch("calibrationGas", 262, 2, ECH(calibrationGas), R::Halves),
        ch("limit1", 264, 2, ECH(limit1), R::Halves),
        ch("limit2", 266, 2, ECH(limit2), R::Halves),
        ch("limit3", 268, 2, ECH(limit3), R::Halves),
        ch("limit4", 270, 2, ECH(limit4), R::Halves),
        ch("stel", 272, 2, ECH(stel), R::Halves),
        ch("twa", 274, 2, ECH(twa), R::Halves),
        ch("stelInterval", 276, 1, ECH(stelInterval), R::Plain),
        ch("hysteresis", 277, 2, ECH(hysteresis), R::Halves),
        ch("lelCoefficient", 279, 2, ECH(lelCoefficient), R::Halves),
        ch("molecularWeight", 281, 2, ECH(molecularWeight), R::Halves),
        ch("calibrationInterval", 283, 1, ECH(calibrationInterval), R::Plain),
        dev("bumpTestInterval", 284, 1, EDV(bumpTestInterval), R::Plain),
        ch("auxWords", 285, 3, ECH(auxWords), R::Plain),
        ch("gasFormula", 288, 5, ECH(gasFormula), R::Text),
        ch("zeroAdc", 293, 1, ECH(zeroAdc), R::Plain),
        ch("spanAdc", 294, 1, ECH(spanAdc), R::Plain),
        ch("pgaIndex", 295, 1, ECH(pgaIndex), R::Plain),
        ch("correctionCoefficient", 296, 1, ECH(correctionCoefficient), R::Plain),
        ch("averagingCount", 297, 1, ECH(averagingCount), R::Plain),
        ch("rgainIndex", 298, 1, ECH(rgainIndex), R::Plain),
        dev("serialNumber", 299, 2, EDV(serialNumber), R::Halves),
        dev("hardwareVersion", 301, 1, EDV(hardwareVersion), R::Plain),
        dev("productionDate", 302, 2, EDV(productionDate), R::Halves),
        ch("sensorProtection", 304, 2, ECH(sensorProtection), R::Halves),
        ch("deadZone", 306, 2, ECH(deadZone), R::Halves),
        ch("deadZone2", 308, 2, ECH(deadZone2), R::Halves),
        ch("rangeCalibrationLimit", 310, 1, ECH(rangeCalibrationLimit), R::Plain),
        ch("formulaGasNumber", 311, 1, ECH(formulaGasNumber), R::Plain),
        ch("warmUpTime", 312, 1, ECH(warmUpTime), R::Plain),
        ch("tempTable temperatures", 336, 10, ECH(tempTableTemperature), R::Plain),
        ch("tempTable coefficients", 346, 10, ECH(tempTableCoefficient), R::Thousandths),
        ch("spanTable concentrations", 356, 10, ECH(spanTableConcentration), R::Plain),
        ch("spanTable coefficients", 366, 10, ECH(spanTableCoefficient), R::Thousandths),
        ch("zeroTable temperatures", 376, 10, ECH(zeroTableTemperature), R::Plain),
        ch("zeroTable offsets", 386, 10, ECH(zeroTableOffset), R::Plain),
        ch("sensorSerial", 400, 7, ECH(sensorSerial), R::Text),
        dev("deviceFlags", 544, 2, EDV(deviceFlags), R::Halves),
        dev("deviceStatus", 546, 2, EDV(deviceStatus), R::Halves),
        ch("channelFlags", 548, 2, ECH(channelFlags), R::Halves),
        ch("channelStatus", 550, 2, ECH(channelStatus), R::Halves),
        ch("sensorStatus", 552, 1, ECH(sensorStatus), R::Plain),
        ch("adcZeroPoint", 768, 1, ECH(adcZeroPoint), R::Plain),
        ch("adcSpanPoint", 769, 1, ECH(adcSpanPoint), R::Plain),
    };
}

Fields extendedDeviceHolding()
{
    using R = Rule;
    return {
        dev("pwmSound", 512, 1, EDV(pwmSound), R::Plain),
        dev("ledPulseTime", 513, 1, EDV(ledPulseTime), R::Plain),
        dev("ledPeriod", 514, 1, EDV(ledPeriod), R::Plain),
        dev("batteryLevels", 515, 4, EDV(batteryLevels), R::Plain),
        dev("lcdType", 519, 1, EDV(lcdType), R::Plain),
        dev("archiveIntervals", 528, 1, EDV(archiveIntervals), R::Plain),
        dev("archiveStartAddress", 529, 2, EDV(archiveStartAddress), R::Halves),
        dev("archiveCurrentAddress", 531, 2, EDV(archiveCurrentAddress), R::Halves),
        dev("archiveEnabled", 533, 1, EDV(archiveEnabled), R::Plain),
        dev("deviceFlags", 544, 2, EDV(deviceFlags), R::Halves),
        dev("deviceStatus", 546, 2, EDV(deviceStatus), R::Halves),
        dev("gnssConfig", 784, 2, EDV(gnssConfig), R::Halves),
        dev("loraPeriod, loraAlarmPeriod", 786, 1, EDV(loraPeriod), R::Plain),
        cmd("extendedLanguage", 1792, 1, Scope::Language, R::ZeroExtended),
    };
}

// Fixed-channel input registers: the register names the channel.
Fields fixedInput()
{
    using R = Rule;
    // The device values sit at 254-258, between the per-channel dates at 246-253 and the
    // per-channel groups from 259 on, so one 246 x41 block in inputRead reaches all of them.
    Fields f{
        cmd("modelCode", 16, 1, Scope::ModelCode, R::Plain, Read),
        Field{"lastBumpTestDate", 254, 2, Scope::Device, CDV(lastBumpTestDate), R::Halves, Read,
              -1},
        Field{"deviceTemperature", 256, 1, Scope::Device, CDV(deviceTemperature),
              R::SignedHundredths, Read, -1},
        Field{"batteryCharge", 257, 1, Scope::Device, CDV(batteryCharge), R::Plain, Read, -1},
        Field{"batteryVoltage", 258, 1, Scope::Device, CDV(batteryVoltage), R::Plain, Read, -1},
        cmd("firmwareVersion", 2457, 1, Scope::FirmwareVersion, R::Plain, Read),
    };
    // Channel k takes one register pair in each of three interleaved tables and a seven-register
    // group from 259; for k = 2 these are 36/37, 52/53, 250-251 and 273-279.
    for (int k = 0; k < 4; ++k) {
        f.push_back(fixed("calibrationConcentration", 32 + 2 * k, 1, k,
                          CCH(calibrationConcentration), R::Plain));
        f.push_back(fixed("calibrationCoefficient", 33 + 2 * k, 1, k, CCH(calibrationCoefficient),
                          R::Thousandths));
        f.push_back(fixed("channelFlags", 48 + 2 * k, 1, k, CCH(channelFlags), R::Plain));
        f.push_back(fixed("channelStatus", 49 + 2 * k, 1, k, CCH(channelStatus), R::Plain));
        f.push_back(
            fixed("lastCalibrationDate", 246 + 2 * k, 2, k, CCH(lastCalibrationDate), R::Halves));
        f.push_back(fixed("adcCurrent", 259 + 7 * k, 1, k, CCH(adcCurrent), R::Plain));
        f.push_back(fixed("adcZeroPoint", 260 + 7 * k, 1, k, CCH(adcZeroPoint), R::Plain));
        // ByDivisor takes the divisor of record k, not of the request's page, so the page a row
        // gives has no effect on these fields.
        f.push_back(fixed("measuredValue", 261 + 7 * k, 1, k, CCH(measuredValue), R::ByDivisor));
        f.push_back(
            fixed("auxMeasuredValue1", 262 + 7 * k, 1, k, CCH(auxMeasuredValue1), R::ByDivisor));
        f.push_back(
            fixed("auxMeasuredValue2", 263 + 7 * k, 1, k, CCH(auxMeasuredValue2), R::ByDivisor));
        f.push_back(fixed("auxInputValue", 264 + 7 * k, 2, k, CCH(auxInputValue), R::Halves));
    }
    return f;
}

// Page-based classic input registers of ModelT6M and ModelT6M4.
Fields pagedClassicInput()
{
    using R = Rule;
    // The same values as the fixed layout, but one channel per page from register 32 on, with the
    // device values at 17-21.
    return {
        cmd("modelCode", 16, 1, Scope::ModelCode, R::Plain, Read),
        dev("lastBumpTestDate", 17, 2, CDV(lastBumpTestDate), R::Halves, Read),
        dev("deviceTemperature", 19, 1, CDV(deviceTemperature), R::SignedHundredths, Read),
        dev("batteryCharge", 20, 1, CDV(batteryCharge), R::Plain, Read),
        dev("batteryVoltage", 21, 1, CDV(batteryVoltage), R::Plain, Read),
        ch("calibrationConcentration", 32, 1, CCH(calibrationConcentration), R::Plain, Read),
        ch("calibrationCoefficient", 33, 1, CCH(calibrationCoefficient), R::Thousandths, Read),
        ch("channelFlags", 34, 1, CCH(channelFlags), R::Plain, Read),
        ch("channelStatus", 35, 1, CCH(channelStatus), R::Plain, Read),
        ch("lastCalibrationDate", 36, 2, CCH(lastCalibrationDate), R::Halves, Read),
        ch("adcCurrent", 38, 1, CCH(adcCurrent), R::Plain, Read),
        ch("adcZeroPoint", 39, 1, CCH(adcZeroPoint), R::Plain, Read),
        ch("measuredValue", 40, 1, CCH(measuredValue), R::ByDivisor, Read),
        ch("auxMeasuredValue1", 41, 1, CCH(auxMeasuredValue1), R::ByDivisor, Read),
        ch("auxMeasuredValue2", 42, 1, CCH(auxMeasuredValue2), R::ByDivisor, Read),
        ch("auxInputValue", 43, 2, CCH(auxInputValue), R::Halves, Read),
        cmd("firmwareVersion", 2457, 1, Scope::FirmwareVersion, R::Plain, Read),
    };
}

// Extended input registers; 38-42 are reserved and carry nothing.
Fields extendedInput()
{
    using R = Rule;
    // firmwareVersion is read at 17 and again at 2457 into the same image bytes; the 2457 block
    // comes last in inputRead, so its value is the one the expected image keeps.
    return {
        cmd("modelCode", 16, 1, Scope::ModelCode, R::Plain, Read),
        cmd("firmwareVersion", 17, 1, Scope::FirmwareVersion, R::Plain, Read),
        dev("lastBumpTestDate", 18, 2, EDV(lastBumpTestDate), R::Halves, Read),
        dev("deviceTemperature", 20, 2, EDV(deviceTemperature), R::Halves, Read),
        dev("batteryCharge", 22, 1, EDV(batteryCharge), R::Plain, Read),
        dev("batteryVoltage", 23, 1, EDV(batteryVoltage), R::Plain, Read),
        dev("devicePressure", 24, 2, EDV(devicePressure), R::Halves, Read),
        ch("calibrationConcentration", 32, 2, ECH(calibrationConcentration), R::Halves, Read),
        ch("lastCalibrationDate", 34, 2, ECH(lastCalibrationDate), R::Halves, Read),
        ch("calibrationCoefficient", 36, 2, ECH(calibrationCoefficient), R::Halves, Read),
        ch("adcCurrent", 43, 1, ECH(adcCurrent), R::Plain, Read),
        ch("adcZeroPoint", 44, 1, ECH(adcZeroPoint), R::Plain, Read),
        ch("measuredValue", 45, 2, ECH(measuredValue), R::Halves, Read),
        ch("auxMeasuredValue1", 47, 2, ECH(auxMeasuredValue1), R::Halves, Read),
        ch("auxMeasuredValue2", 49, 2, ECH(auxMeasuredValue2), R::Halves, Read),
        ch("auxInputValue", 51, 2, ECH(auxInputValue), R::Halves, Read),
        ch("rawConcentration", 53, 2, ECH(rawConcentration), R::Halves, Read),
        ch("zeroCalibrationTemperature", 55, 1, ECH(zeroCalibrationTemperature), R::Plain, Read),
        ch("sensorTemperature", 56, 2, ECH(sensorTemperature), R::Halves, Read),
        ch("sensorHumidity", 58, 2, ECH(sensorHumidity), R::Halves, Read),
        cmd("bleMac", 96, 3, Scope::BleMac, R::Text, Read),
        cmd("loraId", 112, 4, Scope::LoraId, R::Text, Read),
        ch("channelFlags", 550, 2, ECH(channelFlags), R::Halves, Read),
        ch("channelStatus", 552, 2, ECH(channelStatus), R::Halves, Read),
        ch("sensorStatus", 554, 1, ECH(sensorStatus), R::Plain, Read),
        cmd("firmwareVersion", 2457, 1, Scope::FirmwareVersion, R::Plain, Read),
    };
}

// One request of a road through the registers.
struct Block {
    // True sends the block to DevicePage instead of the channel page under test.
    bool devicePage;
    int reg;
    int count;
};

// Write blocks must lie wholly on writable fields, since writeAndCompare fails on any register
// without one. They also cover 254-255 (utcOffset) and the write-only 598 and 1792, which is why
// the read list starts at 256 and leaves the last two out.
std::vector<Block> classicHoldingBlocks(bool write)
{
    if (write)
        return {{false, 254, 84}, {false, 352, 20}, {false, 514, 1},
                {false, 544, 4},  {true, 512, 1},   {true, 528, 6},
                {true, 544, 2},   {true, 598, 1},   {true, 1792, 1}};
    return {{false, 256, 82}, {false, 352, 20}, {false, 514, 1}, {false, 544, 4},
            {true, 512, 1},   {true, 528, 6},   {true, 544, 2}};
}

std::vector<Block> extendedHoldingBlocks(bool write)
{
    Q_UNUSED(write); // the same blocks both ways
    // 254 x59 ends at 312 and 336 x60 at 395, the last registers with fields;
    // refusedWriteSendsNothing checks that one register more is refused.
    return {{false, 254, 59}, {false, 336, 60}, {false, 400, 7}, {false, 544, 9}, {false, 768, 2},
            {true, 512, 8},   {true, 528, 6},   {true, 544, 4},  {true, 784, 3},  {true, 1792, 1}};
}

// A copy of everything the register maps may reach.
struct Image {
    // Both layouts sit side by side and compare checks them all, so a value that lands in the
    // other layout's area also shows as a difference.
    ClassicChannelRecord classicChannels[ChannelSlots];
    ClassicDeviceBlock classicDevice;
    ClassicZeroTable classicExtras[ChannelSlots];
    // Four bytes even though the language register is one word; the ZeroExtended rule fills them.
    quint32 classicLanguage;
    ExtendedChannelRecord extendedChannels[ChannelSlots];
    ExtendedDeviceBlock extendedDevice;
    quint32 extendedLanguage;
    quint16 modelCode;
    quint16 firmwareVersion;
    // Six bytes from three Text registers; loraId below takes eight from four.
    quint8 bleMac[6];
    quint8 loraId[8];
    // Copied by capture and install but not part of compare; the write of register 598 is checked
    // on the line instead.
    float tempSensorCalibration;
};

Image capture()
{
    Image m;
    // Zeroing first gives the padding between members the same bytes in every capture, so
    // whole-image memcmp sees only member values.
    memset(&m, 0, sizeof m);
    memcpy(m.classicChannels, command.classicChannels, sizeof m.classicChannels);
    m.classicDevice = command.classicDevice;
    memcpy(m.classicExtras, command.classicExtras, sizeof m.classicExtras);
    m.classicLanguage = command.classicLanguage;
    memcpy(m.extendedChannels, command.extendedChannels, sizeof m.extendedChannels);
    m.extendedDevice = command.extendedDevice;
    m.extendedLanguage = command.extendedLanguage;
    m.modelCode = command.modelCode;
    m.firmwareVersion = command.firmwareVersion;
    memcpy(m.bleMac, command.bleMac, sizeof m.bleMac);
    memcpy(m.loraId, command.loraId, sizeof m.loraId);
    m.tempSensorCalibration = command.tempSensorCalibration;
    return m;
}

// Puts an edited image into the program's state, so the writes that follow send its values.
void install(const Image& m)
{
    memcpy(command.classicChannels, m.classicChannels, sizeof m.classicChannels);
    command.classicDevice = m.classicDevice;
    memcpy(command.classicExtras, m.classicExtras, sizeof m.classicExtras);
    command.classicLanguage = m.classicLanguage;
    memcpy(command.extendedChannels, m.extendedChannels, sizeof m.extendedChannels);
    command.extendedDevice = m.extendedDevice;
    command.extendedLanguage = m.extendedLanguage;
    command.modelCode = m.modelCode;
    // Called right after modelCode is set, the same order useDevice uses, before the remaining
    // values are copied.
    layoutTold();
    command.firmwareVersion = m.firmwareVersion;
    memcpy(command.bleMac, m.bleMac, sizeof m.bleMac);
    memcpy(command.loraId, m.loraId, sizeof m.loraId);
    command.tempSensorCalibration = m.tempSensorCalibration;
}

// The record is the field's own when fixed, otherwise the request's page; it indexes the channel
// and extras arrays, so it must be below ChannelSlots.
quint8* locate(Image& m, bool extended, const Field& f, int page)
{
    const int record = f.record >= 0 ? f.record : page;
    quint8* base = nullptr;
    switch (f.scope) {
    case Scope::Channel:
        base = extended ? reinterpret_cast<quint8*>(&m.extendedChannels[record])
                        : reinterpret_cast<quint8*>(&m.classicChannels[record]);
        break;
    case Scope::Device:
        base = extended ? reinterpret_cast<quint8*>(&m.extendedDevice)
                        : reinterpret_cast<quint8*>(&m.classicDevice);
        break;
    // Only the classic layout has a zero-table area, whichever layout is under test.
    case Scope::Extras:
        base = reinterpret_cast<quint8*>(&m.classicExtras[record]);
        break;
    case Scope::ModelCode:
        base = reinterpret_cast<quint8*>(&m.modelCode);
        break;
    case Scope::FirmwareVersion:
        base = reinterpret_cast<quint8*>(&m.firmwareVersion);
        break;
    case Scope::BleMac:
        base = m.bleMac;
        break;
    case Scope::LoraId:
        base = m.loraId;
        break;
    case Scope::Language:
        base = reinterpret_cast<quint8*>(extended ? &m.extendedLanguage : &m.classicLanguage);
        break;
    case Scope::TempSensorCalibration:
        base = reinterpret_cast<quint8*>(&m.tempSensorCalibration);
        break;
    }
    // The offset is added for every scope; single-value scopes carry 0.
    return base + f.offset;
}

// The record's displayDivisor: entry [1] divides ByDivisor reads, and readAndCompare recomputes
// both entries from format after a holding read of a channel page.
quint16* divisorsOf(Image& m, bool extended, int page)
{
    return extended ? m.extendedChannels[page].displayDivisor
                    : m.classicChannels[page].displayDivisor;
}

quint16 formatOf(Image& m, bool extended, int page)
{
    return extended ? m.extendedChannels[page].format : m.classicChannels[page].format;
}

// Maps a two-bit field to a power of ten; only the low two bits count, so format >> 4 picks bits
// 4-5 and format >> 6 picks bits 6-7.
quint16 decimalScaleOf(int field)
{
    static const quint16 scale[4] = {1, 10, 100, 1000};
    return scale[field & 3];
}

// Picks the Packed283 form: ModelT6M, ModelT6M4 and page 3 of any model use the high-byte/low-byte
// form, every other case the nibble form.
bool packedHighLow(int model, int page)
{
    return model == ModelT6M || model == ModelT6M4 || page == 3;
}

// Distinct raw values with both bytes in use.
quint16 seed(int salt, int page, int reg)
{
    // Mixes register, page and salt into one word; the salt is the function code (3 or 4) on reads
    // and 16 on writes.
    quint32 x = quint32(reg) * 2654435761u ^ quint32(page + 1) * 40503u ^ quint32(salt) * 97u;
    x ^= x >> 15;
    x *= 0x2C1B3C6Du;
    x ^= x >> 12;
    return quint16(x);
}

// A scaled value kept aside to be compared as a number; expected points at its four bytes in the
// expected image.
struct FloatCheck {
    const char* name;
    int reg;
    quint8* expected;
    float value;
};

// Applies what reading `raw` (registers from f.reg on) must leave in the image.
void expectRead(Image& m, bool extended, int model, int page, const Field& f,
                const QVector<quint16>& raw, std::vector<FloatCheck>& floats)
{
    // p points into the expected image; putFloat records value and place instead of writing bytes,
    // with register f.reg + i mapped to float i.
    quint8* p = locate(m, extended, f, page);
    auto putFloat = [&](int i, float v) { floats.push_back({f.name, f.reg + i, p + 4 * i, v}); };
    switch (f.rule) {
    case Rule::Plain:
    case Rule::Text:
    case Rule::ReadOnlyValue:
        // Register i fills bytes 2i and 2i+1, low byte first; for Text this puts the earlier
        // character in the low byte.
        for (int i = 0; i < f.regs; ++i) {
            const quint16 v = raw[i];
            p[2 * i] = quint8(v & 0xFF);
            p[2 * i + 1] = quint8(v >> 8);
        }
        break;
    case Rule::LowByte:
        // Only one byte is expected; the register's high byte is dropped.
        p[0] = quint8(raw[0] & 0xFF);
        break;
    case Rule::Halves:
    case Rule::ZeroExtended: {
        // The low half comes from the first register; a one-register ZeroExtended field gets a
        // zero high half, so raw 0x1234 gives 0x00001234.
        const quint32 v = quint32(raw[0]) | (f.regs > 1 ? quint32(raw[1]) << 16 : 0u);
        memcpy(p, &v, 4);
        break;
    }
    case Rule::Hundredths:
        putFloat(0, float(raw[0]) / 100.0f);
        break;
    case Rule::Thousandths:
        for (int i = 0; i < f.regs; ++i)
            putFloat(i, float(raw[i]) / 1000.0f);
        break;
    case Rule::SignedHundredths:
        // The register is taken as two's complement: 0xFF9C is -100 and so -1.00.
        putFloat(0, float(qint16(raw[0])) / 100.0f);
        break;
    case Rule::ByDivisor: {
        // The divisor is the record's, read from the expected image; with inputRead's divisors,
        // record 2 turns raw 1234 into 12.34 and record 0 leaves 1234.
        const int record = f.record >= 0 ? f.record : page;
        const quint16 d = divisorsOf(m, extended, record)[1];
        putFloat(0, float(raw[0]) / float(d == 0 ? 1 : d));
        break;
    }
    case Rule::Packed283: {
        // p points at rloadIndex; rgainIndex and rfIndex follow it.
        const quint16 v = raw[0];
        // For raw 0x12AB the high/low form gives rloadIndex 0x12 and rgainIndex 0xAB, leaving
        // rfIndex as it was; the nibble form gives 0x0A, 0x12 and 0x0B.
        if (packedHighLow(model, page)) {
            p[0] = quint8(v >> 8);
            p[1] = quint8(v & 0xFF);
        } else {
            p[0] = quint8((v >> 4) & 0x0F);
            p[1] = quint8(v >> 8);
            p[2] = quint8(v & 0x0F);
        }
        break;
    }
    }
}

// Puts into the image the value that writing must turn into `raw`; returns the registers
// expected on the line, which differ from raw where the field cannot carry all of it.
QVector<quint16> editForWrite(Image& m, bool extended, int model, int page, const Field& f,
                              const QVector<quint16>& raw)
{
    // Edits the image copy, not the program; wireValues starts equal to raw and changes only where
    // the field cannot carry all of it.
    quint8* p = locate(m, extended, f, page);
    QVector<quint16> wireValues = raw;
    switch (f.rule) {
    case Rule::Plain:
    case Rule::Text:
        for (int i = 0; i < f.regs; ++i) {
            p[2 * i] = quint8(raw[i] & 0xFF);
            p[2 * i + 1] = quint8(raw[i] >> 8);
        }
        break;
    case Rule::LowByte:
        p[0] = quint8(raw[0] & 0xFF);
        // The high byte goes out as 0, so only the low byte of raw can come back.
        wireValues[0] = raw[0] & 0xFF;
        break;
    case Rule::Halves: {
        // Both halves travel, so the expected registers are raw unchanged.
        const quint32 v = quint32(raw[0]) | quint32(raw[1]) << 16;
        memcpy(p, &v, 4);
        break;
    }
    case Rule::ZeroExtended: {
        // Only the low 16 bits reach the line, so the register is still expected to carry raw[0].
        const quint32 v = 0xA5A50000u | raw[0]; // the high half does not travel
        memcpy(p, &v, 4);
        break;
    }
    case Rule::Hundredths: {
        // The image holds raw / 100 and the write's x 100 is expected to give raw itself on the
        // line, e.g. raw 250 gives 2.5f and register value 250.
        const float v = float(raw[0]) / 100.0f;
        memcpy(p, &v, 4);
        break;
    }
    case Rule::Thousandths:
        for (int i = 0; i < f.regs; ++i) {
            const float v = float(raw[i]) / 1000.0f;
            memcpy(p + 4 * i, &v, 4);
        }
        break;
    // firmwareVersion takes raw in the image, but the register is always expected to go out as 0.
    case Rule::ReadOnlyValue:
        memcpy(p, &raw[0], 2);
        wireValues[0] = 0;
        break;
    case Rule::Packed283:
        if (packedHighLow(model, page)) {
            p[0] = quint8(raw[0] >> 8);
            p[1] = quint8(raw[0] & 0xFF);
            // This form has no room for rfIndex, so the value placed there must not change what is
            // sent.
            p[2] = 0x0C; // not carried in this form
        } else {
            // The split is the one writing back must undo: 0x12AB gives 0x0A, 0x12 and 0x0B, and
            // the line is expected to carry 0x12AB again.
            p[0] = quint8((raw[0] >> 4) & 0x0F);
            p[1] = quint8(raw[0] >> 8);
            p[2] = quint8(raw[0] & 0x0F);
        }
        break;
    case Rule::SignedHundredths:
    // These leave the image untouched and expect raw on the line; no write list holds a field with
    // these rules.
    case Rule::ByDivisor:
        break; // read only
    }
    return wireValues;
}

// Names the field that covers a byte of an image area, for the failure message.
QString fieldAt(const Fields& fields, Scope scope, int offset, const char* fallback)
{
    // First field of the same scope whose image bytes cover the offset; fields carry no layout
    // tag, so the name only helps to find the byte.
    for (const Field& f : fields) {
        if (f.scope == scope && offset >= f.offset && offset < f.offset + sizeOf(f))
            return QString::fromLatin1(f.name);
    }
    return QString::fromLatin1(fallback);
}

// Adds one message per differing byte, giving area, byte index and the covering field's name.
void diffBytes(QStringList& out, const QString& area, const void* expected, const void* actual,
               int size, const Fields& fields, Scope scope)
{
    const auto* e = static_cast<const quint8*>(expected);
    const auto* a = static_cast<const quint8*>(actual);
    for (int i = 0; i < size; ++i) {
        if (e[i] == a[i])
            continue;
        out << QStringLiteral("%1 byte %2 (%3): expected 0x%4, got 0x%5")
                   .arg(area)
                   .arg(i)
                   .arg(fieldAt(fields, scope, i, "no field"))
                   .arg(e[i], 2, 16, QLatin1Char('0'))
                   .arg(a[i], 2, 16, QLatin1Char('0'));
    }
}

// Every difference between the expected and the actual image.
QStringList compare(const Image& e, const Image& a, const Fields& fields)
{
    // Every channel record of both layouts is compared, not only the page under test, so a value
    // written into a neighbouring record is caught.
    QStringList out;
    for (int i = 0; i < ChannelSlots; ++i) {
        diffBytes(out, QStringLiteral("classicChannels[%1]").arg(i), &e.classicChannels[i],
                  &a.classicChannels[i], sizeof(ClassicChannelRecord), fields, Scope::Channel);
        diffBytes(out, QStringLiteral("classicExtras[%1]").arg(i), &e.classicExtras[i],
                  &a.classicExtras[i], sizeof(ClassicZeroTable), fields, Scope::Extras);
        diffBytes(out, QStringLiteral("extendedChannels[%1]").arg(i), &e.extendedChannels[i],
                  &a.extendedChannels[i], sizeof(ExtendedChannelRecord), fields, Scope::Channel);
    }
    diffBytes(out, QStringLiteral("classicDevice"), &e.classicDevice, &a.classicDevice,
              sizeof(ClassicDeviceBlock), fields, Scope::Device);
    diffBytes(out, QStringLiteral("extendedDevice"), &e.extendedDevice, &a.extendedDevice,
              sizeof(ExtendedDeviceBlock), fields, Scope::Device);
    // The language words are compared in full, so a ZeroExtended read must also leave the high
    // half zero.
    diffBytes(out, QStringLiteral("classicLanguage"), &e.classicLanguage, &a.classicLanguage, 4,
              fields, Scope::Language);
    diffBytes(out, QStringLiteral("extendedLanguage"), &e.extendedLanguage, &a.extendedLanguage, 4,
              fields, Scope::Language);
    diffBytes(out, QStringLiteral("modelCode"), &e.modelCode, &a.modelCode, 2, fields,
              Scope::ModelCode);
    diffBytes(out, QStringLiteral("firmwareVersion"), &e.firmwareVersion, &a.firmwareVersion, 2,
              fields, Scope::FirmwareVersion);
    diffBytes(out, QStringLiteral("bleMac"), e.bleMac, a.bleMac, 6, fields, Scope::BleMac);
    diffBytes(out, QStringLiteral("loraId"), e.loraId, a.loraId, 8, fields, Scope::LoraId);
    return out;
}

// First field whose registers cover reg, or nullptr; the later registers of a multi-register field
// also return that field.
const Field* fieldOfRegister(const Fields& fields, int reg)
{
    for (const Field& f : fields) {
        if (reg >= f.reg && reg < f.reg + f.regs)
            return &f;
    }
    return nullptr;
}

} // namespace

// The simulator lives for the whole test case and is started in initTestCase; each test picks its
// profile through useDevice.
class TestRoundTrip : public QObject
{
    Q_OBJECT

    SimDetector sim;

    // Runs before every test through init, so each test starts from the same cleared image.
    static void resetImage() { clearImage(); }

    // The program is told map and model before the simulator gets the matching profile; clearing
    // faults and the log keeps nothing from an earlier test.
    void useDevice(int map, int model)
    {
        command.registerMap = quint16(map);
        command.modelCode = quint16(model);
        layoutTold();
        sim.setProfile(map == ExtendedMap ? SimDetector::Layout::Extended
                                          : SimDetector::Layout::Classic,
                       quint16(model));
        sim.clearFaults();
        sim.clearLog();
    }

    // Reads the blocks, comparing the whole image with the one the field lists give.
    void readAndCompare(int fn, bool extended, int model, int page,
                        const std::vector<Block>& blocks, const Fields& channelFields,
                        const Fields& deviceFields, Image expected)
    {
        // Function 4 reads input registers; anything else here is a holding read.
        const SimDetector::Kind kind =
            fn == 4 ? SimDetector::Kind::Input : SimDetector::Kind::Holding;
        std::vector<FloatCheck> floats;
        // Both lists together, used only to name bytes in failure messages.
        Fields all = channelFields;
        all.insert(all.end(), deviceFields.begin(), deviceFields.end());
        for (const Block& b : blocks) {
            // Only the low four bits of the page address the simulator's registers, while transact
            // gets the full page value.
            const int p = b.devicePage ? int(DevicePage) : page;
            const int wirePage = p & 0x0F;
            QVector<quint16> raw;
            for (int r = b.reg; r < b.reg + b.count; ++r) {
                quint16 v = seed(fn, wirePage, r);
                // The model-code input register answers with the model under test, so reading it
                // keeps modelCode equal to the profile's model.
                if (fn == 4 && r == RegModelCode)
                    v = quint16(model);
                sim.setRegister(kind, wirePage, r, v);
                raw.append(v);
            }
            const TransactionResult result =
                command.transact(quint16(fn), quint16(p), quint16(b.reg), quint16(b.count));
            QVERIFY2(result == ResultOk, qPrintable(QStringLiteral("%1@%2 x%3 on page %4: %5")
                                                        .arg(fn)
                                                        .arg(b.reg)
                                                        .arg(b.count)
                                                        .arg(p)
                                                        .arg(result)));
            // Input reads use one list for every block; holding reads of the device page use the
            // device list.
            const Fields& fields = (fn == 3 && b.devicePage) ? deviceFields : channelFields;
            for (const Field& f : fields) {
                // A field is expected only if readable and lying wholly inside the block.
                if (!(f.access & Read) || f.reg < b.reg || f.reg + f.regs > b.reg + b.count)
                    continue;
                // expectRead gets the page under test even for device-page blocks; device-scope
                // fields ignore it.
                expectRead(expected, extended, model, page, f, raw.mid(f.reg - b.reg, f.regs),
                           floats);
            }
            // After a holding read of a channel page both divisors follow from format: for 0x00E0,
            // bits 4-5 give 2 and so d[0] = 100, bits 6-7 give 3 and so d[1] = 1000.
            if (fn == 3 && !b.devicePage) {
                const quint16 format = formatOf(expected, extended, page);
                quint16* d = divisorsOf(expected, extended, page);
                d[0] = decimalScaleOf(format >> 4);
                d[1] = decimalScaleOf(format >> 6);
            }
        }
        Image actual = capture();
        QStringList problems;
        for (const FloatCheck& c : floats) {
            // Scaled values are compared as numbers, then taken over so that the byte
            // comparison below sees them as equal.
            const ptrdiff_t at = c.expected - reinterpret_cast<quint8*>(&expected);
            float got;
            memcpy(&got, reinterpret_cast<quint8*>(&actual) + at, 4);
            // qFuzzyCompare is relative, so a value expected as 0 only matches an exact 0.
            if (!qFuzzyCompare(got, c.value)) {
                problems << QStringLiteral("%1 (register %2): expected %3, got %4")
                                .arg(QString::fromLatin1(c.name))
                                .arg(c.reg)
                                .arg(double(c.value), 0, 'g', 9)
                                .arg(double(got), 0, 'g', 9);
            }
            // Copying actual's float into expected makes a value within tolerance equal bytewise;
            // one outside is already reported above.
            memcpy(c.expected, &got, 4);
        }
        // Float places now hold actual's bytes, so each remaining byte difference is a value that
        // landed wrong or changed when it should not.
        problems += compare(expected, actual, all);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // Edits the image field by field, writes the blocks and compares the raw registers.
    void writeAndCompare(bool extended, int model, int page, const std::vector<Block>& blocks,
                         const Fields& channelFields, const Fields& deviceFields)
    {
        // Starts from the image the read left, so fields outside the write blocks keep their
        // values.
        Image edited = capture();
        QMap<QPair<int, int>, quint16> wireExpected; // (wire page, register) -> value
        for (const Block& b : blocks) {
            const int wirePage = b.devicePage ? int(DevicePage & 0x0F) : page;
            const Fields& fields = b.devicePage ? deviceFields : channelFields;
            for (int r = b.reg; r < b.reg + b.count; ++r) {
                // Each register is filled with 0xA5A5 first, so one the write never reaches keeps
                // that value and shows as a difference unless the seed happens to match.
                sim.setHolding(wirePage, r, 0xA5A5);
                const Field* f = fieldOfRegister(fields, r);
                // Every register of a write block must belong to a writable field; a gap fails the
                // test here.
                QVERIFY2(f && (f->access & Write),
                         qPrintable(QStringLiteral("no field for register %1").arg(r)));
                // Only the field's first register does the edit, for all its registers.
                if (r != f->reg)
                    continue;
                // Device fields are one value whatever page carries them.
                const bool perPage = f->scope == Scope::Channel || f->scope == Scope::Extras;
                // Seeding device-scope fields from page 10 makes deviceFlags written on a channel
                // page and on the device page carry the same value, which keeps the image, holding
                // it once, consistent.
                QVector<quint16> raw;
                for (int i = 0; i < f->regs; ++i)
                    raw.append(seed(16, perPage ? page : 10, r + i));
                // w differs from raw only where editForWrite finds that the line cannot carry the
                // image value.
                const QVector<quint16> w = editForWrite(edited, extended, model, page, *f, raw);
                for (int i = 0; i < f->regs; ++i)
                    wireExpected[qMakePair(wirePage, r + i)] = w[i];
            }
        }
        install(edited);
        // The blocks under test alone: the detector on the line counts as checked (the
        // serial-number read in front of a command's first write would refill the serial
        // number from page 0).
        CommandTestAccess::lineChecked() = true;
        for (const Block& b : blocks) {
            const int p = b.devicePage ? int(DevicePage) : page;
            const TransactionResult result =
                command.transact(16, quint16(p), quint16(b.reg), quint16(b.count));
            QVERIFY2(result == ResultOk, qPrintable(QStringLiteral("16@%1 x%2 on page %3: %4")
                                                        .arg(b.reg)
                                                        .arg(b.count)
                                                        .arg(p)
                                                        .arg(result)));
        }
        QStringList problems;
        Fields all = channelFields;
        all.insert(all.end(), deviceFields.begin(), deviceFields.end());
        // Only the registers of the write blocks are checked; QMap walks them in page, then
        // register order.
        for (auto it = wireExpected.cbegin(); it != wireExpected.cend(); ++it) {
            const quint16 got = sim.holding(it.key().first, it.key().second);
            if (got == it.value())
                continue;
            // Wire page 10 is taken as the device page when naming the field.
            const Field* f = fieldOfRegister(it.key().first == 10 ? deviceFields : channelFields,
                                             it.key().second);
            problems << QStringLiteral("H %1 page %2 (%3): expected 0x%4, got 0x%5")
                            .arg(it.key().second)
                            .arg(it.key().first)
                            .arg(QString::fromLatin1(f ? f->name : "?"))
                            .arg(it.value(), 4, 16, QLatin1Char('0'))
                            .arg(got, 4, 16, QLatin1Char('0'));
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

private slots:
    // The program's serial port is pointed at the simulator's port and marked connected;
    // modbusAddress 255 holds for all tests.
    void initTestCase()
    {
        patientReplyTimeouts();
        QVERIFY2(sim.start(), qPrintable(sim.errorString()));
        command.serialPort.setPortName(sim.portPath());
        command.serialPort.setBaudRate(115200);
        QVERIFY(command.serialPort.open(QIODevice::ReadWrite));
        command.connected = 1;
        command.modbusAddress = 255;
    }

    // Closes the program's port opened in initTestCase.
    void cleanupTestCase() { closeProgramPort(); }

    void init() { resetImage(); }

    // Holding registers of one channel page and of the device page: read, then write back.
    void holdingRoundTrip_data()
    {
        // Rows cover both layouts and both Packed283 forms: T6 page 1 and T2 page 0 use nibbles,
        // T6 page 3 and T6M the high/low form.
        QTest::addColumn<int>("map");
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("page");
        QTest::newRow("classic T6 channel 1") << int(ClassicMap) << int(ModelT6) << 1;
        QTest::newRow("classic T6 channel 3") << int(ClassicMap) << int(ModelT6) << 3;
        QTest::newRow("classic T6M channel 2") << int(ClassicMap) << int(ModelT6M) << 2;
        QTest::newRow("classic T2 channel 0") << int(ClassicMap) << int(ModelT2) << 0;
        QTest::newRow("extended T8M channel 4") << int(ExtendedMap) << int(ModelT8M) << 4;
        QTest::newRow("extended T6M4 channel 9") << int(ExtendedMap) << int(ModelT6M4) << 9;
    }
    void holdingRoundTrip()
    {
        QFETCH(int, map);
        QFETCH(int, model);
        QFETCH(int, page);
        useDevice(map, model);
        const bool extended = map == ExtendedMap;
        const Fields channelFields = extended ? extendedChannelHolding() : classicChannelHolding();
        const Fields deviceFields = extended ? extendedDeviceHolding() : classicDeviceHolding();

        // expected starts as the program's current image, so only the fields read are expected to
        // change.
        Image expected = capture();
        readAndCompare(3, extended, model, page,
                       extended ? extendedHoldingBlocks(false) : classicHoldingBlocks(false),
                       channelFields, deviceFields, expected);
        // A failed read leaves the image wrong, so the write step would only add noise.
        if (QTest::currentTestFailed())
            return;
        // writeAndCompare captures the image the read left behind and edits that.
        writeAndCompare(extended, model, page,
                        extended ? extendedHoldingBlocks(true) : classicHoldingBlocks(true),
                        channelFields, deviceFields);
    }

    // Input registers of every layout; classic measured values are divided by the divisor that
    // the record holds (0 counting as 1).
    void inputRead_data()
    {
        // Rows pick each input layout: fixed channels, the pages of T6M and T6M4, and extended;
        // T2Classic with page 5 checks that fixed fields ignore the page.
        QTest::addColumn<int>("map");
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("page");
        QTest::newRow("fixed T6") << int(ClassicMap) << int(ModelT6) << 0;
        QTest::newRow("fixed T2Classic, page ignored")
            << int(ClassicMap) << int(ModelT2Classic) << 5;
        QTest::newRow("paged T6M channel 2") << int(ClassicMap) << int(ModelT6M) << 2;
        QTest::newRow("paged T6M4 channel 1") << int(ClassicMap) << int(ModelT6M4) << 1;
        QTest::newRow("extended T8M channel 5") << int(ExtendedMap) << int(ModelT8M) << 5;
    }
    void inputRead()
    {
        QFETCH(int, map);
        QFETCH(int, model);
        QFETCH(int, page);
        useDevice(map, model);
        const bool extended = map == ExtendedMap;
        const bool paged = model == ModelT6M || model == ModelT6M4;
        // Divisor per record by index mod 4, 0 included, so ByDivisor reads meet 0, 10, 100 and
        // 1000.
        static const quint16 divisors[4] = {0, 10, 100, 1000};
        for (int i = 0; i < ChannelSlots; ++i) {
            command.classicChannels[i].displayDivisor[1] = divisors[i % 4];
            command.extendedChannels[i].displayDivisor[1] = divisors[i % 4];
        }
        // A classic device does not answer the map probe; its parser maps the register all the
        // same, so the simulator answers it here.
        sim.setAnswersMapProbe(true);
        Fields fields;
        std::vector<Block> blocks;
        if (extended) {
            fields = extendedInput();
            // 32 x28 includes the reserved 38-42, which are seeded but must leave the image as it
            // was.
            blocks = std::vector<Block>{{true, 16, 10}, {false, 32, 28}, {true, 96, 3},
                                        {true, 112, 4}, {false, 550, 5}, {true, 2457, 1}};
        } else if (paged) {
            fields = pagedClassicInput();
            // 16 x6 covers 16-21: the model code and the device values.
            blocks = std::vector<Block>{{true, 16, 6}, {false, 32, 13}, {true, 2457, 1}};
        } else {
            fields = fixedInput();
            // 246 x41 covers 246-286: the four dates, the device values at 254-258 and the four
            // seven-register groups up to 286.
            blocks = std::vector<Block>{
                {false, 16, 1}, {false, 32, 8}, {false, 48, 8}, {false, 246, 41}, {false, 2457, 1}};
        }
        // The divisors set above are part of expected, so a read that changed them also fails the
        // byte comparison.
        readAndCompare(4, extended, model, page, blocks, fields, Fields(), capture());
        // No divisor is recomputed by input replies.
        for (int i = 0; i < ChannelSlots; ++i) {
            const quint16* d = extended ? command.extendedChannels[i].displayDivisor
                                        : command.classicChannels[i].displayDivisor;
            // d[0] is not set by this test, and 0 is expected after the read.
            QCOMPARE(d[0], quint16(0));
            QCOMPARE(d[1], divisors[i % 4]);
        }
    }

    // Requests the builder refuses never reach the line.
    void refusedWriteSendsNothing_data()
    {
        // expected holds a TransactionResult as int; each row lies just past a block the write
        // lists accept, or on a page or register they do not.
        QTest::addColumn<int>("map");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("reg");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("expected");
        // 336 x61 runs one register past the 336 x60 block.
        QTest::newRow("extended tables x61") << int(ExtendedMap) << 4 << 336 << 61 << 3;
        QTest::newRow("extended sensorSerial x8")
            << int(ExtendedMap) << 4 << 400 << 8 << int(ResultMismatch);
        QTest::newRow("extended 313") << int(ExtendedMap) << 4 << 313 << 1 << int(ResultMismatch);
        // One register past the 254 x84 classic write block.
        QTest::newRow("classic 254 x85")
            << int(ClassicMap) << 2 << 254 << 85 << int(ResultBlockOverrun);
        QTest::newRow("classic commit x2")
            << int(ClassicMap) << int(DevicePage) << 576 << 2 << int(ResultBlockOverrun);
        QTest::newRow("classic channel register on device page")
            << int(ClassicMap) << int(DevicePage) << 258 << 1 << int(ResultMismatch);
        QTest::newRow("classic page 11")
            << int(ClassicMap) << 11 << 258 << 1 << int(ResultMismatch);
    }
    void refusedWriteSendsNothing()
    {
        QFETCH(int, map);
        QFETCH(int, page);
        QFETCH(int, reg);
        QFETCH(int, count);
        QFETCH(int, expected);
        // T8M serves the extended map and T6 the classic one; the model does not vary in these
        // rows.
        useDevice(map, map == ExtendedMap ? ModelT8M : ModelT6);
        QCOMPARE(int(command.transact(16, quint16(page), quint16(reg), quint16(count))), expected);
        // No request of the refused call reached the simulator.
        QCOMPARE(requestsBeforeMarker(sim).size(), 0);
    }

    // A reply whose byte count does not fit the request is never parsed, however often it comes.
    void misSizedReplyLeavesImage()
    {
        // Values that would land in format and sensorType if the reply were parsed.
        useDevice(ExtendedMap, ModelT8M);
        sim.setHolding(2, 259, 0x00E0);
        sim.setHolding(2, 260, 0x1234);
        sim.addFault(SimFault(SimFault::BadByteCount, 3));
        const Image before = capture();
        QCOMPARE(int(command.transact(3, 2, 259, 2)), int(ResultMismatch));
        // Ten function-3 frames reach the simulator for the one transact call, and still the image
        // is unchanged.
        QCOMPARE(sim.countFrames(3), 10);
        const Image after = capture();
        // A bytewise comparison works here because capture zeroes padding.
        QVERIFY(memcmp(&before, &after, sizeof before) == 0);
    }
};

// Creates a QCoreApplication rather than a GUI application and runs every private slot.
QTEST_GUILESS_MAIN(TestRoundTrip)
#include "test_roundtrip.moc"
