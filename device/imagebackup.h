#pragma once

// The parts of Command that a register reply may store into, kept aside so that
// a reply refused half-way (an unmapped register, a short block), or a read road
// that fails before its end, leaves them as they were.

#include "command.h"

#include <cstring>

struct ImageBackup {
    explicit ImageBackup(const Command& c) { copy(c, *this); }
    void restore(Command& c) const { copy(*this, c); }

    ClassicChannelRecord classicChannels[ChannelSlots];
    ClassicDeviceBlock classicDevice;
    quint32 classicSpareWord;
    ClassicZeroTable classicExtras[ChannelSlots];
    quint32 classicLanguage;
    ExtendedChannelRecord extendedChannels[ChannelSlots];
    ExtendedDeviceBlock extendedDevice;
    quint32 extendedSpareWord;
    quint32 extendedLanguage;
    quint16 modelCode;
    quint16 firmwareVersion;
    float tempSensorCalibration;
    quint8 bleMac[6];
    quint8 loraId[8];
    quint8 firmwareEndFlag;
    quint64 firmwareEndAddress;
    std::bitset<Command::ToldByteCount> toldBytes;
    bool archiveClearRequested;

private:
    template <typename From, typename To> static void copy(const From& f, To& t)
    {
        memcpy(t.classicChannels, f.classicChannels, sizeof t.classicChannels);
        t.classicDevice = f.classicDevice;
        t.classicSpareWord = f.classicSpareWord;
        memcpy(t.classicExtras, f.classicExtras, sizeof t.classicExtras);
        t.classicLanguage = f.classicLanguage;
        memcpy(t.extendedChannels, f.extendedChannels, sizeof t.extendedChannels);
        t.extendedDevice = f.extendedDevice;
        t.extendedSpareWord = f.extendedSpareWord;
        t.extendedLanguage = f.extendedLanguage;
        t.modelCode = f.modelCode;
        t.firmwareVersion = f.firmwareVersion;
        t.tempSensorCalibration = f.tempSensorCalibration;
        memcpy(t.bleMac, f.bleMac, sizeof t.bleMac);
        memcpy(t.loraId, f.loraId, sizeof t.loraId);
        t.firmwareEndFlag = f.firmwareEndFlag;
        t.firmwareEndAddress = f.firmwareEndAddress;
        t.toldBytes = f.toldBytes;
        t.archiveClearRequested = f.archiveClearRequested;
    }
};
