// Walks the register maps: stores function-3/4 replies into the image and
// builds function-16 requests from it.

#include "registermap.h"
#include "command.h"
#include "modeltraits.h"
#include "units.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <functional>

namespace regmap
{

namespace
{

// Anything that is not a channel record or a classic extras table counts as device data, including
// the model code, firmware fields, MAC and language words.
bool isDeviceTarget(Target t)
{
    return t != Target::None && t != Target::Channel && t != Target::ClassicExtras;
}

// On the device page the device registers that sit inside the channel blocks
// are reachable too (the clock, serial number, ...); channel registers are not.
void addDeviceRegistersOfChannelPages(Table& device, const Table& channel)
{
    // Registers within a page are 0-4095, the low 12 bits of an address. The device table's own
    // entries win, and End markers of the channel table are not copied, so channel block ends
    // never cut device blocks short.
    for (int r = 0; r < 4096; ++r) {
        if (device.reg[r].rule == Rule::None && channel.reg[r].rule != Rule::End &&
            isDeviceTarget(channel.reg[r].target))
            device.reg[r] = channel.reg[r];
    }
}

// The channel registers are copied after build has filled every table, so the copy sees the
// finished channel tables. Both read and write directions get the copy.
HoldingTables* makeHolding(void (*build)(HoldingTables&))
{
    auto* t = new HoldingTables();
    build(*t);
    addDeviceRegistersOfChannelPages(t->deviceRead, t->channelRead);
    addDeviceRegistersOfChannelPages(t->deviceWrite, t->channelWrite);
    return t;
}

} // namespace

const HoldingTables& classicHolding()
{
    // A function-local static is initialised once, on first call, even across threads. The tables
    // are never freed, so every returned reference stays valid until the program ends.
    static const HoldingTables* t = makeHolding(buildClassicHolding);
    return *t;
}

const HoldingTables& extendedHolding()
{
    static const HoldingTables* t = makeHolding(buildExtendedHolding);
    return *t;
}

const InputTables& inputTables()
{
    // The lambda runs once and fills the input tables before any caller sees them.
    static const InputTables* t = [] {
        auto* tables = new InputTables();
        buildInput(*tables);
        return tables;
    }();
    return *t;
}

// Scales a float by 10^decimals from its shortest fixed decimal text, so 0.29f with 2 decimals
// gives 29 and not the 28 that binary rounding could give. Extra digits are cut, not rounded:
// 1.239 gives 123. Missing digits count as zero: 12.5 gives 1250.
qint64 scaleDecimal(float value, int decimals)
{
    // NaN and infinities send as 0.
    if (!std::isfinite(value))
        return 0;
    char text[64];
    const auto res = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    // A conversion that does not fit the buffer also gives 0.
    if (res.ec != std::errc())
        return 0;
    const char* p = text;
    const char* end = res.ptr;
    bool negative = false;
    if (p < end && *p == '-') {
        negative = true;
        ++p;
    }
    // The integer part stops at ±2^53, so the later multiplications by ten cannot overflow qint64
    // for up to three decimals.
    constexpr qint64 limit = qint64(1) << 53;
    qint64 result = 0;
    for (; p < end && *p != '.'; ++p) {
        result = result * 10 + (*p - '0');
        if (result > limit)
            return negative ? -limit : limit;
    }
    if (p < end && *p == '.')
        ++p;
    // Runs exactly `decimals` times. Once the text ends, each remaining step only multiplies by
    // ten.
    for (int i = 0; i < decimals; ++i) {
        result *= 10;
        if (p < end)
            result += *p++ - '0';
    }
    return negative ? -result : result;
}

} // namespace regmap

using namespace regmap;

