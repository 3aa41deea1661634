// The four exchanges: request out, reply gathered until the line falls silent,
// CRC checked, dispatched, and the whole thing repeated until accepted.

#include "command.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QThread>

#include <cstring>

namespace
{

enum class Preamble { None, BeforeFirstAttempt, BeforeEveryAttempt };
enum class Settle { AfterEveryQuickFailure, AfterFirstFailureOnly };

constexpr int SettleWaitMs = 500;
// A line that keeps chattering never ends a reply by silence; give up after this.
constexpr int MaxGatherMs = 2000;

void spinUntil(const QElapsedTimer& clock, qint64 ms)
{
    // The device needs this quiet time after a garbled frame; nothing else may
    // run meanwhile (no event processing), only the thread sleeps.
    while (clock.elapsed() < ms)
        QThread::msleep(1);
}

void putBe16(quint8* p, quint16 v)
{
    p[0] = quint8(v >> 8);
    p[1] = quint8(v & 0xFF);
}

void putBe32(quint8* p, quint32 v)
{
    p[0] = quint8(v >> 24);
    p[1] = quint8(v >> 16);
    p[2] = quint8(v >> 8);
    p[3] = quint8(v & 0xFF);
}

} // namespace

struct Command::ExchangeSettings {
    int attempts;
    int writeWaitMs;
    int firstReplyMs;
    int betweenChunksMs;
    Preamble preamble;
    int preambleWrittenMs;
    int preambleReadMs;
    Settle settle;
};

void Command::sendPreamble(int writtenMs, int readMs)
{
    // The first five bytes of the frame alone wake the device's receiver; the
    // device drops them, and whatever comes back is discarded by the next clear.
    serialPort.clear(QSerialPort::AllDirections);
    serialPort.write(reinterpret_cast<const char*>(requestBuffer), 5);
    serialPort.waitForBytesWritten(writtenMs);
    serialPort.waitForReadyRead(readMs);
}

bool Command::gatherReply(QByteArray& reply, int firstReplyMs, int betweenChunksMs,
                          TransactionResult& result)
{
    if (!serialPort.waitForReadyRead(firstReplyMs)) {
        result = ResultNoReply;
        return false;
    }
    QElapsedTimer gathering;
    gathering.start();
    reply += serialPort.readAll();
    while (reply.size() <= ReplyBufferSize && gathering.elapsed() < MaxGatherMs &&
           serialPort.waitForReadyRead(betweenChunksMs))
        reply += serialPort.readAll();
    if (reply.size() > ReplyBufferSize || gathering.elapsed() >= MaxGatherMs) {
        // More than any reply can hold, or a line that never falls silent.
        result = ResultMismatch;
        return false;
    }
    return true;
}

TransactionResult Command::runExchange(int frameLength, quint16 requested, quint16 count,
                                       const ExchangeSettings& s)
{
    crc16(requestBuffer, frameLength);
    const int total = frameLength + 2;

    if (s.preamble == Preamble::BeforeFirstAttempt)
        sendPreamble(s.preambleWrittenMs, s.preambleReadMs);

    TransactionResult result = ResultNoReply;
    bool settled = false;
    QElapsedTimer clock;
    for (int attempt = 0; attempt < s.attempts; ++attempt) {
        if (s.preamble == Preamble::BeforeEveryAttempt)
            sendPreamble(s.preambleWrittenMs, s.preambleReadMs);

        serialPort.clear(QSerialPort::AllDirections);
        serialPort.write(reinterpret_cast<const char*>(requestBuffer), total);
        QByteArray reply;
        clock.start();

        if (!serialPort.waitForBytesWritten(s.writeWaitMs)) {
            serialPort.close();
            serialPort.open(QIODevice::ReadWrite);
            result = ResultWriteTimeout;
            continue;
        }
        if (!gatherReply(reply, s.firstReplyMs, s.betweenChunksMs, result))
            continue;
        const qint64 took = clock.elapsed();

        if (quint16(reply.size()) == 0) {
            result = ResultCrcError;
            continue;
        }
        memcpy(replyBuffer, reply.constData(), size_t(reply.size()));
        const int length = reply.size();

        if (crcMatches(replyBuffer, length)) {
            result = dispatchReply(replyBuffer, length, requested, count, requestBuffer[1]);
            // A well-formed exception to this very request, whatever its code (a malformed
            // one or one to another function is none).
            if (exceptionIsAnswer && (replyBuffer[1] & 0x80) && length >= 5 &&
                replyAnswers(requestBuffer[1], replyBuffer[1])) {
                exceptionAnswered = true;
                return result;
            }
            if (result == ResultOk)
                return ResultOk;
            continue;
        }

        clock.restart();
        if (s.settle == Settle::AfterEveryQuickFailure) {
            if (took < SettleWaitMs)
                spinUntil(clock, SettleWaitMs);
        } else if (!settled) {
            settled = true;
            spinUntil(clock, SettleWaitMs);
        }
        result = ResultCrcError;
    }
    return result;
}

