// Whole sequences of exchanges over the parameter image: read everything,
// write by access level, write one channel's settings, calibration mode.

#include "accesslevel.h"
#include "command.h"
#include "modeltraits.h"

#include <QDateTime>

#include <algorithm>

namespace
{

// The page of a write repeated for each channel.
constexpr quint16 ChannelPage = 0xFFFF;

// Register counts (channel block at 258, read from RegFirmwareVersion) of the two kinds of
// firmware.
constexpr quint16 blockCountTable[2][2] = {{55, 7}, {55, 9}};

} // namespace

bool Command::longVersionBlock() const
{
    switch (modelCode) {
    case ModelT2:
    case ModelT2Classic:
    case ModelT6:
    case ModelT6B:
    case ModelT6Mini:
    case ModelT6M:
    case ModelT8M:
        return true;
    case ModelT6M4:
        return firmwareVersion != 11;
    default:
        return false;
    }
}

quint32 Command::deviceTimeNow() const
{
    return ticksFromSeconds(QDateTime::currentSecsSinceEpoch(), secondsPerTick);
}

void Command::setClockFieldsNow(quint16 map)
{
    const qint64 seconds = QDateTime::currentSecsSinceEpoch();
    const quint32 now = ticksFromSeconds(seconds, secondsPerTick);
    const qint32 offset = localUtcOffset(seconds);
    // The program sets the clock itself: what a write of it carries is known.
    if (map == ClassicMap) {
        classicDevice.deviceClock = now;
        classicDevice.utcOffset = offset;
        markTold(&classicDevice.deviceClock, sizeof classicDevice.deviceClock);
        markTold(&classicDevice.utcOffset, sizeof classicDevice.utcOffset);
    } else {
        extendedDevice.deviceClock = now;
        extendedDevice.utcOffset = offset;
        markTold(&extendedDevice.deviceClock, sizeof extendedDevice.deviceClock);
        markTold(&extendedDevice.utcOffset, sizeof extendedDevice.utcOffset);
    }
}

qint64 Command::archiveOldestIndex() const
{
    // The device keeps its archive start one lap of the ring (0x7FFF records)
    // ahead once the ring has wrapped. The image keeps the raw pointers (a save
    // sends them back as they are); the oldest index is derived here. Equal
    // pointers are an empty archive.
    if (registerMap == ClassicMap)
        return qint64(classicDevice.archiveStartAddress);
    const qint64 start = qint64(extendedDevice.archiveStartAddress);
    const qint64 current = qint64(extendedDevice.archiveCurrentAddress);
    return start > current ? start - 0x7FFF : start;
}

void Command::clearArchivePointers()
{
    // The operator's command: the zeros are the values the next save sends.
    if (registerMap == ClassicMap) {
        markTyped(classicDevice.archiveStartAddress = 0);
        markTyped(classicDevice.archiveCurrentAddress = 0);
    } else if (registerMap == ExtendedMap) {
        markTyped(extendedDevice.archiveStartAddress = 0);
        markTyped(extendedDevice.archiveCurrentAddress = 0);
    } else {
        return;
    }
    archiveClearRequested = true;
}

bool Command::refreshArchivePointers()
{
    if (archiveClearRequested)
        return true;
    return transact(3, DevicePage, RegArchiveStartAddress, 4) == ResultOk;
}

TransactionResult Command::writeArchiveBlock()
{
    // A device that logged records since the last read would be set back by the
    // image's older pointers; a failed read sends nothing stale either.
    if (connected && !refreshArchivePointers())
        return ResultMismatch;
    const TransactionResult result = transact(16, DevicePage, RegArchiveIntervals, 6);
    if (result == ResultOk && connected)
        archiveClearRequested = false;
    return result;
}

