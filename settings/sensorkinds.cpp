/*
 * Maps a channel's kind bits to the kind list its set-up page shows, using tables. Every lookup
 * first tries the two T2 models, whose list and current-entry rules follow the model alone.
 * Otherwise it takes the first row of kindRows() whose models, layout and channel range match.
 * CurrentRules turn the format and sensor-type words into the selected entry, and wordsRead
 * reports which of those words the selection consulted. A ChoiceTable turns a picked index back
 * into KindBits, which applyKindBits writes into the words, so a list, its rules and its choices
 * must be kept in step by hand.
 */
#include "sensorkinds.h"

#include "parameterimage.h"
#include "types.h"

#include <QCoreApplication>

namespace
{

// Indexed by KindEntry, so the order must follow the enum. QT_TRANSLATE_NOOP only marks the texts
// for extraction, and the caller translates them.
const char* const entrySources[KindEntryCount] = {
    QT_TRANSLATE_NOOP("DeviceSetting_4_Window", "Одноканальный сенсор"),
    QT_TRANSLATE_NOOP("DeviceSetting_4_Window", "Двуканальный сенсор"),
    QT_TRANSLATE_NOOP("DeviceSetting_4_Window", "Кислород"),
    QT_TRANSLATE_NOOP("DeviceSetting_4_Window", "PID"),
    QT_TRANSLATE_NOOP("DeviceSetting_4_Window", "TK"),
    QT_TRANSLATE_NOOP("DeviceSetting_4_Window", "MIPEX"),
    QT_TRANSLATE_NOOP("DeviceSetting_4_Window", "CUBIC"),
    QT_TRANSLATE_NOOP("DeviceSetting_4_Window", "DYNAMENT"),
    QT_TRANSLATE_NOOP("DeviceSetting_4_Window", "BELEAD_BLRM"),
    QT_TRANSLATE_NOOP("DeviceSetting_4_Window", "BELEAD_BLDM"),
    QT_TRANSLATE_NOOP("DeviceSetting_4_Window", "Одноканальный сенсор Bias"),
    QT_TRANSLATE_NOOP("DeviceSetting_4_Window", "Кислород 3"),
    QT_TRANSLATE_NOOP("DeviceSetting_4_Window", "Выкл"),
    QT_TRANSLATE_NOOP("DeviceSetting_4_Window", "Другие газы"),
    QT_TRANSLATE_NOOP("DeviceSetting_4_Window", "Одноканальный Bias 200"),
    QT_TRANSLATE_NOOP("DeviceSetting_4_Window", "Одноканальный Bias 300"),
    QT_TRANSLATE_NOOP("DeviceSetting_4_Window", "Одноканальный Bias -600"),
    QT_TRANSLATE_NOOP("DeviceSetting_4_Window", "Одноканальный N сигнал"),
};

// Sub-kind conditions of a current-entry rule.
constexpr int AnySub = -2;  // whatever the sensor type holds
// Both values are negative, so they cannot be confused with a real sub-kind bit number, which is
// 0-4.
constexpr int SubZero = -1; // the low byte of the sensor type is 0

// One line of a current-entry rule: format kind bit (0 = any format), sub-kind
// condition (AnySub, SubZero or a bit that must be set), the entry selected.
struct CurrentRule {
    // A format bit of 0 means no format condition. This works because the kind bits start at 8.
    int formatBit;
    int sub;
    KindEntry entry;
};

struct CurrentRules {
    std::vector<CurrentRule> lines; // first matching line wins
    // Selected when no line matches, for example a format word with none of the rule's kind bits
    // set.
    KindEntry otherwise;
};

// What each index of a list stores; indexes past the table store `otherwise`.
struct ChoiceTable {
    // Index i of the shown list stores byIndex[i]. A negative index, or one past the end, stores
    // otherwise.
    std::vector<KindBits> byIndex;
    KindBits otherwise;
};

// No format bit and no sub-kind bit: storing it clears the kind and sets nothing.
constexpr KindBits none{0, -1};
// Shorthand for the tables: f(11, 2) stores format bit 11 with sub-kind bit 2, and f(9) stores
// format bit 9 alone.
constexpr KindBits f(int formatBit, int subBit = -1)
{
    return KindBits{formatBit, subBit};
}

// Index-aligned with fullChoice: position 12 (KindOff) stores none, which no line of fullCurrent
// matches, so it reads back as the fallback KindOff.
const std::vector<KindEntry> fullList = {
    KindSingle,   KindDual,       KindOxygen,     KindPid,        KindTk,      KindMipex, KindCubic,
    KindDynament, KindBeleadBlrm, KindBeleadBldm, KindSingleBias, KindOxygen3, KindOff};

// Line order decides. Example: format bit 11 with sensor type 0x0004 fails every line before {11,
// 2} and gives KindDynament. A sub-kind no module line names falls through to {11, AnySub,
// KindOff}. On bit 9, {9, SubZero} is tried before {9, 0}, so a low byte of 0 gives KindOxygen and
// bit 0 set gives KindOxygen3. On bit 8, sensor type 0x0003 gives KindSingle, because {8, 0} comes
// first.
const CurrentRules fullCurrent = {{{8, 0, KindSingle},
                                   {8, 1, KindDual},
                                   {9, SubZero, KindOxygen},
                                   {10, AnySub, KindPid},
                                   {12, AnySub, KindTk},
                                   {11, 0, KindMipex},
                                   {11, 1, KindCubic},
                                   {11, 2, KindDynament},
                                   {11, 3, KindBeleadBlrm},
                                   {11, 4, KindBeleadBldm},
                                   {11, AnySub, KindOff},
                                   {8, 2, KindSingleBias},
                                   {9, 0, KindOxygen3}},
                                  KindOff};

// Each position stores bits that fullCurrent reads back as the fullList entry at the same
// position. For example, index 5 (KindMipex) stores f(11, 0), which {11, 0, KindMipex} selects,
// and index 2 stores f(9), whose cleared low byte matches {9, SubZero}.
const ChoiceTable fullChoice = {{f(8, 0), f(8, 1), f(9), f(10), f(12), f(11, 0), f(11, 1), f(11, 2),
                                 f(11, 3), f(11, 4), f(8, 2), f(9, 0), none},
                                none};

// One row of the kind table: models, layout (-1 any), channels first..last.
struct KindRow {
    // The row applies only to these model codes. A layout of -1 accepts either layout.
    std::vector<quint16> models;
    int layout;
    // firstChannel and lastChannel form an inclusive range.
    int firstChannel;
    int lastChannel;
    std::vector<KindEntry> entries;
    CurrentRules current;
    ChoiceTable choice;
};

const std::vector<quint16> t6Family = {ModelT6, ModelT6B, ModelT6Mini};
const std::vector<quint16> t6NotMini = {ModelT6, ModelT6B};
const std::vector<quint16> t2Family = {ModelT2, ModelT2Classic};
// The upper bound for rows that cover every channel from 0 upwards.
constexpr int AnyChannel = 1000;

// byIndex is empty, so every index stores none.
const ChoiceTable nothingChosen = {{}, none};

// The lists, their current entries and choices. A model's list and its choices
// are keyed alike, except that the choices of the two T2 models follow the layout
// only (their lists follow the model): the choice rows carry those.
const std::vector<KindRow>& kindRows()
{
    // findRow takes the first matching row, so the first row claims T6M, T6M4 and T8M in any
    // layout and channel. In the classic channel 0-1 row, the choice {{none}, f(8)} stores nothing
    // for index 0 (KindSingle) and format bit 8 alone for index 1. Its rule reads any bit-8 format
    // back as KindDual and anything else as KindSingle.
    static const std::vector<KindRow> rows = {
        {{ModelT6M, ModelT6M4, ModelT8M}, -1, 0, AnyChannel, fullList, fullCurrent, fullChoice},

        // Classic T6 family.
        {t6Family,
         ClassicMap,
         0,
         1,
         {KindSingle, KindDual},
         {{{8, AnySub, KindDual}}, KindSingle},
         {{none}, f(8)}},
        {t6Family, ClassicMap, 2, 2, {KindOxygen}, {{}, KindOxygen}, {{}, f(9)}},
        {t6Family,
         ClassicMap,
         3,
         3,
         {KindSingle, KindPid, KindTk, KindMipex},
         {{{10, AnySub, KindPid}, {12, AnySub, KindTk}, {11, AnySub, KindMipex}}, KindSingle},
         {{none, f(10), f(12), f(11)}, none}},

        // Extended T6 family.
        {t6NotMini,
         ExtendedMap,
         0,
         1,
         {KindSingle, KindDual, KindOff},
         {{{8, 0, KindSingle}, {8, 1, KindDual}}, KindOff},
         {{f(8, 0), f(8, 1)}, none}},
        {{ModelT6Mini},
         ExtendedMap,
         0,
         1,
         {KindSingle, KindOff},
         {{{8, 0, KindSingle}}, KindOff},
         {{f(8, 0)}, none}},
        {t6Family,
         ExtendedMap,
         2,
         2,
         {KindOxygen, KindOxygen3, KindOff},
         {{{0, SubZero, KindOxygen}}, KindOxygen3},
         {{f(9), f(9, 0)}, none}},
        {t6NotMini,
         ExtendedMap,
         3,
         3,
         {KindSingle, KindPid, KindTk, KindMipex, KindCubic, KindDynament, KindBeleadBlrm,
          KindBeleadBldm, KindOff},
         {{{8, 0, KindSingle},
           {10, AnySub, KindPid},
           {12, AnySub, KindTk},
           {11, 0, KindMipex},
           {11, 1, KindCubic},
           {11, 2, KindDynament},
           {11, 3, KindBeleadBlrm},
           {11, 4, KindBeleadBldm},
           {11, AnySub, KindOff}},
          KindOff},
         {{f(8, 0), f(10), f(12), f(11, 0), f(11, 1), f(11, 2), f(11, 3), f(11, 4)}, none}},
        {{ModelT6Mini},
         ExtendedMap,
         3,
         3,
         {KindTk, KindOff},
         {{{12, AnySub, KindTk}}, KindOff},
         {{f(12)}, none}},
    };
    return rows;
}

// The list and current-entry rules of one T2 model. Its choices come from t2Choice instead, by
// layout and channel.
struct T2Lists {
    std::vector<KindEntry> entries;
    CurrentRules current;
};

// The T2 lists follow the model in either layout.
const T2Lists* t2List(quint16 model)
{
    // Format bit 9 selects KindOxygen, and anything else selects KindOtherGases.
    static const T2Lists classicT2 = {{KindOtherGases, KindOxygen},
                                      {{{9, AnySub, KindOxygen}}, KindOtherGases}};
    static const T2Lists t2 = {{KindSingle, KindBias200, KindBias300, KindBiasMinus600, KindNSignal,
                                KindOxygen, KindOxygen3, KindOff},
                               {{{8, 0, KindSingle},
                                 {8, 1, KindBias200},
                                 {8, 2, KindBias300},
                                 {8, 3, KindBiasMinus600},
                                 {8, 4, KindNSignal},
                                 {9, SubZero, KindOxygen},
                                 {9, 0, KindOxygen3}},
                                KindOff}};
    // Only the two T2 model codes get a list here. Any other model gets null, so callers go on to
    // findRow.
    if (model == ModelT2Classic)
        return &classicT2;
    if (model == ModelT2)
        return &t2;
    return nullptr;
}

// T2 choices follow the layout (the classic rule holds for channel 0 only).
const ChoiceTable* t2Choice(int layout, int channel)
{
    // Indexes 0-4 store format bit 8 with sub-kinds 0-4, in the order of the t2 list (Single,
    // Bias200, Bias300, BiasMinus600, NSignal). Index 5 stores f(9) and index 6 stores f(9, 0).
    // Index 7 (KindOff) is past the table and stores none.
    static const ChoiceTable extended = {
        {f(8, 0), f(8, 1), f(8, 2), f(8, 3), f(8, 4), f(9), f(9, 0)}, none};
    // Index 0 (KindOtherGases) stores none. Any other index, that is 1 (KindOxygen), stores format
    // bit 9.
    static const ChoiceTable classicChannel0 = {{none}, f(9)};
    if (layout == ExtendedMap)
        return &extended;
    if (layout == ClassicMap && channel == 0)
        return &classicChannel0;
    // A classic channel other than 0, or any other layout, stores no kind bits whatever is picked.
    return &nothingChosen;
}

bool contains(const std::vector<quint16>& models, quint16 model)
{
    for (quint16 m : models)
        if (m == model)
            return true;
    return false;
}

// Returns the first row that lists the model, accepts the layout and covers the channel. It
// returns null when no row does, for example a T6 in the classic layout on channel 4.
const KindRow* findRow(quint16 model, quint16 layout, int channel)
{
    for (const KindRow& row : kindRows()) {
        if (!contains(row.models, model))
            continue;
        if (row.layout >= 0 && row.layout != layout)
            continue;
        if (channel < row.firstChannel || channel > row.lastChannel)
            continue;
        return &row;
    }
    return nullptr;
}

// The format condition needs its bit set in the format word. A sub-kind bit is tested alone, and
// SubZero tests the whole low byte. Example: sub 2 matches sensor type 0x0004 but not 0x0100.
bool lineMatches(const CurrentRule& line, quint16 format, quint16 sensorType)
{
    if (line.formatBit != 0 && !(format & (1u << line.formatBit)))
        return false;
    if (line.sub == AnySub)
        return true;
    if (line.sub == SubZero)
        return (sensorType & 0xFF) == 0;
    return (sensorType & (1u << line.sub)) != 0;
}

KindEntry currentEntry(const CurrentRules& rules, quint16 format, quint16 sensorType)
{
    for (const CurrentRule& line : rules.lines)
        if (lineMatches(line, format, sensorType))
            return line.entry;
    return rules.otherwise;
}

// The format flag is true when any line has a format condition. The sensor-type flag is set by the
// first line whose format condition holds, and stays false if none holds. Example with
// fullCurrent: a format with bit 10 first meets {10, AnySub}, so a PID channel needs only its
// format told. Bit 8 meets {8, 0}, so the sensor type is needed too. A rule with no lines, like
// the one-entry oxygen row, reads neither word.
KindWords wordsRead(const CurrentRules& rules, quint16 format)
{
    KindWords words;
    for (const CurrentRule& line : rules.lines)
        words.format = words.format || line.formatBit != 0;
    // The first line whose format condition holds either decides by itself or
    // leaves the entry to the sub-kind (this line's, or a later line's).
    for (const CurrentRule& line : rules.lines) {
        if (line.formatBit != 0 && !(format & (1u << line.formatBit)))
            continue;
        words.sensorType = line.sub != AnySub;
        break;
    }
    return words;
}

// Returns -1 when the list lacks the entry, and currentKindIndex passes that on.
int indexOf(const std::vector<KindEntry>& entries, KindEntry entry)
{
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i] == entry)
            return int(i);
    return -1;
}

} // namespace

