#pragma once

#include "parameterimage.h"
#include "types.h"

#include <QObject>
#include <QSerialPort>
#include <QString>
#include <QVector>

#include <bitset>
#include <functional>
#include <memory>

class QProgressDialog;
class QWidget;
struct ImageBackup;
class QByteArray;
class QDateTime;

// Reply time-outs of the four exchanges, in milliseconds (indexes into Command::timeouts).
enum TimeoutIndex {
    TimeoutFirstReply = 0,
    TimeoutFirstReplyT6 = 1,
    TimeoutBetweenChunks = 2,
    TimeoutArchiveFirstReply = 4,
    TimeoutArchiveBetweenChunks = 5,
    TimeoutDataBlockFirstReply = 7,
    TimeoutDataBlockBetweenChunks = 8,
    TimeoutRangeFirstReply = 10,
    TimeoutRangeBetweenChunks = 11,
    TimeoutCount = 12,
};

constexpr int RequestBufferSize = 256;
constexpr int ReplyBufferSize = 3000;
constexpr int MaxDataBlockLength = 247;
constexpr int MaxArchiveRecordsPerReply = 25;
constexpr int ArchiveBlockSize = 3000;
constexpr int LogRecordSize = 264;

// The device link: serial port, Modbus RTU frames, exchanges, login and device
// state and the parameter image. There is exactly one, the global `command`.
class Command : public QObject
{
public:
    Command();
    ~Command() override;

    // --- exchanges ---
    TransactionResult transact(quint16 functionCode, quint16 page, quint16 reg, quint16 count);
    TransactionResult readArchiveBlock(quint16 functionCode, quint16 page, quint16 firstRecord,
                                       quint16 count);
    TransactionResult writeDataBlock(quint16 functionCode, quint32 address, const quint8* data,
                                     int length);
    TransactionResult findArchiveRange(quint16 functionCode, quint32 startTicks, quint32 stopTicks);
    // The map probe (input register 2457 of the device page). A reply means the
    // extended layout; a classic device answers with an exception: that is its
    // answer, not a fault, and is not asked again. Silence, CRC errors or a reply
    // that is neither after every attempt decide nothing: Unanswered, and the
    // layout stays as it was. Offline the current layout is the answer. An answer
    // marks the layout as asked for the model now set, and forgets the firmware
    // version of the last read.
    enum class MapProbe { Extended, Classic, Unanswered };
    MapProbe probeExtendedMap();
    // Probes and takes the answer as registerMap. While no probe has decided the
    // layout of the device now connected (see registerMapKnown), silence decides
    // too: older classic firmware never answers 2457 at all, so no answer means
    // ClassicMap. Once a probe has decided it, an unanswered probe keeps that
    // layout: when the device's silence decided it, silence is its answer (true);
    // otherwise the line failed (false, nothing is decided).
    bool adoptProbedMap();
    // What the probes have told, changed only here and by these transitions:
    // - forgetLayout: another device may answer (a new connection), or the same one
    //   with other firmware (an upload, a read that found another version). Nothing
    //   is decided any more: no image write goes out before the next probe decides.
    // - probeLayoutAgain: a read failed; the next read asks again, and a layout
    //   decided before stays decided (a flaky line does not change the map).
    void forgetLayout();
    void probeLayoutAgain() { registerMapProbed = false; }
    // - readRoadFailed: a read road failed. The device on the line may not be the one
    //   that told the image (a detector swapped on the cable fails a read like a broken
    //   line does), so nothing told before counts until a whole read succeeds; the
    //   layout is asked again (probeLayoutAgain).
    void readRoadFailed()
    {
        probeLayoutAgain();
        forgetTold();
    }
    // Whether the next read must ask the layout: not asked since the last failure or
    // the last forgetLayout, or asked for another model than the one now set.
    bool layoutToBeProbed() const { return !registerMapProbed || modelCode != probedModel; }
    // Whether a probe of this connection decided the layout of the device now
    // connected: a write in any other layout would scatter its blocks over the wrong
    // registers. Offline the layout is the one chosen and always known.
    bool registerMapKnown() const
    {
        return connected == 0 || (registerMapDecided && probedModel == modelCode);
    }
    // Whether a function-16 write of these registers may go out before a probe has
    // told the layout: only the commands that no layout gives another meaning and
    // that carry nothing of the image (the firmware transfer's own registers,
    // power-off, end of session, restore factory settings, the BLE module's
    // update mode). Every other write waits for the probe.
    static bool writableBeforeProbe(quint16 page, quint16 reg, quint16 count);
    // Whether the last exchange was a function-16 write refused because no probe of
    // this connection has told the layout (nothing was sent, the result ResultNotSent).
    // Set by that refusal; cleared when the next exchange of any kind starts, and by a
    // probe that decides the layout. The place that reports a failed exchange tells
    // the operator to read the device first when it is set: only the command whose
    // write was refused says so, never a read that failed after it.
    bool writeRefusedForLayout() const { return writeRefusedUnknownLayout && !registerMapKnown(); }