namespace
{

// Carries a walk's context: the Command whose image is filled or read, which map's records to use,
// and the page (address >> 12). The page picks the channel for entries that name none.
struct Walk {
    Command& c;
    bool classic;
    int page;
};

// Where an entry's field lives, or nullptr when the request's page has no
// record for it (a channel register on the device page or above).
quint8* fieldBase(const Walk& w, const Entry& e)
{
    Command& c = w.c;
    switch (e.target) {
    case Target::Channel: {
        // A negative entry channel means the page itself is the channel. Pages at or above
        // ChannelSlots have no channel record.
        const int ch = e.channel >= 0 ? e.channel : w.page;
        if (ch < 0 || ch >= ChannelSlots)
            return nullptr;
        return w.classic ? reinterpret_cast<quint8*>(&c.classicChannels[ch])
                         : reinterpret_cast<quint8*>(&c.extendedChannels[ch]);
    }
    case Target::ClassicExtras:
        if (w.page < 0 || w.page >= ChannelSlots)
            return nullptr;
        return reinterpret_cast<quint8*>(&c.classicExtras[w.page]);
    case Target::Device:
        return w.classic ? reinterpret_cast<quint8*>(&c.classicDevice)
                         : reinterpret_cast<quint8*>(&c.extendedDevice);
    case Target::ModelCode:
        return reinterpret_cast<quint8*>(&c.modelCode);
    case Target::FirmwareVersion:
        return reinterpret_cast<quint8*>(&c.firmwareVersion);
    case Target::BleMac:
        return c.bleMac;
    case Target::LoraId:
        return c.loraId;
    case Target::FirmwareEndFlag:
        return &c.firmwareEndFlag;
    case Target::FirmwareEndAddress:
        return reinterpret_cast<quint8*>(&c.firmwareEndAddress);
    case Target::TempSensorCalibration:
        return reinterpret_cast<quint8*>(&c.tempSensorCalibration);
    case Target::ClassicLanguage:
        return reinterpret_cast<quint8*>(&c.classicLanguage);
    case Target::ExtendedLanguage:
        return reinterpret_cast<quint8*>(&c.extendedLanguage);
    case Target::None:
        break;
    }
    // Shared scratch bytes, so that Target::None entries still get a valid pointer for the offset
    // arithmetic in storeValue and the spans.
    static quint8 none[8];
    return none; // rules without a field never touch it
}

template <typename T> T load(const quint8* p)
{
    T v;
    memcpy(&v, p, sizeof v);
    return v;
}

template <typename T> void save(quint8* p, T v)
{
    memcpy(p, &v, sizeof v);
}

bool packedByPair(const Walk& w)
{
    // The T6Max group, and page 3 on any model, pack the Packed283 register as two whole bytes.
    return traitsOf(w.c.modelCode).group == ModelGroup::T6Max || w.page == 3;
}

// Turns one received register into image bytes. For example, Hundredths 2150 gives 21.5, and
// SignedHundredths 0xFF38 gives qint16 -200, that is -2.0.
void storeValue(const Walk& w, const Entry& e, quint8* base, quint16 v)
{
    quint8* f = base + e.offset;
    switch (e.rule) {
    case Rule::U16:
        save<quint16>(f, v);
        break;
    case Rule::U8:
        *f = quint8(v & 0xFF);
        break;
    case Rule::SetU32:
        // Zero-extends and so clears the high half. Where a block pairs it with an OrHighU32 on
        // the same field, the SetU32 register must come first, or the high half is lost.
        save<quint32>(f, v);
        break;
    case Rule::OrHighU32:
        // Keeps the low half already stored and ORs the register in as the high half.
        save<quint32>(f, load<quint32>(f) | (quint32(v) << 16));
        break;
    case Rule::Hundredths:
        save<float>(f, float(double(v) / 100.0));
        break;
    case Rule::Thousandths:
        save<float>(f, float(double(v) / 1000.0));
        break;
    case Rule::SignedHundredths:
        save<float>(f, float(double(qint16(v)) / 100.0));
        break;
    // Reads the divisor from the record at base, so this rule is only correct for channel-record
    // targets. Values stored earlier in the block use the divisor from before the block's refresh.
    case Rule::DivByDivisor: {
        const quint16 divisor =
            w.classic ? reinterpret_cast<ClassicChannelRecord*>(base)->displayDivisor[1]
                      : reinterpret_cast<ExtendedChannelRecord*>(base)->displayDivisor[1];
        save<float>(f, float(double(v) / double(effectiveDivisor(divisor))));
        break;
    }
    // Not by pair, v = 0x1234 gives rfIndex 4, rloadIndex 3 and rgainIndex 0x12. By pair, the same
    // v gives rloadIndex 0x12 and rgainIndex 0x34.
    case Rule::Packed283: {
        auto* rec = reinterpret_cast<ClassicChannelRecord*>(base);
        if (packedByPair(w)) {
            rec->rloadIndex = quint8(v >> 8);
            rec->rgainIndex = quint8(v & 0xFF);
        } else {
            rec->rfIndex = quint8(v & 0x0F);
            rec->rloadIndex = quint8((v >> 4) & 0x0F);
            rec->rgainIndex = quint8(v >> 8);
        }
        break;
    }
    case Rule::FirmwareVersion288:
        w.c.firmwareVersion = v;
        break;
    case Rule::NonZeroFlag:
        w.c.firmwareEndFlag = v != 0 ? 1 : 0;
        break;
    case Rule::NonZeroAddress:
        // Stores only whether the register was nonzero (1 or 0), not the address itself.
        w.c.firmwareEndAddress = v != 0 ? 1 : 0;
        break;
    default: // taken, nothing stored
        break;
    }
}

// The reverse of storeValue, giving the 16-bit word to send. For a 32-bit field, the low half sits
// at f and the high half at f + 2, because the image is little-endian.
quint16 sendValue(const Walk& w, const Entry& e, const quint8* base, quint16 startRegister)
{
    const quint8* f = base + e.offset;
    switch (e.rule) {
    case Rule::U16:
    case Rule::SetU32:
        return load<quint16>(f);
    case Rule::OrHighU32:
        return load<quint16>(f + 2);
    case Rule::U8:
        return *f;
    case Rule::Hundredths:
        // For example, 21.5 sends as 2150. Values past 16 bits keep only their low 16 bits.
        return quint16(scaleDecimal(load<float>(f), 2) & 0xFFFF);
    case Rule::Thousandths:
        return quint16(scaleDecimal(load<float>(f), 3) & 0xFFFF);
    case Rule::Packed283: {
        auto* rec = reinterpret_cast<const ClassicChannelRecord*>(base);
        if (packedByPair(w))
            return quint16((rec->rloadIndex << 8) | rec->rgainIndex);
        // rgainIndex 0x12, rloadIndex 3 and rfIndex 4 give 0x1200 + 0x30 + 0x4 = 0x1234, the same
        // word storeValue splits. Only the low nibbles of the load and filter indexes survive.
        return quint16((rec->rgainIndex << 8) + ((rec->rloadIndex * 16) % 256) +
                       (rec->rfIndex % 16));
    }
    case Rule::FirmwareStart:
    case Rule::BootloaderPowerOff:
        return 1;
    case Rule::Register2:
        // Sends 1 only when the block starts at register 1.
        return startRegister == 1 ? 1 : 0;
    case Rule::NonZeroFlag:
        return w.c.firmwareEndFlag;
    case Rule::NonZeroAddress:
        return quint16(w.c.firmwareEndAddress & 0xFFFF);
    case Rule::FlagBit:
        // Sends one bit of the word. For example, word 0x0404 with bit 2 sends 1.
        return (load<quint16>(f) >> e.bit) & 1;
    default: // command registers and the firmware version are sent as 0
        return 0;
    }
}

// The bytes of the image an entry's register fills when read, or sends from when
// written (nothing for the fixed values and command registers).
struct Span {
    const quint8* p = nullptr;
    int n = 0;
};

// Relies on rloadIndex, rgainIndex and rfIndex sitting at 17, 18 and 19, which the offset
// assertions guarantee.
Span packedSpan(const Walk& w, const quint8* base)
{
    auto* rec = reinterpret_cast<const ClassicChannelRecord*>(base);
    // By pair the register holds the load and gain indexes; otherwise the filter's too.
    return {&rec->rloadIndex, packedByPair(w) ? 2 : 3};
}

// Gives the image bytes that storeValue changes, for the told bookkeeping. SetU32 covers all four
// bytes because it clears the high half; OrHighU32 covers only the two it sets.
Span storedSpan(const Walk& w, const Entry& e, const quint8* base)
{
    const quint8* f = base + e.offset;
    switch (e.rule) {
    case Rule::U16:
        return {f, 2};
    case Rule::U8:
        return {f, 1};
    case Rule::SetU32:
    case Rule::Hundredths:
    case Rule::Thousandths:
    case Rule::SignedHundredths:
    case Rule::DivByDivisor:
        return {f, 4};
    case Rule::OrHighU32:
        return {f + 2, 2};
    case Rule::Packed283:
        return packedSpan(w, base);
    case Rule::FirmwareVersion288:
        return {reinterpret_cast<const quint8*>(&w.c.firmwareVersion), 2};
    default:
        return {};
    }
}

// Gives the bytes a write takes its value from, which must all be told before the write counts as
// carrying only told data. SetU32 sends just its low two bytes. FlagBit counts its whole word.
Span sentSpan(const Walk& w, const Entry& e, const quint8* base)
{
    switch (e.target) {
    case Target::TempSensorCalibration:
        // The temperature sensor's calibration is never read: it is the value the
        // operator just set, sent alone.
    case Target::ClassicLanguage:
    case Target::ExtendedLanguage:
        // The display language the operator just chose.
        return {};
    default:
        break;
    }
    const quint8* f = base + e.offset;
    switch (e.rule) {
    case Rule::U16:
    case Rule::SetU32:
        return {f, 2};
    case Rule::OrHighU32:
        return {f + 2, 2};
    case Rule::U8:
        return {f, 1};
    case Rule::Hundredths:
    case Rule::Thousandths:
        return {f, 4};
    case Rule::Packed283:
        return packedSpan(w, base);
    case Rule::FlagBit:
        return {f, 2};
    default:
        // Fixed values (the firmware version word sent as 0, the upload's own
        // registers) and the write-only command registers (commit, factory save
        // and restore, end of session, power-off): nothing of the image.
        return {};
    }
}

// Derives both divisors from the record's format word. They count as told only when the format
// bytes do, so derived values never look told on their own.
void refreshDivisors(Command& c, bool classic, int page)
{
    if (classic) {
        auto& rec = c.classicChannels[page];
        rec.displayDivisor[0] = quint16(decimalScale(rec.format, 0));
        rec.displayDivisor[1] = quint16(decimalScale(rec.format, 1));
        if (c.told(rec.format))
            c.markTold(rec.displayDivisor, sizeof rec.displayDivisor);
    } else {
        auto& rec = c.extendedChannels[page];
        rec.displayDivisor[0] = quint16(decimalScale(rec.format, 0));
        rec.displayDivisor[1] = quint16(decimalScale(rec.format, 1));
        if (c.told(rec.format))
            c.markTold(rec.displayDivisor, sizeof rec.displayDivisor);
    }
}

// Consumes two reply bytes per table entry, starting at reg, and stores them into the image. It
// returns ResultOk only when the bytes run out right after an entry that is neither FirmwareStart
// nor Register2. A reply longer than its block ends at the block's End entry and returns that
// entry's result.
TransactionResult walkReply(Command& c, const Table& t, const Walk& w, quint16 reg,
                            bool divisorStep)
{
    // A reply must begin where a block begins; anywhere else is a mismatch.
    if (!t.isStart(reg))
        return ResultMismatch;
    // Set after FirmwareStart or Register2, entries that may not end a reply. It tells the
    // short-data check which error applies.
    bool lastWithoutTest = false;
    for (;; ++reg) {
        if (reg >= 4096)
            return ResultBlockOverrun;
        const Entry& e = t.reg[reg];
        if (e.rule == Rule::End)
            return e.endResult;
        if (e.rule == Rule::None)
            return ResultMismatch;
        quint8* base = fieldBase(w, e);
        if (base == nullptr)
            return ResultMismatch;
        if (c.frameRemaining < 2) {
            // Only after registers 1 and 2, which do not end the parse: the reply
            // holds nothing more, and the block is never complete there.
            return lastWithoutTest ? ResultBlockOverrun : ResultMismatch;
        }
        quint16 v = 0;
        c.takeRegister(v);
        storeValue(w, e, base, v);
        const Span told = storedSpan(w, e, base);
        c.markTold(told.p, size_t(told.n));
        // A power-off register always ends the walk, whatever the reply still holds.
        if (e.rule == Rule::BootloaderPowerOff)
            return ResultBlockOverrun;
        lastWithoutTest = e.rule == Rule::FirmwareStart || e.rule == Rule::Register2;
        if (lastWithoutTest)
            continue;
        if (c.frameRemaining == 0) {
            // Only function-3 walks ask for the refresh, and only on channel pages, where a record
            // exists.
            if (divisorStep && w.page < ChannelSlots)
                refreshDivisors(c, w.classic, w.page);
            return ResultOk;
        }
    }
}

// storedArchivePointers treats the eight bytes from archiveStartAddress as both pointers, which
// needs them adjacent in each map.
static_assert(offsetof(ClassicDeviceBlock, archiveCurrentAddress) ==
                  offsetof(ClassicDeviceBlock, archiveStartAddress) + 4,
              "the archive pointers sit side by side");
static_assert(offsetof(ExtendedDeviceBlock, archiveCurrentAddress) ==
                  offsetof(ExtendedDeviceBlock, archiveStartAddress) + 4,
              "the archive pointers sit side by side");

// Whether the registers stored from reg on include one of the archive pointers.
bool storedArchivePointers(const Table& t, quint16 reg, int registers, bool classic)
{
    // Tests every stored entry of the block against the byte range [first, first + 8) of the
    // device block.
    const int first = classic ? int(offsetof(ClassicDeviceBlock, archiveStartAddress))
                              : int(offsetof(ExtendedDeviceBlock, archiveStartAddress));
    for (int r = reg; r < reg + registers && r < 4096; ++r) {
        const Entry& e = t.reg[r];
        if (e.target == Target::Device && e.offset >= first && e.offset < first + 8)
            return true;
    }
    return false;
}

} // namespace