QVector<Command::ImageBlock> Command::wholeReadBlocks() const
{
    QVector<ImageBlock> blocks;
    const quint16 channels = channelSlotsInUse();
    auto perChannel = [&](std::initializer_list<ImageBlock> list) {
        for (quint16 ch = 0; ch < channels; ++ch)
            for (ImageBlock b : list) {
                b.page = ch;
                blocks.append(b);
            }
    };
    if (registerMap == ExtendedMap) {
        const quint16 versionCount = blockCountTable[longVersionBlock() ? 1 : 0][1];
        perChannel({{3, 0, RegChannelPage, blockCountTable[0][0], false},
                    {3, 0, RegExtendedCorrectionTables, ExtendedCorrectionTablesCount, false},
                    {3, 0, RegExtendedSensorSerial, 7, true},
                    {3, 0, RegExtendedAdcZero, 2, false},
                    // The writes send the flag block (548-552) back; without this read
                    // they would send whatever the image held and clear the device's
                    // limit directions, auto-zero and calibration flags.
                    {3, 0, RegChannelFlagsExtended, 5, false},
                    {4, 0, RegCalibrationConcentration, 28, false}});
        blocks += {{3, DevicePage, RegClock, 4, false},
                   {3, DevicePage, RegPwmSound, 7, false},
                   {3, DevicePage, RegArchiveIntervals, 6, false},
                   {3, DevicePage, RegDeviceFlags, 4, false},
                   {4, DevicePage, RegFirmwareVersion, versionCount, false},
                   {4, DevicePage, RegExtendedBleMac, 3, true},
                   {4, DevicePage, RegExtendedLoraId, 4, true},
                   {3, DevicePage, RegExtendedGnssConfig, 3, true},
                   {3, DevicePage, RegExtendedLcdType, 1, true}};
        return blocks;
    }
    if (registerMap != ClassicMap)
        return blocks;
    switch (traitsOf(modelCode).group) {
    case ModelGroup::T2:
        blocks += {{3, 0, RegDeviceClock, 82, false},
                   {3, 0, RegDeviceFlags, 4, false},
                   {4, DevicePage, RegClassicLastCalibrationDate, 20, false}};
        break;
    case ModelGroup::T6:
        perChannel({{3, 0, RegDeviceClock, 82, false}, {3, 0, RegDeviceFlags, 4, false}});
        blocks += {{4, DevicePage, RegClassicLastCalibrationDate, 41, false}};
        break;
    case ModelGroup::T6Max:
        perChannel({{3, 0, RegDeviceClock, 82, false},
                    {3, 0, RegClassicZeroTable, 20, false},
                    {3, 0, RegDeviceFlags, 4, false},
                    {4, 0, RegCalibrationConcentration, 13, false}});
        break;
    default:
        return blocks;
    }
    // The buzzer's PWM value: the classic device sends it only when asked for it
    // alone, and every save but the User level's sends it back.
    blocks +=
        {{3, DevicePage, RegArchiveIntervals, 6, false}, {3, DevicePage, RegPwmSound, 1, false}};
    return blocks;
}

bool Command::readBlocks(const QVector<ImageBlock>& blocks)
{
    // A block some firmware lacks may fail; any other failure ends the read, and
    // the image takes nothing of it.
    ImageRead read(*this);
    for (const ImageBlock& b : blocks)
        if (transact(b.function, b.page, b.reg, b.count) != ResultOk && !b.optional)
            return false;
    read.keep();
    return true;
}

bool Command::wholeImageTold() const
{
    const QVector<ImageBlock> blocks = wholeReadBlocks();
    return std::all_of(blocks.begin(), blocks.end(), [this](const ImageBlock& b) {
        return b.optional || readBlockTold(b.function, b.page, b.reg, b.count);
    });
}

bool Command::readSerialNumber()
{
    if (registerMap == ClassicMap)
        return transact(3, 0, RegClassicSerialNumber, 2) == ResultOk;
    if (registerMap == ExtendedMap)
        return transact(3, 0, RegExtendedSerialNumber, 2) == ResultOk;
    return true;
}