TransactionResult Command::transact(quint16 functionCode, quint16 page, quint16 reg, quint16 count)
{
    // A refusal speaks for the exchange that was refused, not for one after it.
    clearRefusals();
    if (count == 0)
        return ResultOk;
    // Pages 0-9 are channels; anything else above them but the device page would
    // land on a page the image has no record for.
    if ((page > 9 && page != DevicePage) || reg > 0x0FFF)
        return ResultMismatch;

    const quint16 address = quint16((page << 12) | reg);
    int length = 0;
    quint16 requested = 0;
    switch (functionCode) {
    case 3:
    case 4:
        requestBuffer[0] = quint8(modbusAddress & 0xFF);
        requestBuffer[1] = quint8(functionCode);
        putBe16(requestBuffer + 2, address);
        putBe16(requestBuffer + 4, count);
        if (connected == 0)
            return ResultOk;
        length = 6;
        requested = address;
        break;
    case 16: {
        // The two layouts give the same register numbers other meanings: until a
        // probe of this connection has told which one the device uses (after a
        // firmware upload, until the next read), a write of the image would land
        // on the wrong fields. Nothing goes out.
        if (!registerMapKnown() && !writableBeforeProbe(page, reg, count)) {
            writeRefusedUnknownLayout = true;
            return ResultNotSent;
        }
        // A write carries only what this device told in this connection (or what
        // the program or the operator set): another device's values, or the zeros
        // of an image no read filled, never go out as this device's. A block some
        // firmware lacks and this device did not tell is left out, and is no
        // failure; any other such write is refused before a byte goes out.
        if (!writeCarriesOnlyTold(page, reg, count)) {
            if (optionalBlock(page, reg, count)) {
                writeSkippedUntold = true;
                return ResultOk;
            }
            writeRefusedUntold = true;
            return ResultNotSent;
        }
        int built = buildWriteMultiple(address, count, requestBuffer);
        if (connected == 0)
            return ResultOk;
        if (built <= 8)
            return TransactionResult(built);
        // Only into the detector whose values the image holds: a detector swapped on the
        // cable is told apart by its serial number before the command's first write. The
        // check's read takes the request buffer: the frame is built again after it.
        if (lineCheckApplies(page, reg, count)) {
            const TransactionResult line = confirmDetectorOnLine();
            if (line != ResultOk)
                return line;
            built = buildWriteMultiple(address, count, requestBuffer);
        }
        length = built;
        requested = reg;
        break;
    }
    default:
        return connected ? ResultNotSent : ResultOk;
    }

    const bool t6 = modelCode == ModelT6;
    ExchangeSettings s{10,
                       50,
                       timeouts[t6 ? TimeoutFirstReplyT6 : TimeoutFirstReply],
                       timeouts[TimeoutBetweenChunks],
                       t6 ? Preamble::None : Preamble::BeforeFirstAttempt,
                       10,
                       20,
                       Settle::AfterEveryQuickFailure};
    const TransactionResult result = runExchange(length, requested, count, s);
    // The map probe's exception is the classic device's answer, not a failure.
    if (result != ResultOk && functionCode != 16 && !exceptionIsAnswer)
        readFailed(quint8(functionCode), page, reg, count);
    // A serial number the device took (the production level may set it) is the one this
    // detector answers with from now on: its next read is no other detector's.
    const quint16 serialRegister =
        registerMap == ClassicMap ? RegClassicSerialNumber : RegExtendedSerialNumber;
    if (result == ResultOk && functionCode == 16 && page == 0 && reg <= serialRegister &&
        quint32(reg) + count >= quint32(serialRegister) + 2 &&
        (registerMap == ClassicMap || registerMap == ExtendedMap) && connectionSerialKnown)
        connectionSerial =
            registerMap == ClassicMap ? classicDevice.serialNumber : extendedDevice.serialNumber;
    return result;
}

