// Every way out of a running zero calibration once the detector's replies are lost: the
// device still hears and carries out what it is sent, so the way out switches calibration
// mode off with the flag word this detector last told (read first, and that read fails),
// bit 8 clear and nothing else changed, and the operator learns that no reply confirmed it.

#include "calibration.h"
#include "calibrationhost.h"
#include "roadsfixture.h"
#include "shard.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QSignalBlocker>

namespace
{

constexpr quint16 CalibrationModeChannel = 1u << 10; // format: takes part in calibration mode
// Channel 0's flag word as the detector has it: bits 0 and 1 (no calibration requested) and
// 5; in the extended map the high half (549) is 0.
constexpr quint16 FlagsOff = 0x0023;
constexpr quint16 FlagsOn = 0x0123;
// The serial numbers of the detector connected and of the one put on the line instead.
constexpr quint32 ThisSerial = 12345678;
constexpr quint32 OtherSerial = 56789;

const QString leftOnText("Прибор не подтвердил выход из режима калибровки: прибор может "
                         "остаться в режиме калибровки");

} // namespace

class TestCalibrationExit : public RoadsTest
{
    Q_OBJECT

    Calibration* page() const { return calibrationWindow; }

    static int flagReg(bool classic) { return classic ? 546 : 548; }

    // The function-16 frames (good CRC) of channel 0's flag word in the log.
    QVector<SimRequest> flagWrites(bool classic) const
    {
        QVector<SimRequest> out;
        for (const SimRequest& r : sim.requests())
            if (r.crcOk && r.function == 16 && r.page == 0 && r.reg == flagReg(classic))
                out << r;
        return out;
    }

    static QString valuesText(const SimRequest& r)
    {
        QStringList s;
        for (quint16 v : r.values())
            s << QStringLiteral("0x%1").arg(v, 4, 16, QLatin1Char('0'));
        return QStringLiteral("%1/%2/%3/%4 [%5]")
            .arg(r.function)
            .arg(r.page)
            .arg(r.reg)
            .arg(r.count)
            .arg(s.join(QLatin1Char(' ')));
    }

    // Channel 0 on and taking part in calibration mode, its flag word 0x0023, the detector's
    // serial number ThisSerial; connected as Admin with the calibration tab open.
    void connectWithChannel0(bool classic, quint16 model)
    {
        // The other channels are off (their page register holds the model's off marker):
        // a poll whose reads all fail then takes three reads, not one per channel.
        for (int ch = 1; ch < 10; ++ch)
            sim.setHolding(ch, 258, model == ModelT6 ? 7 : 170);
        sim.setHolding(0, 259, CalibrationModeChannel);
        if (classic) {
            sim.setHolding(0, 546, FlagsOff);
            sim.setHolding32(0, 285, ThisSerial);
            // The classic devices report the word in their input registers too: the T6 in
            // the device page's 48, the T6 Max in its channel page's 34.
            if (model == ModelT6M)
                sim.setInput(0, 34, FlagsOff);
            else
                sim.setInput(DevicePage, 48, FlagsOff);
        } else {
            sim.setHolding32(0, 548, FlagsOff);
            sim.setHolding32(0, 299, ThisSerial);
        }
        connectAs(model, classic ? SimDetector::Layout::Classic : SimDetector::Layout::Extended,
                  "Admin");
        command.portName = sim.portPath();
        {
            // The calibration tab, without the tab's own read of the whole device: the
            // connection has just read it.
            const QSignalBlocker quiet(window->tabWidget());
            window->tabWidget()->setCurrentIndex(2);
        }
        QCOMPARE(window->tabWidget()->currentIndex(), 2);
        QCOMPARE(command.lineSerialNumber(), ThisSerial);
    }