TransactionResult Command::parseHoldingRegisters(const quint8* reply, quint16 address)
{
    // In a Modbus function-3 reply, byte 2 is the data byte count and the register data starts at
    // byte 3, high byte first.
    frameRemaining = reply[2];
    frameCursor = const_cast<quint8*>(reply + 3);
    // For example, address 0x2005 gives page 2 and register 5.
    const int page = address >> 12;
    const quint16 reg = address & 0x0FFF;
    // Replies under any other register map are accepted and nothing is stored.
    if (registerMap != ClassicMap && registerMap != ExtendedMap)
        return ResultOk;
    // Half a register can not be stored; refuse the reply before anything is.
    if (frameRemaining % 2 != 0)
        return ResultMismatch;
    const bool classic = registerMap == ClassicMap;
    const HoldingTables& tables = classic ? classicHolding() : extendedHolding();
    // Pages below ChannelSlots use the channel table. All higher pages use the device table.
    const Table& t = page < ChannelSlots ? tables.channelRead : tables.deviceRead;
    const int bytes = frameRemaining;
    const TransactionResult result = walkReply(*this, t, Walk{*this, classic, page}, reg, true);
    // The number of registers the walk actually consumed. For example, 10 bytes fully taken gives
    // 5.
    const quint16 registers = quint16((bytes - frameRemaining) / 2);
    // The serial number tells which detector answered: another one on the same line
    // (swapped on the cable) has told nothing of what the image holds. Only channel
    // page 0's counts: the copies on the other channel pages may be left 0 by the device.
    const quint32& serial = classic ? classicDevice.serialNumber : extendedDevice.serialNumber;
    if (result == ResultOk && page == 0) {
        bool bringsSerial = false;
        forEachReadField(3, quint16(page), reg, registers, [&](const quint8* p, int n) {
            const auto* s = reinterpret_cast<const quint8*>(&serial);
            // The half-open ranges [p, p + n) and [serial, serial + 4) overlap, so this block
            // stored at least one byte of the serial number.
            if (p < s + sizeof serial && s < p + n)
                bringsSerial = true;
        });
        if (bringsSerial)
            adoptSerialNumber(serial, quint16(page), reg, registers);
    }
    // The device's own pointers replace a pending "Очистка архива" in the image,
    // as a read replaces any unsaved edit: the save then sends them, not zeros.
    // A refused reply puts the old image back, the zeros included, so the clear
    // stays pending with them.
    if (result == ResultOk && archiveClearRequested &&
        storedArchivePointers(t, reg, registers, classic))
        archiveClearRequested = false;
    return result;
}