// Out-of-range values, KindEntryCount included, give an empty text instead of indexing past
// entrySources.
const char* kindEntrySource(KindEntry entry)
{
    if (entry < 0 || entry >= KindEntryCount)
        return "";
    return entrySources[entry];
}

// The T2 check comes first, so a T2 model gets its list on every layout and channel. Other models
// get their row's list, or an empty one.
std::vector<KindEntry> kindEntries(quint16 model, quint16 layout, int channel)
{
    if (const T2Lists* t2 = t2List(model))
        return t2->entries;
    if (const KindRow* row = findRow(model, layout, channel))
        return row->entries;
    return {};
}

// Returns -1 when no list applies here, or when the selected entry is not in the list.
int currentKindIndex(quint16 model, quint16 layout, int channel, quint16 format, quint16 sensorType)
{
    if (const T2Lists* t2 = t2List(model))
        return indexOf(t2->entries, currentEntry(t2->current, format, sensorType));
    if (const KindRow* row = findRow(model, layout, channel))
        return indexOf(row->entries, currentEntry(row->current, format, sensorType));
    return -1;
}

// With no list, this returns the default KindWords, so neither word is needed.
KindWords kindEntryReads(quint16 model, quint16 layout, int channel, quint16 format)
{
    if (const T2Lists* t2 = t2List(model))
        return wordsRead(t2->current, format);
    if (const KindRow* row = findRow(model, layout, channel))
        return wordsRead(row->current, format);
    return {};
}