bool Command::readAllParameters(int mode, bool measurementsOnly)
{
    const quint16* counts = blockCountTable[longVersionBlock() ? 1 : 0];
    const quint16 versionCount = counts[1];

    if (mode == 2) {
        readSerialNumber();
        for (quint16 ch = 0; ch < channelSlotsInUse(); ++ch) {
            if (extendedChannels[ch].channelPage == ch)
                transact(4, ch, RegCalibrationConcentration, 28);
        }
        transact(4, DevicePage, RegFirmwareVersion, versionCount);
        return true;
    }
    if (mode != 1)
        return readBlocks(wholeReadBlocks());

    // The blocks reach the image together: a read that fails part-way leaves it as
    // it was. The blocks are the whole image's, but for the clock, which this read
    // writes instead of reading it back, and, under "Авто", the channels' settings.
    ImageRead read(*this);
    setClockFieldsNow(ExtendedMap);
    if (transact(16, DevicePage, RegClock, 4) != ResultOk ||
        (measurementsOnly && !readSerialNumber()))
        return false;
    for (const ImageBlock& b : wholeReadBlocks()) {
        const bool channel = b.page < ChannelSlots;
        if ((b.page == DevicePage && b.reg == RegClock) ||
            (measurementsOnly && channel && b.function == 3))
            continue;
        if (transact(b.function, b.page, b.reg, b.count) == ResultOk)
            continue;
        // Firmware without the sensor's serial number: the field is left zero, and
        // untold.
        if (channel && b.reg == RegExtendedSensorSerial) {
            ExtendedChannelRecord& r = extendedChannels[b.page];
            memset(r.sensorSerial, 0, sizeof r.sensorSerial);
            markUntold(r.sensorSerial, sizeof r.sensorSerial);
        }
        if (!b.optional)
            return false;
    }
    read.keep();
    return true;
}

QVector<Command::ImageBlock> Command::levelWriteBlocks(bool withAdcPoints) const
{
    // Per channel, then at device level. The User block covers 258-276: the
    // limits, STEL, TWA and the STEL interval, whole fields only. An optional
    // block is one some firmware lacks (its result does not count).
    static const ImageBlock user[] = {{16, ChannelPage, RegChannelPage, 19, false},
                                      {16, ChannelPage, RegChannelFlagsExtended, 2, false}};
    static const ImageBlock admin[] = {
        {16, ChannelPage, RegChannelPage, 41, false},
        {16, ChannelPage, RegExtendedFormulaGasNumber, 1, false},
        {16, ChannelPage, RegExtendedSensorSerial, 7, true},
        {16, ChannelPage, RegExtendedCorrectionTables, ExtendedCorrectionTablesCount, false},
        {16, ChannelPage, RegChannelFlagsExtended, 5, false}};
    static const ImageBlock adminDevice[] = {{16, DevicePage, RegDeviceFlags, 4, false}};
    static const ImageBlock industry[] = {
        {16, ChannelPage, RegChannelPage, 55, false},
        {16, ChannelPage, RegExtendedSensorSerial, 7, true},
        {16, ChannelPage, RegExtendedCorrectionTables, ExtendedCorrectionTablesCount, false},
        {16, ChannelPage, RegChannelFlagsExtended, 5, false}};
    static const ImageBlock industryAdc[] = {{16, ChannelPage, RegExtendedAdcZero, 2, false}};
    static const ImageBlock industryDevice[] = {{16, DevicePage, RegPwmSound, 7, false},
                                                {16, DevicePage, RegArchiveIntervals, 6, false},
                                                {16, DevicePage, RegDeviceFlags, 4, false},
                                                {16, DevicePage, RegExtendedGnssConfig, 3, true},
                                                {16, DevicePage, RegExtendedLcdType, 1, true}};

    QVector<ImageBlock> writes;
    auto add = [&writes](const ImageBlock* blocks, size_t n, quint16 ch) {
        for (size_t i = 0; i < n; ++i) {
            ImageBlock b = blocks[i];
            if (b.page == ChannelPage)
                b.page = ch;
            writes.append(b);
        }
    };
    const quint16 channels = channelSlotsInUse();
    switch (accessLevel(userName)) {
    case AccessLevel::User:
        for (quint16 ch = 0; ch < channels; ++ch)
            add(user, std::size(user), ch);
        break;
    case AccessLevel::Admin:
        for (quint16 ch = 0; ch < channels; ++ch)
            add(admin, std::size(admin), ch);
        add(adminDevice, std::size(adminDevice), 0);
        break;
    case AccessLevel::Industry:
        for (quint16 ch = 0; ch < channels; ++ch) {
            add(industry, std::size(industry), ch);
            if (withAdcPoints)
                add(industryAdc, std::size(industryAdc), ch);
        }
        add(industryDevice, std::size(industryDevice), 0);
        break;
    case AccessLevel::None:
        break; // any other name: only the clock
    }
    return writes;
}

