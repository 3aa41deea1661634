// The read road: every refresh of a tab from the device.

#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "archivewindow.h"
#include "calibration.h"
#include "command.h"
#include "devicesetting_1_window.h"
#include "devicesetting_2_window.h"
#include "devicesettingallwindow.h"
#include "devicesettingallwindow_1.h"
#include "dialogs.h"
#include "measurewindow.h"
#include "statusline.h"

#include <QElapsedTimer>
#include <QThread>

namespace
{

struct ReadBlock {
    quint8 function;
    bool devicePage;
    quint16 reg;
    quint16 count;
};

bool read(const ReadBlock& b, quint16 channel)
{
    return command.transact(b.function, b.devicePage ? DevicePage : channel, b.reg, b.count) ==
           ResultOk;
}

quint16 channels()
{
    return command.channelSlotsInUse();
}

// The device options page of tab 6 shows the buzzer's PWM value, which the classic device
// sends only when asked for it alone: read with the road's other blocks, so that its
// failure is the road's.
bool readPwmForTab(quint8 tab)
{
    return tab != 6 || read({3, true, RegPwmSound, 1}, 0);
}

} // namespace

void MainWindow::loseDevice()
{
    // A device that missed one read may still hear the calibration mode go off.
    endCalibrationProcedure();
    command.serialPort.close();
    command.connected = 0;
    command.modelCode = ModelNone;
    ++deviceLostCount;
    rebuildDeviceUi();
    // The read failed, whatever the calibration's switch-off above came to.
    statusline::fail(tr("Ошибка обмена данными"));
}

bool MainWindow::readFailed(quint8 tab)
{
    // The device on the line may not be the one whose values the image holds (a
    // detector swapped on the cable fails a read like a broken line does): nothing of
    // it counts as the device's until a read of the whole device succeeds. The page
    // shows that, rather than values no device now vouches for.
    command.readRoadFailed();
    statusline::exchangeFailed();
    showTab(tab);
    showDeviceLanguage();
    return false;
}

bool MainWindow::readWholeIfUntold()
{
    // A device whose whole image no read has brought since its told values were
    // forgotten (a failed read, another serial number) is read whole: a tab's own read
    // leaves out blocks that the saves send and the configuration file holds.
    return !command.connected || command.wholeImageTold() ||
           command.readBlocks(command.wholeReadBlocks());
}

bool MainWindow::readClassicBlocks(quint8 tab, bool measurementsOnly)
{
    if (!command.writeClassicClock())
        return false;
    const ModelGroup group = traitsOf(command.modelCode).group;
    if (!hasDevicePages(group))
        return true; // nothing to read, nothing to show
    // Without the channels' settings blocks the serial number is read alone: it tells
    // whether the detector on the line is still the one the image holds.
    if (measurementsOnly && group != ModelGroup::T2 && !command.readSerialNumber())
        return false;

    if (group == ModelGroup::T2) {
        static const ReadBlock perChannel[] = {{3, false, RegDeviceClock, 82},
                                               {3, false, RegDeviceFlags, 4}};
        static const ReadBlock device[] = {{3, true, RegArchiveIntervals, 6},
                                           {4, true, RegCalibrationConcentration, 2},
                                           {4, true, RegClassicLastCalibrationDate, 20}};
        for (quint16 ch = 0; ch < channels(); ++ch)
            for (const ReadBlock& b : perChannel)
                if (!read(b, ch))
                    return false;
        for (const ReadBlock& b : device)
            if (!read(b, 0))
                return false;
        return readPwmForTab(tab);
    }
    if (group == ModelGroup::T6) {
        for (quint16 ch = 0; ch < channels(); ++ch) {
            if (!measurementsOnly && !read({3, false, RegDeviceClock, 82}, ch))
                return false;
            if ((command.classicChannels[ch].format & FormatBits::DeviceCalibrates) &&
                !read({3, false, RegClassicSensorStatus, 1}, ch))
                return false;
        }
        static const ReadBlock device[] = {{3, true, RegDeviceFlags, 2},
                                           {4, true, RegClassicInputChannelFlags, 8},
                                           {4, true, RegClassicLastCalibrationDate, 41}};
        for (const ReadBlock& b : device)
            if (!read(b, 0))
                return false;
        // The archive and production pages need the archive block, the production
        // pages also the calibration values.
        if (tab == 4 && !read({3, true, RegArchiveIntervals, 6}, 0))
            return false;
        if ((tab == 5 || tab == 6) && (!read({3, true, RegArchiveIntervals, 6}, 0) ||
                                       !read({4, true, RegCalibrationConcentration, 8}, 0)))
            return false;
        return readPwmForTab(tab);
    }
    // T6 Max. Its measurements come with the channel's input block, which is
    // read under "Авто" too.
    for (quint16 ch = 0; ch < channels(); ++ch) {
        if (!measurementsOnly) {
            if (!read({3, false, RegDeviceClock, 82}, ch) ||
                !read({3, false, RegClassicZeroTable, 20}, ch))
                return false;
            // Older firmware has no sensor-type register.
            read({3, false, RegClassicSensorType, 1}, ch);
            if ((command.classicChannels[ch].format & FormatBits::DeviceCalibrates) &&
                !read({3, false, RegClassicSensorStatus, 1}, ch))
                return false;
        }
        if (!read({4, false, RegCalibrationConcentration, 13}, ch))
            return false;
    }
    static const ReadBlock device[] = {{3, true, RegArchiveIntervals, 6},
                                       {3, true, RegDeviceFlags, 2},
                                       {4, true, RegT6MaxLastBumpTestDate, 5}};
    for (const ReadBlock& b : device)
        if (!read(b, 0))
            return false;
    return readPwmForTab(tab);
}

