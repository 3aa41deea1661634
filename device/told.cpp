// What the device now connected has told: one bit per byte of the image parts
// the register maps fill, and the read scope that lets a road's blocks reach
// the image together.

#include "command.h"
#include "imagebackup.h"

namespace
{

struct Part {
    quintptr begin;
    size_t size;
};

} // namespace

int Command::toldIndex(const void* byte) const
{
    // In the order of ToldByteCount's sum.
    const Part parts[] = {
        {quintptr(classicChannels), sizeof classicChannels},
        {quintptr(&classicDevice), sizeof classicDevice},
        {quintptr(&classicSpareWord), sizeof classicSpareWord},
        {quintptr(classicExtras), sizeof classicExtras},
        {quintptr(&classicLanguage), sizeof classicLanguage},
        {quintptr(extendedChannels), sizeof extendedChannels},
        {quintptr(&extendedDevice), sizeof extendedDevice},
        {quintptr(&extendedSpareWord), sizeof extendedSpareWord},
        {quintptr(&extendedLanguage), sizeof extendedLanguage},
        {quintptr(&modelCode), sizeof modelCode},
        {quintptr(&firmwareVersion), sizeof firmwareVersion},
        {quintptr(bleMac), sizeof bleMac},
        {quintptr(loraId), sizeof loraId},
        {quintptr(&tempSensorCalibration), sizeof tempSensorCalibration},
    };
    const quintptr at = quintptr(byte);
    int index = 0;
    for (const Part& part : parts) {
        if (at >= part.begin && at - part.begin < part.size)
            return index + int(at - part.begin);
        index += int(part.size);
    }
    return -1;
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
        if (index >= 0)
            toldBytes.set(size_t(index));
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

Command::ImageRead::ImageRead(Command& command)
    : c(command), before(std::make_unique<ImageBackup>(command))
{
}

Command::ImageRead::~ImageRead()
{
    if (!kept)
        before->restore(c);
}