bool Command::isArchiveBlock(const ImageBlock& b)
{
    return b.page == DevicePage && b.reg == RegArchiveIntervals && b.count == 6;
}

void Command::forEachCarriedField(const ImageBlock& b,
                                  const std::function<void(const quint8*, int)>& field,
                                  WriteFields which) const
{
    // The archive block goes out with the device's own pointers, read right before it
    // (or the zeros of a pending clear): only its switch and intervals are the image's.
    if (isArchiveBlock(b)) {
        forEachWriteField(b.page, RegArchiveIntervals, 1, field, which);
        forEachWriteField(b.page, RegArchiveIntervals + 5, 1, field, which);
    } else {
        forEachWriteField(b.page, b.reg, b.count, field, which);
    }
}

bool Command::writesTold(const QVector<ImageBlock>& writes)
{
    // Before a probe has told the layout, the gate refuses the first write for that.
    if (!registerMapKnown())
        return true;
    for (const ImageBlock& b : writes) {
        bool carriesOnlyTold = true;
        forEachCarriedField(b, [&](const quint8* p, int n) {
            if (!told(p, size_t(n)))
                carriesOnlyTold = false;
        });
        if (!carriesOnlyTold && !optionalBlock(b.page, b.reg, b.count)) {
            writeRefusedUntold = true;
            return false;
        }
    }
    return true;
}

QVector<Command::ImageBlock> Command::classicLevelWriteBlocks(bool fullWrite) const
{
    // One classic write block: channel page (or the device page after the channels).
    struct WriteBlock {
        quint16 reg;
        quint16 count;
        bool optional = false; // some firmware lacks it (left out when this device did not tell it)
    };
    struct LevelBlocks {
        QVector<WriteBlock> perChannel;
        QVector<WriteBlock> device;
    };
    const ModelGroup group = traitsOf(modelCode).group;
    const AccessLevel level = accessLevel(userName);
    auto blocksOf = [&]() -> LevelBlocks {
        const QVector<WriteBlock> userBlocks = {{RegDeviceClock, 12}, {RegAutoZeroBit, 1}};
        const QVector<WriteBlock> deviceT2 = {{RegPwmSound, 1}, {RegArchiveIntervals, 6}};
        const QVector<WriteBlock> deviceT6 = {
            {RegPwmSound, 1}, {RegDeviceFlags, 2}, {RegArchiveIntervals, 6}};
        if (!hasDevicePages(group) || level == AccessLevel::None)
            return {};
        if (level == AccessLevel::User)
            return {userBlocks, {}};
        if (!fullWrite) {
            if (level == AccessLevel::Admin)
                return {{{RegDeviceClock, 29}, {RegAutoZeroBit, 4}, {RegClassicDeviceStatus, 1}},
                        {}};
            switch (group) {
            case ModelGroup::T2:
                return {{{RegDeviceClock, 80}, {RegDeviceFlags, 4}}, deviceT2};
            case ModelGroup::T6:
                return {{{RegDeviceClock, 80}, {RegChannelFlagsClassic, 2}}, deviceT6};
            default:
                return {{{RegDeviceClock, 80},
                         {RegClassicZeroTable, 20},
                         {RegChannelFlagsClassic, 2},
                         {RegClassicSensorType, 1, true}},
                        deviceT6};
            }
        }
        // The Admin pair 256 x 29 and 287 x 51 leaves the serial number (285, 286) alone.
        const QVector<WriteBlock> head =
            level == AccessLevel::Admin
                ? QVector<WriteBlock>{{RegDeviceClock, 29}, {RegClassicHardwareVersion, 51}}
                : QVector<WriteBlock>{{RegDeviceClock, 82}};
        switch (group) {
        case ModelGroup::T2:
            return {head + QVector<WriteBlock>{{RegDeviceFlags, 4}}, deviceT2};
        case ModelGroup::T6:
            return {head + QVector<WriteBlock>{{RegChannelFlagsClassic, 2}}, deviceT6};
        default:
            return {head + QVector<WriteBlock>{{RegClassicZeroTable, 20},
                                               {RegChannelFlagsClassic, 2},
                                               {RegClassicSensorType, 1, true}},
                    deviceT6};
        }
    };
    const LevelBlocks blocks = blocksOf();
    QVector<ImageBlock> writes;
    const quint16 channels = channelSlotsInUse();
    for (quint16 ch = 0; ch < channels && !blocks.perChannel.isEmpty(); ++ch)
        for (const WriteBlock& b : blocks.perChannel)
            writes.append({16, ch, b.reg, b.count, b.optional});
    for (const WriteBlock& b : blocks.device)
        writes.append({16, DevicePage, b.reg, b.count, b.optional});
    return writes;
}