    // --- the detector on the line ---
    // A detector swapped on the cable without a new connection answers a write as the old
    // one did: the image's values would go into the wrong detector, a log transfer would
    // file its records under the old one's serial number. So every command (a button, a
    // timer tick: one outcome, see statusline) first reads the serial number of the
    // detector on the line, once, before its first write: page 0 only, the serial read or
    // channel 0's settings block (the copies on the other channel pages may be left 0 by
    // the device). A log transfer asks for the same check before it touches a file.
    // Not checked: the writes inside a read road (its clock; the road reads the serial
    // number itself), the firmware upload's registers (it has checks of its own), the end
    // of the session, the calibration switch-off (owed to the detector that took the
    // switch-on) and models without a parameter image (the bootloader).
    // - beginLineCommand / endLineCommand: a command starts or ends; nothing is checked.
    void beginLineCommand();
    void endLineCommand() { beginLineCommand(); }
    // The check itself: ResultOk when the detector on the line is the one the image was
    // told by (offline, or nothing to compare: ResultOk); ResultNotSent, with
    // writeRefusedForAnotherDetector, when another serial number answered (what the last
    // detector told is forgotten); else the failed read's result (nothing is known).
    TransactionResult confirmDetectorOnLine();
    // Whether the last exchange was a write (or the check before a log transfer) refused
    // because another detector is on the line; cleared when the next exchange starts.
    // Every later write of the same command is refused so too.
    bool writeRefusedForAnotherDetector() const { return writeRefusedOtherDetector; }
    // The serial number the detector on the line told last (the other one after such a
    // refusal).
    quint32 lineSerialNumber() const { return connectionSerial; }