    // "Калибровать ноль": the switch-on goes out and the device takes calibration mode.
    void startZeroCalibration(bool classic)
    {
        sim.clearLog();
        page()->ButtoncalibrateZero->click();
        QCOMPARE(page()->ButtoncalibrateZero->text(), QString("Подтвердить калибровку"));
        QVERIFY(calibrationTimers.poll->isActive());
        const QVector<SimRequest> on = flagWrites(classic);
        QCOMPARE(on.size(), 1);
        const QVector<quint16> switchOn =
            classic ? QVector<quint16>{FlagsOn} : QVector<quint16>{FlagsOn, 0x0000};
        QCOMPARE(on[0].values(), switchOn);
        QVERIFY(sim.calibrationMode(0));
        QCOMPARE(sim.holding(0, flagReg(classic)), FlagsOn);
        if (!classic)
            QCOMPARE(sim.holding(0, 549), quint16(0x0000));
        QCOMPARE(status(), QString("Подайте нулевой газ"));
    }

    // From here on no reply gets through whole, and the device still carries out what it
    // hears: a read is answered with an exception (it fails, nothing is carried out
    // anyway), a write is carried out and its echo does not confirm it. The map probe
    // answers as before, for an exception is a classic device's answer to it, which no
    // lost reply gives; where the model-code read answers too, a read road goes on past it.
    void loseReplies(bool modelReadAnswers)
    {
        sim.addFault(SimFault(SimFault::Delay, 4, DevicePage, 2457).millis(0));
        if (modelReadAnswers)
            sim.addFault(SimFault(SimFault::Delay, 4, DevicePage, 16).millis(0));
        sim.addFault(SimFault(SimFault::Exception, 3).code(4));
        sim.addFault(SimFault(SimFault::Exception, 4).code(4));
        sim.addFault(SimFault(SimFault::WrongEcho, 16));
    }

    // Something other than the detector's word in the image's untold flag word: a
    // switch-off that sent the image would show it.
    static void strayBitsInTheImage(bool classic)
    {
        if (classic) {
            QVERIFY(!command.told(command.classicChannels[0].channelFlags));
            command.classicChannels[0].channelFlags = 0x00DC;
        } else {
            QVERIFY(!command.told(command.extendedChannels[0].channelFlags));
            command.extendedChannels[0].channelFlags = 0x000200DCu;
        }
    }

private slots:
    void initTestCase() { common_initTestCase(); }
    void init()
    {
        // Every test runs a whole device session: the rows run in shards side by side.
        if (shard::rowInOtherShard())
            QSKIP("another shard runs this row");
        common_init();
    }
    void cleanup()
    {
        // The session's end goes out at once, not into lost replies.
        sim.clearFaults();
        common_cleanup();
    }
    void cleanupTestCase() { common_cleanupTestCase(); }