QVector<Command::ImageBlock> Command::levelWrites(bool fullWrite) const
{
    if (registerMap == ClassicMap)
        return classicLevelWriteBlocks(fullWrite);
    if (registerMap == ExtendedMap)
        return levelWriteBlocks(fullWrite);
    return {};
}

bool Command::writeClassicClock()
{
    setClockFieldsNow(ClassicMap);
    const bool shortClock = traitsOf(modelCode).group == ModelGroup::T2;
    return transact(16, 0, shortClock ? RegDeviceClock : RegClock, shortClock ? 2 : 4) == ResultOk;
}

bool Command::writeClassicLevel(bool fullWrite)
{
    const QVector<ImageBlock> writes = classicLevelWriteBlocks(fullWrite);
    // The first channel blocks start at the clock, which the program sets.
    setClockFieldsNow(ClassicMap);
    // Nothing goes out, not even the clock, when a block would carry a value this
    // device has not told.
    return writesTold(writes) && writeClassicClock() && writeAll(writes);
}

void Command::untellWrites(const QVector<ImageBlock>& writes)
{
    for (const ImageBlock& b : writes)
        forEachCarriedField(b, [this](const quint8* p, int n) { markUntold(p, size_t(n)); });
}

bool Command::writeAll(const QVector<ImageBlock>& writes)
{
    // A block some firmware lacks is left out when this device did not tell it (the
    // gate answers ResultOk without sending it); once it is sent, its answer counts.
    for (const ImageBlock& b : writes) {
        // The archive block goes with the device's own pointers.
        if ((isArchiveBlock(b) ? writeArchiveBlock()
                               : transact(b.function, b.page, b.reg, b.count)) != ResultOk)
            return false;
    }
    return true;
}

bool Command::writeAllParameters(bool withAdcPoints)
{
    // Nothing goes out, not even the clock, when a block would carry a value
    // this device has not told: the save is refused as a whole.
    const QVector<ImageBlock> writes = levelWriteBlocks(withAdcPoints);
    if (!writesTold(writes))
        return false;
    setClockFieldsNow(ExtendedMap);
    return transact(16, 0, RegClock, 4) == ResultOk && writeAll(writes);
}