TransactionResult Command::parseInputRegisters(const quint8* reply, quint16 address)
{
    frameRemaining = reply[2];
    frameCursor = const_cast<quint8*>(reply + 3);
    const int page = address >> 12;
    const quint16 reg = address & 0x0FFF;
    if (registerMap != ClassicMap && registerMap != ExtendedMap)
        return ResultOk;
    if (frameRemaining % 2 != 0)
        return ResultMismatch;
    const InputTables& tables = inputTables();
    const bool classic = registerMap == ClassicMap;
    // The extended map has one input table. The classic map has two, chosen by model group.
    const Table& t = !classic                                         ? tables.extended
                     : traitsOf(modelCode).group == ModelGroup::T6Max ? tables.pageClassic
                                                                      : tables.fixedClassic;
    // The model code before the walk, since the reply may overwrite it.
    const quint16 modelBefore = modelCode;
    const TransactionResult result = walkReply(*this, t, Walk{*this, classic, page}, reg, false);
    // Another model code is another device: nothing an earlier one told counts.
    if (result == ResultOk && modelCode != modelBefore) {
        // The model code is marked after forgetDevice, so the code just read ends up told whatever
        // forgetDevice clears.
        forgetDevice();
        markTold(&modelCode, sizeof modelCode);
    }
    return result;
}

