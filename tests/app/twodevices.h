#pragma once

// Two detectors of one model on one line, one after the other, as a technician services a
// batch: random registers for each from a seed, and the holding registers of one of them
// before and after a road, to show what the road changed in it.

#include "roadsfixture.h"

#include <QRegularExpression>
#include <QTemporaryDir>

class TwoDevicesTest : public RoadsTest
{
protected:
    QTemporaryDir dir;
    // The T6 Max's six channel pages and its device page.
    static constexpr int channels = 6;
    const QVector<int> devicePages = {0, 1, 2, 3, 4, 5, 10};

    // Random registers for a device, from a seed: every holding register of the channel
    // pages and the device page from 254 to 799, and the input registers the reads take
    // (17-299). The channels are on, measure in PPM without decimals and take no part in
    // calibration mode, so that no page writes of its own; device-level registers read the
    // same on every page, and a classic device mirrors its flag words in its input copies.
    void seedDevice(quint32 seed, bool classic)
    {
        QRandomGenerator random(seed);
        seedRandomHolding(sim, random, channels, classic);
        for (int page : devicePages)
            for (int reg = 17; reg < 300; ++reg)
                sim.setInput(page, reg, quint16(random.generate()));
        for (int page = 0; page < channels; ++page)
            sim.setHolding(page, 259, 0);
        for (int page = 0; page < channels && classic; ++page) {
            sim.setInput(10, 48 + 2 * page, sim.holding(page, 546));
            sim.setInput(10, 49 + 2 * page, sim.holding(page, 547));
            sim.setInput(page, 34, sim.holding(page, 546));
            sim.setInput(page, 35, sim.holding(page, 547));
        }
    }

    // What no save sends back as the device holds it: the clock (254-257 of page 0 and of the
    // device page), which every save and every read road sets to the PC's time, and the
    // command registers (560-563, and 576-599 of the device page).
    static bool notSentBack(int page, int reg)
    {
        return ((page == 0 || page == 10) && reg <= 257) || (reg >= 560 && reg <= 563) ||
               (page == 10 && reg >= 576 && reg < 600);
    }

    // The holding registers of the channel pages and the device page, but for the clock.
    QVector<quint16> holdingStore() const
    {
        QVector<quint16> regs;
        for (int page : devicePages)
            for (int reg = 254; reg < 800; ++reg)
                if (!notSentBack(page, reg))
                    regs << sim.holding(page, reg);
        return regs;
    }

    QStringList changes(const QVector<quint16>& before) const
    {
        const QVector<quint16> after = holdingStore();
        QStringList changed;
        int i = 0;
        for (int page : devicePages)
            for (int reg = 254; reg < 800; ++reg) {
                if (notSentBack(page, reg))
                    continue;
                if (before[i] != after[i])
                    changed << QString("%1/%2: %3 -> %4")
                                   .arg(page)
                                   .arg(reg)
                                   .arg(before[i])
                                   .arg(after[i]);
                ++i;
            }
        return changed;
    }

    // The changes but those of what the program sets itself: the classic channel blocks
    // carry the clock (256-257 of every channel page), set to the PC's time, and the
    // firmware version word (288), sent as 0.
    QStringList changesBeyondTheProgramsOwn(const QVector<quint16>& before, bool classic) const
    {
        const QRegularExpression programs("^\\d+/(256|257): |/288: \\d+ -> 0$");
        QStringList changed;
        for (const QString& change : changes(before))
            if (!classic || !programs.match(change).hasMatch())
                changed << change;
        return changed;
    }
};