TransactionResult Command::readArchiveBlock(quint16 functionCode, quint16 /*page*/,
                                            quint16 firstRecord, quint16 count)
{
    clearRefusals();
    if (functionCode != 12)
        return connected ? ResultNotSent : ResultOk;
    requestBuffer[0] = quint8(modbusAddress & 0xFF);
    requestBuffer[1] = 12;
    putBe16(requestBuffer + 2, firstRecord);
    putBe16(requestBuffer + 4, count);
    if (connected == 0)
        return ResultOk;
    ExchangeSettings s{10,
                       50,
                       timeouts[TimeoutArchiveFirstReply],
                       timeouts[TimeoutArchiveBetweenChunks],
                       Preamble::None,
                       0,
                       0,
                       Settle::AfterFirstFailureOnly};
    return runExchange(6, firstRecord, count, s);
}

TransactionResult Command::writeDataBlock(quint16 functionCode, quint32 address, const quint8* data,
                                          int length)
{
    clearRefusals();
    if (functionCode != 14 && functionCode != 15)
        return connected ? ResultNotSent : ResultOk;
    // The frame and its CRC must fit the 256-byte request buffer.
    if (length < 0 || length > MaxDataBlockLength || (length > 0 && data == nullptr))
        return ResultMismatch;
    requestBuffer[0] = quint8(modbusAddress & 0xFF);
    requestBuffer[1] = quint8(functionCode);
    putBe32(requestBuffer + 2, address);
    requestBuffer[6] = quint8(length);
    if (length > 0)
        memcpy(requestBuffer + 7, data, size_t(length));
    if (connected == 0)
        return ResultOk;
    ExchangeSettings s{15,
                       100,
                       timeouts[TimeoutDataBlockFirstReply],
                       timeouts[TimeoutDataBlockBetweenChunks],
                       Preamble::BeforeFirstAttempt,
                       10,
                       20,
                       Settle::AfterFirstFailureOnly};
    return runExchange(7 + length, quint16(address & 0xFFFF), 0, s);
}

TransactionResult Command::findArchiveRange(quint16 functionCode, quint32 startTicks,
                                            quint32 stopTicks)
{
    clearRefusals();
    if (functionCode != 20)
        return connected ? ResultNotSent : ResultOk;
    requestBuffer[0] = quint8(modbusAddress & 0xFF);
    requestBuffer[1] = 20;
    putBe32(requestBuffer + 2, startTicks);
    putBe32(requestBuffer + 6, stopTicks);
    if (connected == 0)
        return ResultOk;
    ExchangeSettings s{2,
                       50,
                       timeouts[TimeoutRangeFirstReply],
                       timeouts[TimeoutRangeBetweenChunks],
                       modelCode == ModelT2Classic ? Preamble::BeforeEveryAttempt : Preamble::None,
                       10,
                       10,
                       Settle::AfterFirstFailureOnly};
    return runExchange(10, quint16(startTicks & 0xFFFF), 0, s);
}

Command::MapProbe Command::probeExtendedMap()
{
    if (connected == 0)
        return registerMap == ExtendedMap ? MapProbe::Extended : MapProbe::Classic;
    exceptionAnswered = false;
    exceptionIsAnswer = true;
    const TransactionResult result = transact(4, DevicePage, RegMapProbe, 1);
    exceptionIsAnswer = false;
    // Only the exchange itself tells an exception answer: the reply buffer also
    // holds the garbled replies of attempts whose CRC failed.
    MapProbe answer = MapProbe::Unanswered;
    if (exceptionAnswered)
        answer = MapProbe::Classic;
    else if (result == ResultOk)
        answer = MapProbe::Extended;
    exceptionAnswered = false;
    registerMapProbed = answer != MapProbe::Unanswered;
    if (registerMapProbed) {
        probedModel = modelCode;
        lastReadFirmwareVersionKnown = false;
    }
    return answer;
}

bool Command::adoptProbedMap()
{
    const bool known = registerMapKnown();
    const MapProbe answer = probeExtendedMap();
    if (answer == MapProbe::Unanswered) {
        if (known && !registerMapBySilence)
            return false;
        // The first probe for this device, or the device that always stays silent
        // on 2457: its silence is the classic answer.
        registerMapProbed = true;
        if (!known) {
            probedModel = modelCode;
            lastReadFirmwareVersionKnown = false;
            if (registerMap != ClassicMap)
                forgetDevice();
            registerMap = ClassicMap;
            registerMapBySilence = true;
        }
        registerMapDecided = true;
        writeRefusedUnknownLayout = false;
        return true;
    }
    const quint16 probed = answer == MapProbe::Extended ? ExtendedMap : ClassicMap;
    // The other layout's image says nothing of this one.
    if (probed != registerMap)
        forgetDevice();
    registerMap = probed;
    registerMapDecided = true;
    registerMapBySilence = false;
    writeRefusedUnknownLayout = false;
    return true;
}