namespace
{

// The entries of a block, in the table of its direction, and where their fields
// live; stops at the end of the block.
template <typename Each>
void forEachEntry(Command& c, const Table& t, bool classic, quint16 page, quint16 reg,
                  quint16 count, Each&& each)
{
    // Unlike walkReply, this walk stops quietly at a block's end, a gap or a missing record, and
    // reports no error. The limit of 4096 keeps r inside the page.
    const Walk w{c, classic, page};
    for (quint32 r = reg; r < quint32(reg) + count && r < 4096; ++r) {
        const Entry& e = t.reg[r];
        if (e.rule == Rule::End || e.rule == Rule::None)
            return;
        const quint8* base = fieldBase(w, e);
        if (base == nullptr)
            return;
        each(w, e, base);
    }
}

// The entries of a function-16 write of the current layout and where their fields live.
// The walk only looks: the Command is not changed.
template <typename Each>
void forEachWriteEntry(const Command& c, quint16 page, quint16 reg, quint16 count, Each&& each)
{
    if (c.registerMap != ClassicMap && c.registerMap != ExtendedMap)
        return;
    const bool classic = c.registerMap == ClassicMap;
    const HoldingTables& tables = classic ? classicHolding() : extendedHolding();
    const Table& t = page < ChannelSlots ? tables.channelWrite : tables.deviceWrite;
    // fieldBase needs a non-const Command. The callbacks only read through the pointers.
    forEachEntry(const_cast<Command&>(c), t, classic, page, reg, count, each);
}

} // namespace