    // --- what the device now connected has told ---
    // Every byte of the image, and of the identification fields the register maps
    // fill, is told or not. An answered read tells the fields it brought; the
    // program tells the values it sets itself (the clock); a loaded configuration
    // file tells what it filled; an operator's value typed for a write that goes
    // out at once counts as told. Everything is forgotten with the device: a new
    // connection, an upload or other firmware (forgetLayout), another model code
    // or serial number read (adoptSerialNumber), another layout probed, and every
    // read of the image that fails (readFailed). Offline everything counts as told:
    // nothing is sent, and the image is the operator's own.
    bool told(const void* field, size_t size) const;
    template <typename T> bool told(const T& field) const { return told(&field, sizeof field); }
    // The operator's own value of a field, set for a write that goes out with it.
    template <typename T> void markTyped(const T& field) { markTold(&field, sizeof field); }
    // A value the program sets itself from what is told (a calibration point taken
    // from the ADC reading the device reported).
    template <typename T> void markSetByProgram(const T& field) { markTold(&field, sizeof field); }
    // Takes a configuration file into the image: `fill` copies the file's bytes into
    // the image. The file's values stay only in the fields that the logged-in level's
    // full write sends (levelWrites(true); a block some firmware lacks only where this
    // device told it, as the save leaves it out otherwise), and count as the
    // operator's own there. Every other field keeps the value and the told state it
    // had: the display language, the registers outside the level and the words no
    // write sends are never taken from a file as the device's. Nor is the device's
    // state, wherever a write sends it: the status words, the measurements, the device
    // flags outside the file's mask and bit 7, the channels' calibration request and
    // mode bits (see keepDeviceState).
    void takeConfiguration(const std::function<void()>& fill);
    // Whether the registers of a function-16 write carry only what is told (or
    // exempt: fixed values, command registers, the operator's own values).
    bool writeCarriesOnlyTold(quint16 page, quint16 reg, quint16 count) const;
    // A function-3/4 read that failed: the device on the line may not be the one that
    // told the image, so nothing told counts any more. A block some firmware lacks
    // and the reads whose answer counts for nothing (optionalRead) lose only their
    // own fields. Called by transact for every read but the map probe.
    void readFailed(quint8 function, quint16 page, quint16 reg, quint16 count);
    // How many reads of the image have failed so far (each forgot what was told): a road
    // whose page made a read of its own learns from it that the read failed.
    quint32 failedReadCount() const { return failedReads; }
    // The reads whose failure fails no road: the optional blocks, the BLE and LoRa
    // identification and the display language.
    bool optionalRead(quint8 function, quint16 page, quint16 reg, quint16 count) const;
    // Whether a function-3/4 read of these registers would tell every field it
    // fills (the configuration file asks this of the blocks the roads send).
    bool readBlockTold(quint8 function, quint16 page, quint16 reg, quint16 count) const;
    // Calls field(bytes, size) for every field of the image a function-16 write of
    // these registers sends (none for fixed values and command registers). A register
    // that sends one bit of a flag word names the whole word, unless only whole fields
    // are asked for.
    enum WriteFields { AllFields, WholeFields };
    void forEachWriteField(quint16 page, quint16 reg, quint16 count,
                           const std::function<void(const quint8*, int)>& field,
                           WriteFields which = AllFields) const;
    // Calls bit(word, mask) for every register of such a write that sends one bit of a
    // 16-bit flag word (forEachWriteField names the whole word for it).
    void forEachWriteFlagBit(quint16 page, quint16 reg, quint16 count,
                             const std::function<void(const quint8*, quint16)>& bit) const;
    // Calls field(bytes, size) for every field of the image such a read fills.
    void forEachReadField(quint8 function, quint16 page, quint16 reg, quint16 count,
                          const std::function<void(const quint8*, int)>& field) const;
    // Marks a field as told: the register maps for what a reply brought.
    void markTold(const void* field, size_t size);
    // A field that no longer holds what the device told (cleared for want of it).
    void markUntold(const void* field, size_t size);
    // The blocks a model or firmware may lack (the read roads ignore their
    // failure): a write of one that this device did not tell is skipped, not sent,
    // and is no failure.
    bool optionalBlock(quint16 page, quint16 reg, quint16 count) const;
    // Whether the last exchange was a function-16 write refused because it carried a
    // field the device now connected has not told (nothing was sent, ResultNotSent),
    // or a road refused as a whole by writesTold. Cleared when the next exchange starts.
    bool writeRefusedForUntold() const { return writeRefusedUntold; }
    // Whether the last function-16 write was an optional block skipped as untold.
    bool lastWriteSkipped() const { return writeSkippedUntold; }

    // A read road's blocks reach the image together, or not at all. Held over the
    // blocks of one road: each block lands in the image as it is answered, and
    // unless keep() is called before the scope ends, everything goes back to what
    // it was at the start (the image, what counts as told, a pending archive
    // clear): a failed read leaves the operator's edits and the pages as they
    // were, and never a mix of this read and an earlier one.
    // A road that fails leaves nothing told at all (readRoadFailed): whatever it had
    // read, the device on the line is not known to be the one that told the image.
    class [[nodiscard]] ImageRead
    {
    public:
        explicit ImageRead(Command& command);
        ~ImageRead();
        ImageRead(const ImageRead&) = delete;
        ImageRead& operator=(const ImageRead&) = delete;
        void keep() { kept = true; }

    private:
        Command& c;
        std::unique_ptr<ImageBackup> before;
        bool kept = false;
    };
    // A device changes its layout only with new firmware. Called after the blocks of
    // a successful read: records the firmware version the image now holds and tells
    // whether it differs from the one an earlier read recorded since the last probe
    // (then the layout must be asked again).
    bool firmwareVersionChanged();

    // Checks a reply whose CRC matched. `length` is the reply's length with its CRC,
    // `count` the number of registers or records asked for (3, 4, 12), `requestFunction`
    // the function of the request. A reply of another function than the one asked
    // (or its exception) is ResultMismatch and changes nothing.
    TransactionResult dispatchReply(const quint8* reply, int length, quint16 requested,
                                    quint16 count, quint8 requestFunction);
    TransactionResult parseArchiveBlock(const quint8* reply, int length, quint16 count);