bool Command::writeSettingsBlocks(bool* readBack)
{
    bool unused = true;
    if (!readBack)
        readBack = &unused;
    *readBack = true;
    // Every register that holds a field of the channel set-up page, as the
    // production save writes it: the settings blocks, and the channel's flag
    // word (limit directions, auto-zero, range limit, sensor protection,
    // receipt, calibration unit), which they leave out. A refused block is not
    // committed: the device must not adopt half of the channel.
    const quint16 ch = currentChannel & 0xFF;
    if (registerMap == ClassicMap) {
        // The block starts at the device clock: set it to now so that a save
        // never sets the device clock back to whatever the image held.
        setClockFieldsNow(ClassicMap);
        const ModelGroup group = traitsOf(modelCode).group;
        const bool t6m = group == ModelGroup::T6Max;
        // The sub-kind and cell position (514): older T6 Max firmware has no such
        // register, and then this device did not tell it and it is left out.
        QVector<ImageBlock> writes = {{16, ch, RegDeviceClock, 82, false}};
        if (t6m)
            writes += {{16, ch, RegClassicZeroTable, 20, false}};
        writes += {{16, ch, RegChannelFlagsClassic, 1, false}};
        if (t6m)
            writes += {{16, ch, RegClassicSensorType, 1, true}};
        if (!writesTold(writes) || !writeAll(writes))
            return false;
        unsigned results = ResultOk;
        switch (group) {
        case ModelGroup::T2:
            results |= transact(4, DevicePage, RegCalibrationConcentration, 2);
            break;
        case ModelGroup::T6:
            results |= transact(4, DevicePage, RegCalibrationConcentration, 8);
            break;
        case ModelGroup::T6Max:
            results |= transact(4, ch, RegCalibrationConcentration, 13);
            break;
        default:
            break;
        }
        results |= transact(16, DevicePage, RegCommit, 1);
        if (!resultsOk(results))
            return false;
        // The device took the blocks with the commit; a read-back that fails does not
        // undo that, but leaves nothing told (another device may answer).
        unsigned back = transact(3, ch, RegDeviceClock, 82);
        if (t6m) {
            back |= transact(3, ch, RegClassicZeroTable, 20);
            transact(3, ch, RegClassicSensorType, 1); // older firmware has none
        }
        back |= transact(3, ch, RegChannelFlagsClassic, 1);
        *readBack = resultsOk(back);
        return true;
    }
    if (registerMap == ExtendedMap) {
        // The sensor's serial number is left out where the firmware has none (this
        // device did not tell it).
        const QVector<ImageBlock> writes = {
            {16, ch, RegChannelPage, 55, false},
            {16, ch, RegExtendedCorrectionTables, ExtendedCorrectionTablesCount, false},
            {16, ch, RegExtendedSensorSerial, 7, true},
            {16, ch, RegExtendedAdcZero, 2, false},
            {16, ch, RegChannelFlagsExtended, 2, false}};
        if (!writesTold(writes) || !writeAll(writes))
            return false;
        unsigned results = transact(4, ch, RegCalibrationConcentration, 21);
        results |= transact(16, DevicePage, RegCommit, 1);
        if (!resultsOk(results))
            return false;
        unsigned back = transact(3, ch, RegChannelPage, 55);
        back |= transact(3, ch, RegExtendedCorrectionTables, ExtendedCorrectionTablesCount);
        back |= transact(3, ch, RegExtendedAdcZero, 2);
        back |= transact(3, ch, RegChannelFlagsExtended, 2);
        *readBack = resultsOk(back);
        return true;
    }
    return true;
}

void Command::keepCalibrationModeOff(int channel)
{
    // Only a running procedure has a channel's mode on (setCalibrationMode switches it).
    if (channel < 0 || channel >= ChannelSlots || (calibrationModeChannels & (1u << channel)))
        return;
    if (registerMap == ClassicMap) {
        ClassicChannelRecord& r = classicChannels[channel];
        if (r.channelPage == channel && (r.format & FormatBits::CalibrationModeChannel))
            r.channelFlags &= quint16(~ChannelFlagBits::CalibrationMode);
    } else if (registerMap == ExtendedMap) {
        ExtendedChannelRecord& r = extendedChannels[channel];
        if (r.channelPage == channel && (r.format & FormatBits::CalibrationModeChannel))
            r.channelFlags &= ~quint32(ChannelFlagBits::CalibrationMode);
    }
}