void Command::forEachWriteField(quint16 page, quint16 reg, quint16 count,
                                const std::function<void(const quint8*, int)>& field,
                                WriteFields which) const
{
    forEachWriteEntry(*this, page, reg, count,
                      [&](const Walk& w, const Entry& e, const quint8* base) {
                          // WholeFields leaves out the single-bit entries, which
                          // forEachWriteFlagBit reports with their mask instead.
                          if (which == WholeFields && e.rule == Rule::FlagBit)
                              return;
                          const Span s = sentSpan(w, e, base);
                          if (s.n > 0)
                              field(s.p, s.n);
                      });
}

void Command::forEachWriteFlagBit(quint16 page, quint16 reg, quint16 count,
                                  const std::function<void(const quint8*, quint16)>& bit) const
{
    forEachWriteEntry(*this, page, reg, count,
                      [&](const Walk&, const Entry& e, const quint8* base) {
                          if (e.rule == Rule::FlagBit)
                              bit(base + e.offset, quint16(1u << e.bit));
                      });
}

bool Command::writeCarriesOnlyTold(quint16 page, quint16 reg, quint16 count) const
{
    // With no connection there is nothing to compare against, so any write passes.
    if (connected == 0)
        return true;
    bool allTold = true;
    forEachWriteField(page, reg, count, [&](const quint8* p, int n) {
        if (!told(p, size_t(n)))
            allTold = false;
    });
    return allTold;
}