    // Register maps (holding registers of both layouts, input registers).
    TransactionResult parseHoldingRegisters(const quint8* reply, quint16 address);
    TransactionResult parseInputRegisters(const quint8* reply, quint16 address);
    int buildWriteMultiple(quint16 address, quint16 count, quint8* frame);

    bool putRegister(quint16 value);
    bool takeRegister(quint16& out);
    void takeRegister();

    // --- composite operations ---
    // One block of a read (function 3 or 4; page, first register, count); an
    // optional block is one some firmware lacks, whose failure fails nothing.
    struct ImageBlock {
        quint8 function;
        quint16 page;
        quint16 reg;
        quint16 count;
        bool optional;
    };
    // The read of the whole image of the model and layout now set: the first read
    // of a connection, and what a configuration file holds of the device.
    QVector<ImageBlock> wholeReadBlocks() const;
    // Reads the blocks into the image together: false, with nothing taken, at the
    // first block that is not optional and fails.
    bool readBlocks(const QVector<ImageBlock>& blocks);
    // Whether every block of wholeReadBlocks that is not optional is told.
    bool wholeImageTold() const;
    // The serial number alone (channel page 0): the reads of the measurements only ("Авто",
    // the calibration page's poll) bring no settings block, and without it a detector
    // swapped on the line would go unnoticed (see adoptSerialNumber).
    bool readSerialNumber();
    // Mode 1: the read road's read (the clock written first); 2: the calibration
    // page's poll of the measurements, results ignored; any other: the whole image
    // (wholeReadBlocks). Modes 1 and 0 take their blocks into the image together,
    // or nothing when one that counts fails.
    bool readAllParameters(int mode, bool measurementsOnly);
    bool writeAllParameters(bool withAdcPoints);
    // The extended map's writes of writeAllParameters for the logged-in level, in order
    // (after the clock).
    QVector<ImageBlock> levelWriteBlocks(bool withAdcPoints) const;
    // Whether every write of a road carries only told values (optional blocks aside):
    // false, with the refusal recorded as writeRefusedForUntold, when one would not, so
    // that the road sends nothing at all rather than the part before it.
    bool writesTold(const QVector<ImageBlock>& writes);
    // The writes of a list that writesTold passed (the archive block with the device's
    // own pointers): false at the first that fails.
    bool writeAll(const QVector<ImageBlock>& writes);
    // The archive block (device page 528 x 6), which goes out with the device's own pointers.
    static bool isArchiveBlock(const ImageBlock& b);
    // Calls field(bytes, size) for every field of the image a write of the block carries
    // (the archive block: its switch and intervals, not the pointers).
    void forEachCarriedField(const ImageBlock& b,
                             const std::function<void(const quint8*, int)>& field,
                             WriteFields which = AllFields) const;
    // The fields a list of writes sends, no longer told: what a write of them that
    // failed or never went out leaves unknown (a lost reply may have been taken).
    void untellWrites(const QVector<ImageBlock>& writes);
    // The writes of "Сохранить параметры" (fullWrite false) or of the full write (the
    // configuration load, the factory save; true) for the logged-in level, in either
    // layout, in order, after the clock.
    QVector<ImageBlock> levelWrites(bool fullWrite) const;
    // The classic map's writes of levelWrites.
    QVector<ImageBlock> classicLevelWriteBlocks(bool fullWrite) const;
    // Sets the clock fields to now and writes them, as the classic model writes its
    // clock (page 0: 256 x 2 on the T2 models, 254 x 4 on the others).
    bool writeClassicClock();
    // The classic map's save or full write: nothing at all when a block would carry
    // an untold value, else the clock and then the blocks.
    bool writeClassicLevel(bool fullWrite);
    // The channel set-up page's write, commit and read-back; readBack tells whether the
    // read-back after a committed write succeeded.
    bool writeSettingsBlocks(bool* readBack = nullptr);
    // Calibration mode (bit 8 of a channel's flag word) of every channel that is on
    // and takes part in it. On: a channel whose mode this link has not switched on
    // yet, or whose image lost the bit to a read, is written with the bit set; only
    // a write the device accepted turns the channel's mode on, in the image and
    // here. A refused, failed or unanswered write leaves both as they were. Off:
    // every such channel, and every channel that still owes a switch-off, is
    // written with the bit clear, and the mode counts as off whatever the device
    // answers, so every later write clears the bit again.
    // Returns the writes' results together (ResultOk when nothing was to be sent).
    unsigned setCalibrationMode(bool on);
    // Whether a calibration procedure has the mode on: some channel's switch-on was
    // accepted since the last switch-off. While a channel's mode is off, no write
    // frame carries bit 8 in its flag word (see buildWriteMultiple).
    bool calibrationModeOn() const { return calibrationModeChannels != 0; }
    // Whether some channel owes the device a switch-off: a switch-on frame of it
    // went out (the device may have carried it out though its reply was refused,
    // damaged or lost), and no switch-off frame has gone out since. A write the
    // link refused before a byte went out (layout not told, untold values) owes
    // nothing, and a switch-off refused so still owes. Every way out of a procedure
    // switches off while this holds.
    bool calibrationModeOwed() const { return calibrationModeOwedChannels != 0; }
    // The index of the oldest log record, from the raw archive pointers of the
    // image (which stay as the device has them).
    qint64 archiveOldestIndex() const;
    // Re-reads the archive pointers (start and current, device page 529-532) right
    // before a save sends the archive block, so that the device gets its own
    // pointers back; the switch and the intervals keep the operator's edits. Not
    // after "Очистка архива" (archiveClearPending()): then the zeros go out, once.
    bool refreshArchivePointers();
    // The archive block (device page 528 x 6) with the device's own pointers, or
    // the zeros of a pending clear.
    TransactionResult writeArchiveBlock();
    // "Очистка архива": the image's archive pointers (start and current) zero, and the
    // next save sends these zeros, once, instead of the device's own pointers. Nothing
    // happens outside the two maps.
    void clearArchivePointers();
    // An unsaved clear is dropped as any unsaved edit is: by a disconnection and by a
    // rebuild of the interface (and here by a read that brings the archive pointers
    // in, and by the save that sent the zeros). A failed or refused read leaves it,
    // with the zeros.
    void dropArchiveClear() { archiveClearRequested = false; }
    bool archiveClearPending() const { return archiveClearRequested; }
    bool longVersionBlock() const;
    // The PC time in device ticks, and the clock fields (deviceClock, utcOffset)
    // of a layout's device block set to it.
    quint32 deviceTimeNow() const;
    void setClockFieldsNow(quint16 map);
    // The channel slots the model uses: channelCount, never more than the image holds.
    quint16 channelSlotsInUse() const { return qMin<quint16>(channelCount, ChannelSlots); }

