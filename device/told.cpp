// What the device now connected has told: one bit per byte of the image parts
// the register maps fill, and the read scope that lets a road's blocks reach
// the image together.

#include "command.h"
#include "imagebackup.h"

#include <array>
#include <cstring>

namespace
{

struct Part {
    quintptr begin;
    size_t size;
};

constexpr int PartCount = 14;

// The told parts of a Command or of an ImageBackup (the same members), in the order
// of ToldByteCount's sum.
template <typename T> std::array<Part, PartCount> toldParts(T& c)
{
    return {{
        {quintptr(c.classicChannels), sizeof c.classicChannels},
        {quintptr(&c.classicDevice), sizeof c.classicDevice},
        {quintptr(&c.classicSpareWord), sizeof c.classicSpareWord},
        {quintptr(c.classicExtras), sizeof c.classicExtras},
        {quintptr(&c.classicLanguage), sizeof c.classicLanguage},
        {quintptr(c.extendedChannels), sizeof c.extendedChannels},
        {quintptr(&c.extendedDevice), sizeof c.extendedDevice},
        {quintptr(&c.extendedSpareWord), sizeof c.extendedSpareWord},
        {quintptr(&c.extendedLanguage), sizeof c.extendedLanguage},
        {quintptr(&c.modelCode), sizeof c.modelCode},
        {quintptr(&c.firmwareVersion), sizeof c.firmwareVersion},
        {quintptr(c.bleMac), sizeof c.bleMac},
        {quintptr(c.loraId), sizeof c.loraId},
        {quintptr(&c.tempSensorCalibration), sizeof c.tempSensorCalibration},
    }};
}

} // namespace

int Command::toldIndex(const void* byte) const
{
    const quintptr at = quintptr(byte);
    int index = 0;
    for (const Part& part : toldParts(*this)) {
        if (at >= part.begin && at - part.begin < part.size)
            return index + int(at - part.begin);
        index += int(part.size);
    }
    return -1;
}

void Command::setToldIndexes(std::bitset<ToldByteCount>& bits, const quint8* field, int size) const
{
    for (int i = 0; i < size; ++i) {
        const int index = toldIndex(field + i);
        if (index >= 0)
            bits.set(size_t(index));
    }
}

void Command::restoreExcept(const ImageBackup& before, const std::bitset<ToldByteCount>& kept)
{
    const auto now = toldParts(*this);
    const auto was = toldParts(before);
    size_t index = 0;
    for (int p = 0; p < PartCount; ++p) {
        auto* to = reinterpret_cast<quint8*>(now[size_t(p)].begin);
        const auto* from = reinterpret_cast<const quint8*>(was[size_t(p)].begin);
        for (size_t i = 0; i < now[size_t(p)].size; ++i, ++index) {
            if (kept.test(index)) {
                toldBytes.set(index);
            } else {
                to[i] = from[i];
                toldBytes[index] = before.toldBytes[index];
            }
        }
    }
}

void Command::takeConfiguration(const std::function<void()>& fill)
{
    // Offline there is no device whose values a file could pass for: the image is the
    // operator's own, file and all.
    if (connected == 0) {
        fill();
        return;
    }
    const ImageBackup before(*this);
    fill();
    std::bitset<ToldByteCount> kept;
    auto keep = [&](const quint8* p, int n) { setToldIndexes(kept, p, n); };
    // A register that sends one bit of a flag word (the auto-zero switch, the locks)
    // takes only that bit from the file: the rest of the word stays the device's.
    struct FileBit {
        quint8* word;
        quint16 mask;
        quint16 value;
    };
    QVector<FileBit> bits;
    const QVector<ImageBlock> writes = levelWrites(true);
    for (const ImageBlock& b : writes)
        forEachWriteFlagBit(b.page, b.reg, b.count, [&](const quint8* word, quint16 mask) {
            quint16 value = 0;
            memcpy(&value, word, sizeof value);
            bits.append({const_cast<quint8*>(word), mask, quint16(value & mask)});
        });
    for (const ImageBlock& b : writes) {
        // A block this device's firmware lacks is left out by the write: its fields
        // keep what they held (fill changed no told state).
        if (optionalBlock(b.page, b.reg, b.count) && !writeCarriesOnlyTold(b.page, b.reg, b.count))
            continue;
        forEachCarriedField(b, keep, WholeFields);
    }
    restoreExcept(before, kept);
    // The device's word with the file's bit, unless another block sends the whole word.
    for (const FileBit& f : bits) {
        const int index = toldIndex(f.word);
        if (index >= 0 && kept.test(size_t(index)))
            continue;
        quint16 word = 0;
        memcpy(&word, f.word, sizeof word);
        word = quint16((word & ~f.mask) | f.value);
        memcpy(f.word, &word, sizeof word);
    }
    keepDeviceState(before, kept);
}