    void exitAfterLostReplies_data()
    {
        QTest::addColumn<bool>("classic");
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("exit");
        QTest::addColumn<bool>("silence"); // the way out's replies lost for real
        const char* const exits[] = {"cancel",        "confirmation", "main tab 0",  "main tab 1",
                                     "window closed", "disconnect",   "device lost", "power-off",
                                     "rebuild",       "next poll"};
        for (bool classic : {false, true})
            for (const char* exit : exits)
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(
                    QLatin1String(classic ? "classic T6" : "extended T6 Max"),
                    QLatin1String(exit))))
                    << classic << int(classic ? ModelT6 : ModelT6M) << QString::fromLatin1(exit)
                    << false;
        // The T8 Max has ten channel pages; the T6 Max in the classic map polls its
        // channel pages.
        QTest::newRow("extended T8 Max, cancel") << false << int(ModelT8M) << "cancel" << false;
        QTest::newRow("extended T8 Max, device lost")
            << false << int(ModelT8M) << "device lost" << false;
        QTest::newRow("classic T6 Max, cancel") << true << int(ModelT6M) << "cancel" << false;
        QTest::newRow("classic T6 Max, next poll") << true << int(ModelT6M) << "next poll" << false;
        QTest::newRow("extended T6 Max, cancel, silence")
            << false << int(ModelT6M) << "cancel" << true;
        QTest::newRow("classic T6, window closed, silence")
            << true << int(ModelT6) << "window closed" << true;
    }

    void exitAfterLostReplies()
    {
        QFETCH(bool, classic);
        QFETCH(int, model);
        QFETCH(QString, exit);
        QFETCH(bool, silence);
        connectWithChannel0(classic, quint16(model));
        startZeroCalibration(classic);
        if (QTest::currentTestFailed())
            return;

        sim.clearLog();
        loseReplies(exit.startsWith("main tab"));
        // One poll of the procedure: its reads fail, and the flag word is no longer told.
        page()->pollDevice();
        QVERIFY(calibrationTimers.poll->isActive());
        QVERIFY(sim.calibrationMode(0));
        strayBitsInTheImage(classic);
        if (QTest::currentTestFailed())
            return;

        // The ticks of the procedure were the test's own up to here: the next one comes a
        // whole interval after this, after the way out has begun.
        calibrationTimers.poll->start();
        std::unique_ptr<TimeoutOverride> quick;
        std::unique_ptr<TimeoutOverride> quickT6;
        if (silence) {
            // Nothing comes back at all; the device hears every attempt.
            sim.clearFaults();
            sim.addFault(SimFault(SimFault::Silence));
            quick.reset(new TimeoutOverride(TimeoutFirstReply, SilentAttemptsReplyMs));
            quickT6.reset(new TimeoutOverride(TimeoutFirstReplyT6, SilentAttemptsReplyMs));
        }

        dialogs::Script script;
        if (exit == "cancel") {
            page()->pushButton_CancelCalibrate->click();
        } else if (exit == "confirmation") {
            page()->ButtoncalibrateZero->click();
            QCOMPARE(page()->ButtoncalibrateZero->text(), QString("Калибровать ноль"));
        } else if (exit == "main tab 0" || exit == "main tab 1") {
            window->tabWidget()->setCurrentIndex(exit == "main tab 0" ? 0 : 1);
            // The tab's read fails; the procedure ends at its next tick.
            QTRY_VERIFY_WITH_TIMEOUT(!calibrationTimers.poll->isActive(), 15000);
            QTRY_VERIFY_WITH_TIMEOUT(!calibrationTimers.chart->isActive(), 15000);
        } else if (exit == "window closed") {
            window->close();
        } else if (exit == "disconnect") {
            // "Подключиться к устройству", "Disconnect", and the dialog closed.
            script.act([](QDialog& connection) {
                child<QPushButton>(connection, "Button_connect")->click();
            });
            window->findChild<QAction*>("action_connect")->trigger();
            QCOMPARE(script.ran, QStringList{"Connect_com_port"});
            QVERIFY(!command.serialPort.isOpen());
        } else if (exit == "device lost") {
            // "Считать параметры": the model-code read fails, and the device is dropped.
            click("pushButton_Read_Param");
            QVERIFY(!command.serialPort.isOpen());
            QCOMPARE(int(command.modelCode), int(ModelNone));
        } else if (exit == "power-off") {
            click("pushButton_TurnOffDevice");
            // The power-off waits for the detector's serial number, which is not heard.
            QCOMPARE(sim.countFrames(16, DevicePage, 2048), 0);
        } else if (exit == "rebuild") {
            window->rebuildDeviceUi();
            processDeferredDeletes();
        } else if (exit == "next poll") {
            page()->pollDevice();
            QCOMPARE(page()->ButtoncalibrateZero->text(), QString("Калибровать ноль"));
        }
        quick.reset();
        quickT6.reset();
        // Unanswered attempts may reach the log late: a read behind them makes it whole.
        sim.clearFaults();
        const QVector<SimRequest> log = silence ? requestsBeforeMarker(sim) : sim.requests();

        // The switch-off went out: the word this detector told, bit 8 clear and nothing else
        // changed, every attempt the same; read first, and nothing switched on again.
        QStringList seq;
        QVector<SimRequest> offs;
        int firstOff = -1;
        for (const SimRequest& r : log) {
            if (!r.crcOk)
                continue;
            if (r.function == 16 && r.page == 0 && r.reg == flagReg(classic)) {
                if (firstOff < 0)
                    firstOff = seq.size();
                offs << r;
            }
            seq << QStringLiteral("%1/%2/%3/%4")
                       .arg(r.function)
                       .arg(r.page)
                       .arg(r.reg)
                       .arg(r.count);
        }
        QVERIFY2(!offs.isEmpty(), qPrintable(seq.join(' ')));
        const QVector<quint16> expected =
            classic ? QVector<quint16>{0x0023} : QVector<quint16>{0x0023, 0x0000};
        for (const SimRequest& r : offs)
            QVERIFY2(r.values() == expected, qPrintable(valuesText(r)));
        QVERIFY2(firstOff > 0, qPrintable(seq.join(' ')));
        QCOMPARE(seq[firstOff], classic ? QString("16/0/546/1") : QString("16/0/548/2"));
        QCOMPARE(seq[firstOff - 1], classic ? QString("3/0/546/1") : QString("3/0/548/2"));

        // The device left calibration mode, its word as before the procedure.
        QVERIFY(!sim.calibrationMode(0));
        QCOMPARE(sim.holding(0, flagReg(classic)), FlagsOff);
        if (!classic)
            QCOMPARE(sim.holding(0, 549), quint16(0x0000));
        QVERIFY(!command.calibrationModeOwed());

        // No reply confirmed it: the operator is told so, and no later failure covers it.
        if (exit == "window closed") {
            QCOMPARE(script.texts(), QStringList{leftOnText});
            QCOMPARE(script.shown[0].kind, dialogs::Kind::Warning);
        } else {
            QCOMPARE(status(), leftOnText);
            QCOMPARE(script.texts(), QStringList());
        }
        // The page itself keeps saying so where the procedure ended on it.
        if (exit == "cancel" || exit == "confirmation" || exit == "next poll")
            QCOMPARE(page()->labelStatusInfo->text(), leftOnText);
    }

    // The flag word remembered for a switch-off is that detector's only: once another
    // serial number has answered on the line, a switch-off whose read fails sends nothing.
    void anotherDetectorsWordIsNotUsed_data()
    {
        QTest::addColumn<bool>("classic");
        QTest::addColumn<int>("model");
        QTest::newRow("extended T8 Max") << false << int(ModelT8M);
        QTest::newRow("classic T6") << true << int(ModelT6);
    }

    void anotherDetectorsWordIsNotUsed()
    {
        QFETCH(bool, classic);
        QFETCH(int, model);
        connectWithChannel0(classic, quint16(model));
        startZeroCalibration(classic);
        if (QTest::currentTestFailed())
            return;

        // Another detector on the line; the poll's serial-number read sees it, and then
        // the replies are lost.
        const int serialReg = classic ? 285 : 299;
        sim.setHolding32(0, serialReg, OtherSerial);
        sim.addFault(SimFault(SimFault::Delay, 3, 0, serialReg).millis(0));
        loseReplies(false);
        page()->pollDevice();
        QCOMPARE(command.lineSerialNumber(), OtherSerial);
        strayBitsInTheImage(classic);
        if (QTest::currentTestFailed())
            return;

        sim.clearLog();
        page()->pushButton_CancelCalibrate->click();
        const QStringList seq = frameSequence(sim);
        // The word was asked for, and nothing was written.
        QVERIFY2(seq.contains(classic ? "3/0/546/1" : "3/0/548/2"), qPrintable(seq.join(' ')));
        QCOMPARE(sim.countFrames(16), 0);
        QCOMPARE(sim.holding(0, flagReg(classic)), FlagsOn);
        QCOMPARE(status(), leftOnText);
    }
};

QTEST_MAIN(TestCalibrationExit)
#include "tst_calibrationexit.moc"