    float unitFactor(int channel) const;
    // Whether every field unitFactor reads of the channel was told: a value shown in the
    // display unit needs it, or it would be shown in another device's unit.
    bool unitFactorTold(int channel) const;
    // The same factor for another display unit (0-3) with the channel's own
    // base unit and coefficients: a log record carries the unit it was made in.
    float unitFactorFor(int channel, int displayUnit) const;

    // Size of one log record of the current model (0: nothing is copied).
    int archiveRecordSize() const;

    // --- members, in the device's own order ---
    QSerialPort serialPort;
    QString portName;
    quint16 modbusAddress;
    quint16 frameRemaining = 0;
    quint8* frameCursor = nullptr;
    quint8* byteCountPos = nullptr;
    quint16 frameLength = 0;
    quint16 timeouts[TimeoutCount];
    quint8 firmwareEndFlag;
    quint64 firmwareEndAddress;
    quint8 requestBuffer[RequestBufferSize];
    quint8 replyBuffer[ReplyBufferSize];
    double secondsPerTick;
    qint32 connected;
    QString userName;
    QString password;
    quint8 authorized;
    quint8 secondPasswordAccepted;
    QProgressDialog* progressDialog = nullptr;
    quint16 currentChannel = 0;
    quint16 registerMap;
    quint16 modelCode;
    quint16 firmwareVersion = 0;
    quint16 channelCount;
    quint16 channelOffMarker;
    float tempSensorCalibration = 0;
    quint8 bleMac[6] = {};
    quint8 loraId[8] = {};

    // The parameter image: the classic area (2812 bytes) then the extended area
    // (4316 bytes). Only the area of the current registerMap is in use.
    ClassicChannelRecord classicChannels[ChannelSlots] = {};
    ClassicDeviceBlock classicDevice = {};
    quint32 classicSpareWord = 0;
    ClassicZeroTable classicExtras[ChannelSlots] = {};
    quint32 classicLanguage = 0;
    quint8 classicSpare[4] = {};
    ExtendedChannelRecord extendedChannels[ChannelSlots] = {};
    ExtendedDeviceBlock extendedDevice = {};
    quint32 extendedSpareWord = 0;
    quint32 extendedLanguage = 0;
    quint8 extendedSpare[4] = {};