namespace
{

// The byte at a told index, in a Command or an ImageBackup (the same told parts).
template <typename T> const quint8* toldByte(T& c, int index)
{
    for (const Part& part : toldParts(c)) {
        if (index < int(part.size))
            return reinterpret_cast<const quint8*>(part.begin) + index;
        index -= int(part.size);
    }
    return nullptr;
}

} // namespace

void Command::putBackBits(const ImageBackup& before, void* field, int size, quint32 deviceBits)
{
    const int first = toldIndex(field);
    if (first < 0)
        return;
    quint32 now = 0;
    quint32 was = 0;
    memcpy(&now, field, size_t(size));
    memcpy(&was, toldByte(before, first), size_t(size));
    const quint32 word = (now & ~deviceBits) | (was & deviceBits);
    memcpy(field, &word, size_t(size));
    // A word that mixes the device's bits with the file's is the device's only while the
    // device told all of it.
    bool wasTold = true;
    for (int i = 0; i < size; ++i)
        wasTold = wasTold && before.toldBytes.test(size_t(first + i));
    for (int i = 0; i < size; ++i)
        toldBytes[size_t(first + i)] = wasTold;
}

void Command::keepDeviceState(const ImageBackup& before, const std::bitset<ToldByteCount>& kept)
{
    // The device's state is never a file's (the file zeroes or masks most of it): its status
    // words (the sensor's too), its measurements, the device flags outside the file's mask and the
    // result of its last bump test (bit 7), and each channel's calibration requests (bits 0 and 1)
    // and calibration mode (bit 8) stay as this device told them, told or not. A write then sends
    // them back as they are, and is refused while one is untold. Bit 5 says that a configuration
    // was loaded: set where the file's flag word is taken.
    constexpr quint32 AllBits = 0xFFFFFFFFu;
    constexpr quint32 ChannelDeviceBits = ChannelFlagBits::ZeroRequest |
                                          ChannelFlagBits::SpanRequest |
                                          ChannelFlagBits::CalibrationMode;
    auto whole = [&](auto& field) { putBackBits(before, &field, int(sizeof field), AllBits); };
    auto deviceFlagsOf = [&](auto& flags, quint32 fileMask) {
        const int index = toldIndex(&flags);
        const bool fileWord = index >= 0 && kept.test(size_t(index));
        putBackBits(before, &flags, int(sizeof flags),
                    ~(fileMask & ~DeviceFlagBits::BumpTestPassed));
        if (fileWord)
            flags |= DeviceFlagBits::ConfigLoaded;
    };
    auto keep = [&](auto& device, auto& channels, quint32 fileMask) {
        whole(device.deviceStatus);
        deviceFlagsOf(device.deviceFlags, fileMask);
        for (auto& r : channels) {
            whole(r.channelStatus);
            whole(r.sensorStatus);
            whole(r.measuredValue);
            whole(r.auxMeasuredValue1);
            whole(r.auxMeasuredValue2);
            putBackBits(before, &r.channelFlags, int(sizeof r.channelFlags), ChannelDeviceBits);
        }
    };
    if (registerMap == ClassicMap)
        keep(classicDevice, classicChannels, DeviceFlagBits::ClassicFileMask);
    else if (registerMap == ExtendedMap)
        keep(extendedDevice, extendedChannels, DeviceFlagBits::ExtendedFileMask);
}

bool Command::told(const void* field, size_t size) const
{
    if (connected == 0)
        return true;
    const auto* bytes = static_cast<const quint8*>(field);
    for (size_t i = 0; i < size; ++i) {
        const int index = toldIndex(bytes + i);
        // Bytes outside the told parts are the program's own (the firmware
        // upload's end flag and address).
        if (index >= 0 && !toldBytes.test(size_t(index)))
            return false;
    }
    return true;
}

void Command::markTold(const void* field, size_t size)
{
    const auto* bytes = static_cast<const quint8*>(field);
    for (size_t i = 0; i < size; ++i) {
        const int index = toldIndex(bytes + i);
        if (index < 0)
            continue;
        toldBytes.set(size_t(index));
        if (readScopeDepth > 0)
            readScopeBytes.set(size_t(index));
    }
}

void Command::markUntold(const void* field, size_t size)
{
    const auto* bytes = static_cast<const quint8*>(field);
    for (size_t i = 0; i < size; ++i) {
        const int index = toldIndex(bytes + i);
        if (index >= 0)
            toldBytes.reset(size_t(index));
    }
}