void MainWindow::showTab(quint8 tab)
{
    switch (tab) {
    case 0:
        if (measureWindow)
            measureWindow->showParameters();
        break;
    case 1:
        for (int ch = 0; ch < channels(); ++ch)
            if (deviceSetting1Windows[ch])
                deviceSetting1Windows[ch]->showParameters(ch);
        break;
    case 2:
        if (calibrationWindow)
            calibrationWindow->showParameters(0);
        break;
    case 4:
        if (archiveWindow)
            archiveWindow->showParameters();
        break;
    case 5:
        if (deviceSettingAllWindow)
            deviceSettingAllWindow->showParameters();
        break;
    case 6:
        if (deviceSettingAllWindow1)
            deviceSettingAllWindow1->showParameters();
        break;
    case 3:
        for (int ch = 0; ch < channels(); ++ch)
            if (deviceSetting2Windows[ch])
                deviceSetting2Windows[ch]->showParameters(ch);
        break;
    default:
        // Calibration, service, archive and production pages refresh here
        // once they are part of the interface.
        break;
    }
}

bool MainWindow::rereadAfterNewFirmware(quint8 tab, bool& result)
{
    // Another firmware version may bring another layout, and the blocks just read
    // would then be those of the old one: the read starts over with the probe (whose
    // read only records the version, so this happens once).
    if (!command.connected || !command.firmwareVersionChanged())
        return false;
    command.forgetLayout();
    result = readParameters(tab);
    return true;
}

bool MainWindow::readParameters(quint8 tab)
{
    // The read and the page it refreshes end as one: a page whose own reads fail
    // (the archive page's log records) reports into this outcome, and the read's
    // success does not cover it. Inside a command this joins the command's outcome.
    const statusline::Outcome outcome;
    // A short pause before every read; nothing else runs meanwhile.
    QElapsedTimer pause;
    pause.start();
    while (pause.elapsed() < 100)
        QThread::msleep(1);

    const quint16 oldModel = command.modelCode;
    const quint16 oldMap = command.registerMap;
    if (command.transact(4, DevicePage, RegModelCode, 1) != ResultOk) {
        command.probeLayoutAgain();
        loseDevice();
        return false;
    }
    // The layout does not change while the same device runs the same firmware.
    if (command.connected && command.layoutToBeProbed() && !command.adoptProbedMap()) {
        // The layout was known and the device answered it before: a flaky
        // line decides nothing. The layout stays, and this read fails like any
        // other failed read. The model code is put back, so that the next read
        // still sees a change.
        command.modelCode = oldModel;
        return readFailed(tab);
    }

    if (command.modelCode != oldModel || command.registerMap != oldMap) {
        setDeviceModel(command.modelCode);
        // A rebuild reads the status page itself; a read inside that rebuild
        // goes on with the values it finds and never rebuilds again.
        if (!rebuildFromRead) {
            const quint32 lost = deviceLostCount;
            rebuildFromRead = true;
            rebuildDeviceUi();
            rebuildFromRead = false;
            if (deviceLostCount != lost)
                return false; // the rebuild's own read lost the device: its error stands
        }
    }

    if (!readWholeIfUntold())
        return readFailed(tab);

    const bool measurementsOnly = ui->checkBoxAutoupdate->isChecked();
    if (command.registerMap == ClassicMap) {
        bool read = false;
        {
            // The blocks reach the image together, or none of them.
            Command::ImageRead blocks(command);
            read = readClassicBlocks(tab, measurementsOnly);
            if (read)
                blocks.keep();
        }
        if (!read)
            return readFailed(tab);
    } else if (command.registerMap == ExtendedMap) {
        if (!command.readAllParameters(1, measurementsOnly))
            return readFailed(tab);
    }
    if (command.registerMap == ClassicMap || command.registerMap == ExtendedMap) {
        bool reread = false;
        if (rereadAfterNewFirmware(tab, reread))
            return reread;
        // A read that found another serial number (another detector on the same
        // line) told only its own blocks: the rest of the device is read now.
        if (!readWholeIfUntold())
            return readFailed(tab);
        if (command.registerMap == ExtendedMap ||
            hasDevicePages(traitsOf(command.modelCode).group)) {
            // A page that reads something of its own (the archive page's records) is part
            // of this read: its failed read fails the road, and the pages show the dash.
            const quint32 failures = command.failedReadCount();
            showTab(tab);
            if (command.failedReadCount() != failures)
                return readFailed(tab);
        }
    }

    // The classic map has no place for the language register: its reply would be dropped.
    if (command.registerMap != ClassicMap)
        command.transact(3, DevicePage, RegDeviceLanguage, 1);
    showDeviceLanguage();
    // Offline the page was refilled from the image: nothing came from a device.
    // Inside a command this success stands only if the command's own steps did.
    statusline::succeed(command.connected ? tr("Успешная передача данных")
                                          : statusline::offlineText());
    return true;
}

void MainWindow::readDeviceImage()
{
    ui->spinBoxModbusAddress->setValue(command.modbusAddress);
    // The first probe of a device decides its layout, silence included (classic).
    if (command.connected)
        command.adoptProbedMap();
    if (command.registerMap != ClassicMap && command.registerMap != ExtendedMap)
        return;
    // The classic map has no place for the language register: its reply would be dropped.
    if (command.registerMap == ExtendedMap)
        command.transact(3, DevicePage, RegDeviceLanguage, 1);
    // The whole image, or nothing of it: a block that fails leaves the image as it
    // was (forgotten with the last device), and the pages show nothing untold.
    if (!command.readBlocks(command.wholeReadBlocks()))
        statusline::exchangeFailed();
}