    quint8 logRecord[LogRecordSize] = {};
    quint8 logEventRecord[LogRecordSize] = {};

    // Bytes of the told parts (see told()): the two layouts' image areas and the
    // identification fields.
    static constexpr int ToldByteCount = int(
        sizeof(ClassicChannelRecord) * ChannelSlots + sizeof(ClassicDeviceBlock) + 4 +
        sizeof(ClassicZeroTable) * ChannelSlots + 4 + sizeof(ExtendedChannelRecord) * ChannelSlots +
        sizeof(ExtendedDeviceBlock) + 4 + 4 + 2 + 2 + 6 + 8 + 4);

private:
    friend struct CommandTestAccess; // the test fixtures set up the link's state directly
    friend struct ImageBackup;
    std::bitset<ToldByteCount> toldBytes;
    // The index of a byte in toldBytes, or -1 for a byte outside the told parts.
    int toldIndex(const void* byte) const;
    // Sets in `bits` the told indexes of a field's bytes.
    void setToldIndexes(std::bitset<ToldByteCount>& bits, const quint8* field, int size) const;
    // Puts back from `before` every byte of the told parts outside `kept`, with its told
    // state; the bytes in `kept` count as told.
    void restoreExcept(const ImageBackup& before, const std::bitset<ToldByteCount>& kept);
    // A configuration taken into the image: the device's state put back from `before`
    // (see takeConfiguration); `kept` are the bytes the file's values stayed in.
    void keepDeviceState(const ImageBackup& before, const std::bitset<ToldByteCount>& kept);
    // The bits deviceBits of a field (at most 4 bytes) put back from `before`, the rest as
    // they are; the field counts as told only when `before` had all of it told.
    void putBackBits(const ImageBackup& before, void* field, int size, quint32 deviceBits);
    // Nothing told counts any more: a read failed, so the device on the line may not be the
    // one that told the image. The calibration flag words it had told are remembered first.
    void forgetTold()
    {
        rememberFlagWords();
        toldBytes.reset();
    }
    // Another device (a new connection, another model code or layout): nothing it told
    // before counts, and nothing of it is remembered.
    void forgetDevice()
    {
        flagMemory = FlagMemory();
        toldBytes.reset();
    }
    // The channel flag words this detector (connectionSerial) last told in this connection,
    // for a calibration switch-off whose read of the word fails: bit 8 goes off in the word
    // the device had, never in another detector's.
    struct FlagMemory {
        bool valid = false;
        quint32 serial = 0;
        quint16 map = 0;
        quint16 known = 0; // bit i: words[i] was told
        quint32 words[ChannelSlots] = {};
    };
    FlagMemory flagMemory;
    void rememberFlagWords();
    // The flag word remembered for a channel of the detector now on the line.
    bool rememberedFlagWord(int channel, quint32& word) const;
    quint32 failedReads = 0;
    // The check of the detector on the line (see confirmDetectorOnLine): whether it was
    // made in this command and found the image's detector, whether this command found
    // another one (its writes are refused from then on), and the refusal of the last
    // exchange. lineCheckExempt is set while a calibration switch-off goes out.
    bool lineConfirmed = false;
    bool anotherDetectorFound = false;
    bool writeRefusedOtherDetector = false;
    bool lineCheckExempt = false;
    // Whether a function-16 write of these registers waits for the check.
    bool lineCheckApplies(quint16 page, quint16 reg, quint16 count) const;
    bool writeRefusedUntold = false;
    bool writeSkippedUntold = false;
    // The bytes a read road has told since it began (ImageRead), kept when its
    // serial number shows another device.
    std::bitset<ToldByteCount> readScopeBytes;
    int readScopeDepth = 0;
    // The serial number this connection's reads told, and whether one did.
    quint32 connectionSerial = 0;
    bool connectionSerialKnown = false;
    // A reply stored a serial number (the field at `serial`): when it is not the one
    // this connection told before, another detector is on the line, and nothing told
    // before counts but what this read road brought.
    void adoptSerialNumber(const quint32& serial, quint16 page, quint16 reg, quint16 count);
    // The refusal flags describe the last exchange only: cleared when another starts.
    void clearRefusals()
    {
        writeRefusedOtherDetector = false;
        writeRefusedUntold = false;
        writeSkippedUntold = false;
        writeRefusedUnknownLayout = false;
    }
    struct ExchangeSettings;
    // See probeExtendedMap, adoptProbedMap and the transitions beside them.
    // Whether the layout was asked since the last failed read (for probedModel).
    bool registerMapProbed = false;
    quint16 probedModel = 0;
    // Whether a probe of this connection decided the layout of this device (of
    // probedModel): cleared by forgetLayout; a failed read keeps it.
    bool registerMapDecided = false;
    // The decision was silence (a classic device that does not answer 2457).
    bool registerMapBySilence = false;
    quint16 lastReadFirmwareVersion = 0;
    bool lastReadFirmwareVersionKnown = false;
    // The channels (bit i for channel i) whose calibration mode a switch-on that
    // the device accepted has turned on; cleared by every switch-off.
    quint16 calibrationModeChannels = 0;
    // The channels (bit i for channel i) that owe a switch-off (calibrationModeOwed).
    quint16 calibrationModeOwedChannels = 0;
    bool archiveClearRequested = false;
    bool writeRefusedUnknownLayout = false;
    // Where a channel's flag word enters a write frame: unless a procedure has the
    // channel's mode on, bit 8 is cleared in the image of a channel that takes part in
    // calibration mode, so that the image holds what goes out. A read may bring
    // the bit back: the classic devices also report the flag word in input
    // registers, which can still show the word from before the switch-off.
    void keepCalibrationModeOff(int channel);
    // Set while an exception reply ends the exchange as an answer; exceptionAnswered
    // tells then that the exchange ended on one.
    bool exceptionIsAnswer = false;
    bool exceptionAnswered = false;
    TransactionResult runExchange(int frameLength, quint16 requested, quint16 count,
                                  const ExchangeSettings& settings);
    void sendPreamble(int writtenMs, int readMs);
    bool gatherReply(QByteArray& reply, int firstReplyMs, int betweenChunksMs,
                     TransactionResult& result);
};