// Starting from nothingChosen means a model without a list stores no kind bits. Example: on a
// classic T6, channel 3, index 2 (KindTk) gives f(12), and index 9 is past that table and gives
// none.
KindBits kindChoiceBits(quint16 model, quint16 layout, int channel, int index)
{
    const ChoiceTable* table = &nothingChosen;
    if (t2List(model))
        table = t2Choice(layout, channel);
    else if (const KindRow* row = findRow(model, layout, channel))
        table = &row->choice;
    if (index >= 0 && size_t(index) < table->byIndex.size())
        return table->byIndex[size_t(index)];
    return table->otherwise;
}

// Clearing before setting makes a choice replace the old kind instead of adding to it. Bits
// outside 8-12 and 0-4 are ignored, so none clears the kind. Example: sensor type 0x0301 with
// sub-kind bit 2 becomes 0x0304, keeping its high byte.
void applyKindBits(const KindBits& bits, quint16& format, quint16& sensorType,
                   quint32& channelFlags)
{
    channelFlags &= ~ChannelFlagBits::SetupChanged;
    format = quint16(format & ~FormatBits::SensorKindMask);
    sensorType = quint16(sensorType & 0xFF00u);
    if (bits.formatBit >= 8 && bits.formatBit <= 12)
        format = quint16(format | (1u << bits.formatBit));
    if (bits.subBit >= 0 && bits.subBit <= 4)
        sensorType = quint16(sensorType | (1u << bits.subBit));
}