unsigned Command::setCalibrationMode(bool on)
{
    unsigned results = ResultOk;
    if (registerMap != ClassicMap && registerMap != ExtendedMap)
        return results;
    // Off counts whatever the device answers: a procedure that ended must not leave
    // a later write carrying the bit.
    if (!on)
        calibrationModeChannels = 0;
    // The flag words this detector has told so far, for a switch-off whose read fails.
    rememberFlagWords();
    // A switch-off goes to the detector that took the switch-on, whoever answers it; a
    // switch-on is a write of this command like any other.
    struct Exempt {
        bool& flag;
        bool was;
        Exempt(bool& f, bool on) : flag(f), was(f) { flag = flag || !on; }
        ~Exempt() { flag = was; }
    } exempt(lineCheckExempt, on);
    const bool classic = registerMap == ClassicMap;
    const quint16 channels = channelSlotsInUse();
    bool refusedUntold = false;
    for (quint16 i = 0; i < channels; ++i) {
        const quint16 page =
            classic ? classicChannels[i].channelPage : extendedChannels[i].channelPage;
        const quint16 format = classic ? classicChannels[i].format : extendedChannels[i].format;
        const quint16 channelBit = quint16(1u << i);
        // A channel that owes a switch-off gets it, though a read since may show it
        // switched off or taking no part.
        const bool owed = !on && (calibrationModeOwedChannels & channelBit);
        // Whether it takes part is the device's word: a channel this device has not
        // told (a read failed since) is not switched on, nor off unless it owes it.
        const bool partTold =
            classic ? told(classicChannels[i].channelPage) && told(classicChannels[i].format)
                    : told(extendedChannels[i].channelPage) && told(extendedChannels[i].format);
        const bool takesPart = page == i && (format & FormatBits::CalibrationModeChannel);
        if (on) {
            // Nothing to decide a switch-on from: refused, as a write of untold values
            // is (before a probe has told the layout, the write below is refused for that).
            if (!partTold && registerMapKnown()) {
                results |= ResultNotSent;
                refusedUntold = true;
                continue;
            }
            if (!takesPart)
                continue;
        } else if (!owed && (!partTold || !takesPart)) {
            continue;
        }
        const bool wasOn = calibrationModeChannels & channelBit;
        // The switch-off carries the other bits of the flag word (limit directions,
        // auto-zero, ...): when a failed read left them untold, the device's own word is
        // read first, so that another detector's bits never go out with it. When that read
        // fails too (replies lost, the device may still hear), the word this detector last
        // told in this connection goes out with bit 8 clear; without one, nothing is sent
        // and the channel still owes its switch-off.
        const bool flagsTold = classic ? told(classicChannels[i].channelFlags)
                                       : told(extendedChannels[i].channelFlags);
        bool fromMemory = false;
        if (!on && !flagsTold) {
            const TransactionResult read = classic ? transact(3, i, RegChannelFlagsClassic, 1)
                                                   : transact(3, i, RegChannelFlagsExtended, 2);
            quint32 remembered = 0;
            if (read != ResultOk && !rememberedFlagWord(i, remembered)) {
                results |= read;
                continue;
            }
            if (read != ResultOk) {
                fromMemory = true;
                if (classic)
                    classicChannels[i].channelFlags = quint16(remembered);
                else
                    extendedChannels[i].channelFlags = remembered;
            }
        }
        const quint32 flags =
            classic ? classicChannels[i].channelFlags : extendedChannels[i].channelFlags;
        // A bit the image shows without this link having switched it on may be a
        // classic device's input copy from before the last switch-off: it is sent.
        if (on && wasOn && (flags & ChannelFlagBits::CalibrationMode))
            continue;
        const quint32 updated = on ? flags | ChannelFlagBits::CalibrationMode
                                   : flags & ~ChannelFlagBits::CalibrationMode;
        auto store = [&](quint32 value) {
            if (classic)
                classicChannels[i].channelFlags = quint16(value);
            else
                extendedChannels[i].channelFlags = value;
        };
        store(updated);
        if (on)
            calibrationModeChannels |= channelBit; // lets the frame carry the bit
        const void* word = classic ? static_cast<const void*>(&classicChannels[i].channelFlags)
                                   : static_cast<const void*>(&extendedChannels[i].channelFlags);
        const size_t wordSize = classic ? sizeof classicChannels[i].channelFlags
                                        : sizeof extendedChannels[i].channelFlags;
        // The remembered word is what this detector told: it may go out.
        if (fromMemory)
            markTold(word, wordSize);
        const TransactionResult result = classic ? transact(16, i, RegChannelFlagsClassic, 1)
                                                 : transact(16, i, RegChannelFlagsExtended, 2);
        results |= result;
        // Unconfirmed, it is not known what the device holds now.
        if (fromMemory && result != ResultOk)
            markUntold(word, wordSize);
        // A frame that went out may have been carried out, whatever came back: a
        // switch-on is owed its switch-off from then on, and a switch-off pays it.
        const bool sent =
            result != ResultNotSent || !(writeRefusedForLayout() || writeRefusedForUntold() ||
                                         writeRefusedForAnotherDetector());
        if (sent && on)
            calibrationModeOwedChannels |= channelBit;
        else if (sent)
            calibrationModeOwedChannels &= quint16(~channelBit);
        if (on && result != ResultOk) {
            store(flags);
            if (!wasOn)
                calibrationModeChannels &= quint16(~channelBit);
        }
        // Another detector on the line takes no channel's switch-on: that is the refusal.
        if (on && writeRefusedForAnotherDetector())
            return results;
    }
    // The refusal speaks for the whole switch-on, whatever the other channels' writes.
    if (refusedUntold)
        writeRefusedUntold = true;
    return results;
}