extern Command command;

// Records of the last function-12 reply and the record numbers of the last
// function-20 reply; the log download reads them.
extern quint8 archiveBlock[ArchiveBlockSize];
extern quint32 archiveRangeFirst;
extern quint32 archiveRangeLast;

// The main window as the parent of progress dialogs (set by the main window).
extern QWidget* mainWindowWidget;

// A text field of the image: its characters up to the first zero byte, at most
// `size` bytes (full fields carry no terminator), decoded as UTF-8, the form in
// which the pages store them.
QString imageText(const char* field, int size);
// Stores a text into a fixed field as UTF-8: at most `size` bytes from the start, the rest
// zero, cut at a character boundary (a field may end without a zero byte, never inside a
// character).
void storeImageText(char* field, int size, const QString& text);

// The local date and time of a device time in ticks.
QDateTime dateFromTicks(quint32 ticks);
// Seconds the local clock is ahead of UTC at a moment (seconds since the epoch).
int localUtcOffset(qint64 utcSeconds);
// Device ticks of a time in seconds since the epoch: seconds / secondsPerTick, cut toward
// zero (the PC clock) or rounded to the nearest tick, ties to even (a date the operator
// typed), held to the 32 bits the device counts in. A time before the epoch gives 0, one
// past the last tick the last tick (at 0.9375 s a tick, on a T2 Classic, the ticks run
// out in 2097). A tick length that is not a positive number counts as one second.
enum class TickRounding { TowardZero, Nearest };
quint32 ticksFromSeconds(qint64 seconds, double secondsPerTick,
                         TickRounding rounding = TickRounding::TowardZero);

// Whether a reply of function `replyFunction` (byte 1) may answer a request of
// `requestFunction`: the same function or its exception; 6 or 16 for a 16; 14 or
// 15 for a 14 or 15.
bool replyAnswers(quint8 requestFunction, quint8 replyFunction);

// CRC-16/MODBUS over the first n bytes; stores it at frame[n] (low byte) and frame[n+1].
void crc16(quint8* frame, int n);
quint16 crc16Value(const quint8* data, int n);
bool crcMatches(const quint8* frame, int n);