void Command::forEachReadField(quint8 function, quint16 page, quint16 reg, quint16 count,
                               const std::function<void(const quint8*, int)>& field) const
{
    if (registerMap != ClassicMap && registerMap != ExtendedMap)
        return;
    const bool classic = registerMap == ClassicMap;
    const Table* t = nullptr;
    // Function 3 reads holding registers and function 4 reads input registers. Any other function
    // has no fields.
    if (function == 3) {
        const HoldingTables& tables = classic ? classicHolding() : extendedHolding();
        t = page < ChannelSlots ? &tables.channelRead : &tables.deviceRead;
    } else if (function == 4) {
        const InputTables& tables = inputTables();
        t = !classic                                         ? &tables.extended
            : traitsOf(modelCode).group == ModelGroup::T6Max ? &tables.pageClassic
                                                             : &tables.fixedClassic;
    } else {
        return;
    }
    forEachEntry(const_cast<Command&>(*this), *t, classic, page, reg, count,
                 [&](const Walk& w, const Entry& e, const quint8* base) {
                     const Span s = storedSpan(w, e, base);
                     if (s.n > 0)
                         field(s.p, s.n);
                 });
}

bool Command::readBlockTold(quint8 function, quint16 page, quint16 reg, quint16 count) const
{
    bool allTold = true;
    forEachReadField(function, page, reg, count, [&](const quint8* p, int n) {
        if (!told(p, size_t(n)))
            allTold = false;
    });
    return allTold;
}

// Fills the Modbus function-16 header: unit address, function, start address and register count,
// both high byte first. The byte count stays 0 and its position is kept in byteCountPos;
// frameRemaining holds the registers still to put. It then appends one word per table entry, in
// order.
int Command::buildWriteMultiple(quint16 address, quint16 count, quint8* frame)
{
    frame[0] = quint8(modbusAddress & 0xFF);
    frame[1] = 16;
    frame[2] = quint8(address >> 8);
    frame[3] = quint8(address & 0xFF);
    frame[4] = quint8(count >> 8);
    frame[5] = quint8(count & 0xFF);
    frame[6] = 0;
    byteCountPos = frame + 6;
    frameCursor = frame + 7;
    frameLength = 7;
    frameRemaining = count;
    if (registerMap != ClassicMap && registerMap != ExtendedMap)
        return 7;
    const int page = address >> 12;
    quint16 reg = address & 0x0FFF;
    const bool classic = registerMap == ClassicMap;
    const HoldingTables& tables = classic ? classicHolding() : extendedHolding();
    const Table& t = page < ChannelSlots ? tables.channelWrite : tables.deviceWrite;
    // A block must start at a table start and carry at least one register.
    if (!t.isStart(reg) || count == 0)
        return ResultMismatch;
    const Walk w{*this, classic, page};
    const quint16 start = reg;
    for (;; ++reg) {
        if (reg >= 4096)
            return ResultBlockOverrun;
        const Entry& e = t.reg[reg];
        if (e.rule == Rule::End) {
            if (e.endResult == (ResultOk | ResultNotSent)) {
                // The device's own firmware marks this overrun as an exception
                // frame; it is never sent.
                frame[1] |= 0x80;
                frame[2] = 3;
            }
            return e.endResult;
        }
        if (e.rule == Rule::None)
            return ResultMismatch;
        const quint8* base = fieldBase(w, e);
        if (base == nullptr)
            return ResultMismatch;
        // Keeps room for the next register's two bytes plus two more in the request buffer.
        if (frameLength + 2 + 2 > RequestBufferSize)
            return ResultBlockOverrun;
        // Runs before the channel-flags word is taken from the image, so that the value sent
        // reflects keepCalibrationModeOff.
        if (page < ChannelSlots && e.target == Target::Channel &&
            reg == (classic ? RegChannelFlagsClassic : RegChannelFlagsExtended))
            keepCalibrationModeOff(page);
        // Returns the frame length once putRegister reports the last counted register written.
        if (putRegister(sendValue(w, e, base, start)))
            return frameLength;
    }
}