void Command::forgetLayout()
{
    registerMapProbed = false;
    registerMapDecided = false;
    connectionSerialKnown = false;
    lineConfirmed = false;
    anotherDetectorFound = false;
    // Another device, or other firmware: nothing told before counts.
    forgetDevice();
}

namespace
{

// The firmware transfer's own registers and the end of the session: commands that carry
// nothing of the image and go to whatever device answers.
bool transferOrSessionRegister(quint32 r)
{
    switch (r) {
    case RegFirmwareStart:
    case RegFirmwareEndFlag:
    case RegFirmwareEndAddress:
    case RegBootloaderPowerOff:
    case RegUpdatePrepare:
    case RegUpdateCancel:
    case RegUpdateStart:
    case RegEndSession:
        return true;
    default:
        return false;
    }
}

// Whether every register of a device-page write is one of `which`.
template <typename Which> bool allRegisters(quint16 reg, quint16 count, Which&& which)
{
    for (quint32 r = reg; r < quint32(reg) + count; ++r)
        if (!which(r))
            return false;
    return true;
}

} // namespace

bool Command::writableBeforeProbe(quint16 page, quint16 reg, quint16 count)
{
    return page == DevicePage && allRegisters(reg, count, [](quint32 r) {
               return transferOrSessionRegister(r) || r == RegRestoreFactory ||
                      r == RegBleBootloader || r == RegPowerOff;
           });
}

void Command::beginLineCommand()
{
    lineConfirmed = false;
    anotherDetectorFound = false;
}

bool Command::lineCheckApplies(quint16 page, quint16 reg, quint16 count) const
{
    // A read road reads the serial number itself; its clock write goes to whoever answers
    // and is told apart by the road's own read.
    if (connected == 0 || lineCheckExempt || readScopeDepth > 0)
        return false;
    // The firmware upload has checks of its own; the end of the session goes to whoever is
    // on the line.
    if (page == DevicePage && allRegisters(reg, count, transferOrSessionRegister))
        return false;
    // The bootloader (and a model without parameter pages) has no serial number to ask.
    return !wholeReadBlocks().isEmpty();
}

TransactionResult Command::confirmDetectorOnLine()
{
    if (connected == 0 || wholeReadBlocks().isEmpty())
        return ResultOk;
    if (!anotherDetectorFound && !lineConfirmed) {
        const bool classic = registerMap == ClassicMap;
        quint32& field = classic ? classicDevice.serialNumber : extendedDevice.serialNumber;
        // The image's serial number is what the write carries (the operator's edit at the
        // production level, a configuration file's): the check only compares, and the
        // same detector's answer leaves a told field as it was.
        const quint32 imageValue = field;
        const int first = toldIndex(&field);
        std::bitset<sizeof field> imageTold;
        for (size_t i = 0; i < sizeof field; ++i)
            imageTold[i] = toldBytes.test(size_t(first) + i);
        const bool compared = connectionSerialKnown;
        const TransactionResult read =
            transact(3, 0, classic ? RegClassicSerialNumber : RegExtendedSerialNumber, 2);
        if (read == ResultOk && compared && lineConfirmed && !anotherDetectorFound &&
            imageTold.all()) {
            field = imageValue;
            for (size_t i = 0; i < sizeof field; ++i)
                toldBytes[size_t(first) + i] = imageTold[i];
        }
        if (read != ResultOk)
            return read;
        // A reply that brought no serial number tells nothing of who answered.
        if (!lineConfirmed && !anotherDetectorFound)
            return ResultMismatch;
    }
    if (anotherDetectorFound) {
        writeRefusedOtherDetector = true;
        return ResultNotSent;
    }
    return ResultOk;
}

bool Command::firmwareVersionChanged()
{
    const bool changed = lastReadFirmwareVersionKnown && firmwareVersion != lastReadFirmwareVersion;
    lastReadFirmwareVersion = firmwareVersion;
    lastReadFirmwareVersionKnown = true;
    return changed;
}