bool Command::optionalBlock(quint16 page, quint16 reg, quint16 count) const
{
    const bool channelPage = page < ChannelSlots;
    if (registerMap == ExtendedMap) {
        // The sensor's serial number, the GNSS configuration and the display type
        // came with later firmware.
        return (channelPage && reg == RegExtendedSensorSerial && count == 7) ||
               (page == DevicePage && reg == RegExtendedGnssConfig && count == 3) ||
               (page == DevicePage && reg == RegExtendedLcdType && count == 1);
    }
    if (registerMap == ClassicMap) {
        // Older T6 Max firmware has no sensor-type register.
        return channelPage && reg == RegClassicSensorType && count == 1;
    }
    return false;
}

bool Command::optionalRead(quint8 function, quint16 page, quint16 reg, quint16 count) const
{
    if (function == 3 && optionalBlock(page, reg, count))
        return true;
    // The display language: its answer counts for nothing (the classic map has no
    // place for it, and a read road does not fail for it).
    if (function == 3 && page == DevicePage && reg == RegDeviceLanguage && count == 1)
        return true;
    // The BLE module's address and the LoRa identifier: not every device has them.
    return function == 4 && registerMap == ExtendedMap && page == DevicePage &&
           ((reg == RegExtendedBleMac && count == 3) || (reg == RegExtendedLoraId && count == 4));
}

void Command::readFailed(quint8 function, quint16 page, quint16 reg, quint16 count)
{
    if (connected == 0)
        return;
    if (optionalRead(function, page, reg, count)) {
        forEachReadField(function, page, reg, count,
                         [this](const quint8* p, int n) { markUntold(p, size_t(n)); });
        return;
    }
    // A read of nothing the image holds (none is asked but the probe) changes nothing.
    bool fillsImage = false;
    forEachReadField(function, page, reg, count, [&](const quint8*, int) { fillsImage = true; });
    if (!fillsImage)
        return;
    ++failedReads;
    // Whoever answers next is not known to be the detector checked before.
    lineConfirmed = false;
    forgetTold();
}

void Command::rememberFlagWords()
{
    if (!connectionSerialKnown || (registerMap != ClassicMap && registerMap != ExtendedMap))
        return;
    if (!flagMemory.valid || flagMemory.serial != connectionSerial ||
        flagMemory.map != registerMap) {
        flagMemory = FlagMemory();
        flagMemory.valid = true;
        flagMemory.serial = connectionSerial;
        flagMemory.map = registerMap;
    }
    for (int i = 0; i < ChannelSlots; ++i) {
        const bool classic = registerMap == ClassicMap;
        const bool wordTold = classic ? told(classicChannels[i].channelFlags)
                                      : told(extendedChannels[i].channelFlags);
        if (!wordTold)
            continue;
        flagMemory.words[i] =
            classic ? classicChannels[i].channelFlags : extendedChannels[i].channelFlags;
        flagMemory.known |= quint16(1u << i);
    }
}

bool Command::rememberedFlagWord(int channel, quint32& word) const
{
    if (channel < 0 || channel >= ChannelSlots || !flagMemory.valid || !connectionSerialKnown ||
        flagMemory.serial != connectionSerial || flagMemory.map != registerMap ||
        !(flagMemory.known & (1u << channel)))
        return false;
    word = flagMemory.words[channel];
    return true;
}

void Command::adoptSerialNumber(const quint32& serial, quint16 page, quint16 reg, quint16 count)
{
    const bool another = connectionSerialKnown && serial != connectionSerial;
    if (!another) {
        connectionSerial = serial;
        connectionSerialKnown = true;
        lineConfirmed = true;
        return;
    }
    // What the detector before it told of its flag words stays its own.
    rememberFlagWords();
    connectionSerial = serial;
    lineConfirmed = false;
    anotherDetectorFound = true;
    // Another detector on the same line: what this read road has brought so far is
    // its own, everything else was told by the one before it. The model code was
    // read and compared just before (another one forgets everything itself).
    std::bitset<ToldByteCount> keep;
    if (readScopeDepth > 0)
        keep = readScopeBytes;
    forEachReadField(3, page, reg, count,
                     [&](const quint8* p, int n) { setToldIndexes(keep, p, n); });
    const bool modelTold = told(modelCode);
    toldBytes &= keep;
    if (modelTold)
        markTold(&modelCode, sizeof modelCode);
}

Command::ImageRead::ImageRead(Command& command)
    : c(command), before(std::make_unique<ImageBackup>(command))
{
    if (c.readScopeDepth++ == 0)
        c.readScopeBytes.reset();
}

Command::ImageRead::~ImageRead()
{
    --c.readScopeDepth;
    if (kept)
        return;
    // The image goes back to what it was, and none of it counts as told any more.
    before->restore(c);
    c.forgetTold();
}
