// The connection dialog against the simulated detector: handshake, model
// read and identification, Modbus address, offline models, and the menu's
// connect action with its login.

#include "accounts.h"
#include "apptest.h"
#include "authorizationwindow.h"
#include "commandstate.h"
#include "connect_com_port.h"
#include "dialogs.h"
#include "mainwindow.h"
#include "simdetector.h"
#include "simsequence.h"
#include "warningguard.h"
#include "widgetlookup.h"

#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <thread>

#include <memory>

// Drives the connection dialog from QtTest slots against a simulated detector whose port path is
// appended to the enumerated ports. Each test clicks buttons synchronously, then checks the shared
// command fields, the dialog's widgets, the status bar, the dialogs a dialogs::Script recorded or
// answered, and the simulator's counters and request log. The simulator is started once and
// reconfigured in init. A new main window is built per test after the shared command state and
// settings file are cleared, so every test starts disconnected and logged in as Admin. The
// metatype declaration lets HandshakeMode travel through a QFETCH column.
Q_DECLARE_METATYPE(SimDetector::HandshakeMode)

namespace
{

// Finds a push button by object name under the given widget; the pointer is dereferenced, so it
// must not be null.
QPushButton* button(QWidget* dialog, const char* name)
{
    return child<QPushButton>(*dialog, name);
}

// The port list is the combo box the dialog fills from the enumerated ports plus extraPortNames.
QComboBox* portList(QWidget* dialog)
{
    return child<QComboBox>(*dialog, "cb_Com");
}

// The operator picks a port from the list.
void choosePort(QWidget* dialog, const QString& name)
{
    // A name absent from the list leaves the current index alone, yet the activated signal below
    // still carries the name, which is how portThatCannotBeOpened reaches a path the list never
    // held.
    QComboBox* list = portList(dialog);
    const int index = list->findText(name);
    if (index >= 0)
        list->setCurrentIndex(index);
    // Emits activated directly, as a user's pick would, so the dialog's slot runs before this
    // returns; setCurrentIndex alone emits only currentIndexChanged, never activated.
    QMetaObject::invokeMethod(list, "activated", Qt::DirectConnection, Q_ARG(QString, name));
}

// Counts logged requests with a good CRC sent to the address; a frame with a bad CRC never counts,
// whatever its address. Example: three good frames to 255 plus one bad one to 255 give 3.
int framesAddressedTo(const QVector<SimRequest>& log, int address)
{
    int n = 0;
    for (const SimRequest& r : log)
        n += (r.crcOk && r.address == address) ? 1 : 0;
    return n;
}

} // namespace

// One fixture for every slot: the guard and simulator live for the whole run, while the window is
// replaced in init and dropped in cleanup.
class TestConnect : public QObject
{
    Q_OBJECT

    WarningGuard guard;
    // Never restarted between tests, so its activ and deactiv counters keep growing; tests compare
    // against values read at their own start.
    SimDetector sim;
    std::unique_ptr<MainWindow> window;

    // A dialog with the simulator's port chosen.
    std::unique_ptr<Connect_com_port> openDialog()
    {
        // The window is the Qt parent; dialogs returned here are locals that die at the end of the
        // test, before cleanup destroys the window.
        std::unique_ptr<Connect_com_port> dialog(new Connect_com_port(window.get()));
        dialog->show();
        // The port is chosen after show so the dialog handles the pick as a visible dialog would.
        choosePort(dialog.get(), sim.portPath());
        return dialog;
    }

    // Sets the credentials directly and marks them accepted, skipping the authorization window;
    // whether they count as a production login is decided by the code under test, as the
    // wrong-password row of modbusAddress shows.
    void login(const QString& name, const QString& password)
    {
        command.userName = name;
        command.password = password;
        command.authorized = 1;
    }

private slots:
    void initTestCase()
    {
        // Installed before anything runs so warnings raised while starting the simulator are
        // caught as well.
        guard.install();
        patientReplyTimeouts();
        // If the simulator cannot start, the whole case stops with its error text.
        QVERIFY2(sim.start(), qPrintable(sim.errorString()));
    }

    void init()
    {
        apptest::resetCommand();
        apptest::removeIni();
        // Makes the simulator's port the last entry of every port list built during the test.
        extraPortNames = QStringList{sim.portPath()};
        // A late answer of the simulator on a loaded machine must not be taken for the
        // answer to the next attempt; the device's own 100 ms wait is kept only where
        // attempts go unanswered on purpose.
        handshakeReplyWaitMs = PatientReplyMs;
        // Built after the settings file is removed and the command reset, so the window reads
        // defaults.
        window.reset(new MainWindow);
        // Most tests assume this T6 profile, which reports four channels.
        sim.setProfile(SimDetector::Layout::Open, ModelT6);
        // Answers the very first handshake attempt, so a plain connect succeeds at once.
        sim.setHandshake(SimDetector::HandshakeMode::Answer, 1);
        sim.clearFaults();
        sim.clearLog();
        // An accepted Admin login keeps the menu's connect action from opening the authorization
        // window.
        login("Admin", adminPassword);
    }

    void cleanup()
    {
        window.reset();
        // Objects queued with deleteLater die here, so their warnings are counted before the guard
        // is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        apptest::resetCommand();
        QIRO_CHECK_WARNINGS(guard);
    }

    void cleanupTestCase() { apptest::removeIni(); }

    void form()
    {
        // Checks only static properties of the form; no port is chosen.
        Connect_com_port dialog(window.get());
        QCOMPARE(dialog.windowTitle(), QString("Подключение устройства"));
        QCOMPARE(dialog.maximumSize(), QSize(320, 150));
        QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
        QCOMPARE(dialog.findChild<QGroupBox*>("groupBox")->title(), QString("COM port"));
        QCOMPARE(button(&dialog, "Button_connect")->text(), QString("Connect"));
        QCOMPARE(button(&dialog, "Button_Rescan")->text(), QString("Rescan"));
        QCOMPARE(button(&dialog, "Button_Out")->text(), QString("Выход"));
        QCOMPARE(dialog.findChild<QSpinBox*>("spinBoxModbusAddress")->prefix(), QString("Addr "));
        QVERIFY(dialog.findChild<QWidget*>("layoutWidget"));
    }

    // Opening the dialog while not connected takes the first listed port and
    // forgets the model.
    void openingWhileNotConnected()
    {
        // Values the constructor must overwrite, so the check below can see it ran.
        command.modelCode = ModelT6;
        command.portName = "somewhere";
        Connect_com_port dialog(window.get());
        QComboBox* list = portList(&dialog);
        QVERIFY(list->count() >= 1);
        // The simulator's port is appended after the real ports, hence last.
        QCOMPARE(list->itemText(list->count() - 1), sim.portPath());
        // The first listed port is taken, which is the simulator's only when no other port exists.
        QCOMPARE(command.portName, list->itemText(0));
        QCOMPARE(int(command.modelCode), int(ModelNone));
        QVERIFY(button(&dialog, "Button_Rescan")->isEnabled());
    }

    void handshake_data()
    {
        // Columns: handshake mode, the attempt from which it applies, the reply text to send
        // (empty uses the call without text), whether the connection succeeds, and how many
        // attempts the simulator counts.
        QTest::addColumn<SimDetector::HandshakeMode>("mode");
        QTest::addColumn<int>("from");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("connects");
        QTest::addColumn<int>("attempts");
        using M = SimDetector::HandshakeMode;
        // The program makes at most six attempts: an answer from the sixth connects, one from the
        // seventh does not, and a wrong text fails like silence, using all six.
        QTest::newRow("first attempt") << M::Answer << 1 << QByteArray() << true << 1;
        QTest::newRow("third attempt") << M::Answer << 3 << QByteArray() << true << 3;
        QTest::newRow("sixth attempt") << M::Answer << 6 << QByteArray() << true << 6;
        QTest::newRow("seventh attempt is too late")
            << M::Answer << 7 << QByteArray() << false << 6;
        QTest::newRow("silent") << M::Never << 1 << QByteArray() << false << 6;
        QTest::newRow("longer text") << M::WrongText << 1 << QByteArray("ACTIVE") << false << 6;
        QTest::newRow("shorter text") << M::WrongText << 1 << QByteArray("ACTI") << false << 6;
        QTest::newRow("other letters") << M::WrongText << 1 << QByteArray("activ") << false << 6;
        QTest::newRow("wrong, then silent")
            << M::WrongText << 2 << QByteArray("ACTIVX") << false << 6;
        // Eight bytes with a NUL after the expected letters; this row connects on the first
        // attempt, so the compared reply ends at the NUL.
        QTest::newRow("text ends at NUL")
            << M::WrongText << 1 << QByteArray("ACTIV\0zz", 8) << true << 1;
    }
    void handshake()
    {
        QFETCH(SimDetector::HandshakeMode, mode);
        QFETCH(int, from);
        QFETCH(QByteArray, text);
        QFETCH(bool, connects);
        QFETCH(int, attempts);
        // An empty column calls the two-argument overload, leaving the reply text to the
        // simulator.
        if (text.isEmpty())
            sim.setHandshake(mode, from);
        else
            sim.setHandshake(mode, from, text);
        // Read before the click because the counters carry over from earlier tests.
        const int activBefore = sim.activCount();
        const int deactivBefore = sim.deactivCount();
        // Unanswered attempts cost the whole wait: shortened where there are any, yet
        // long enough for a late answer to the attempt that is answered.
        if (from > 1 || mode == SimDetector::HandshakeMode::Never || !connects)
            handshakeReplyWaitMs = SilentAttemptsReplyMs;

        // Records every dialog shown while it lives; nothing is queued, so any box shown is
        // counted.
        dialogs::Script script;
        auto dialog = openDialog();
        button(dialog.get(), "Button_connect")->click();

        // After a last, unanswered attempt the program stops waiting before a loaded
        // simulator may have counted it; no attempt follows it.
        QTRY_COMPARE_WITH_TIMEOUT(sim.activCount() - activBefore, attempts, 10000);
        QCOMPARE(command.serialPort.isOpen(), connects);
        QCOMPARE(int(command.connected), connects ? 1 : 0);
        QCOMPARE(dialog->isVisible(), !connects);
        if (connects) {
            QVERIFY(script.shown.isEmpty());
            QCOMPARE(button(dialog.get(), "Button_connect")->text(), QString("Disconnect"));
            QVERIFY(!button(dialog.get(), "Button_Rescan")->isEnabled());
            QCOMPARE(int(command.modelCode), int(ModelT6));
            // Four channels follow from the T6 profile set in init.
            QCOMPARE(int(command.channelCount), 4);
        } else {
            QCOMPARE(script.shown.size(), 1);
            QCOMPARE(script.shown[0].kind, dialogs::Kind::Warning);
            QCOMPARE(script.titles(), QStringList{"Подключение"});
            QCOMPARE(script.texts(), QStringList{"COM port устройство не отвечает на запросы"});
            QCOMPARE(window->statusBar()->currentMessage(),
                     QString("COM port устройство не отвечает на запросы"));
            QCOMPARE(button(dialog.get(), "Button_connect")->text(), QString("Connect"));
            // Function 4 is the one the model read uses (see the faults in identification), so
            // zero such frames means identification never began after a failed handshake.
            QCOMPARE(sim.countFrames(4), 0);
        }
        // A handshake, whether it succeeds or fails, sends nothing the simulator counts as a
        // deactivation.
        QCOMPARE(sim.deactivCount(), deactivBefore);
    }

    // A port where something chatters all the time must not hold the window:
    // every attempt ends and the handshake fails in bounded time.
    void chatteringLine()
    {
        sim.setHandshake(SimDetector::HandshakeMode::Never);
        handshakeReplyWaitMs = 100; // the device's own wait, which the chatter never lets run out
        std::atomic<bool> stop{false};
        // Sends bytes every 3 ms, well inside the 100 ms wait, so a wait that restarted on each
        // byte would never end.
        std::thread noise([&] {
            while (!stop) {
                sim.sendUnsolicited("zz");
                std::this_thread::sleep_for(std::chrono::milliseconds(3));
            }
        });
        dialogs::Script script;
        auto dialog = openDialog();
        QElapsedTimer t;
        t.start();
        button(dialog.get(), "Button_connect")->click();
        // Taken right after the click because the whole connect attempt runs inside it.
        const qint64 took = t.elapsed();
        stop = true;
        // The noise thread is stopped and joined before any assertion can end the test early.
        noise.join();
        QVERIFY2(took < 5000, qPrintable(QString::number(took)));
        QCOMPARE(int(command.connected), 0);
        QCOMPARE(script.texts(), QStringList{"COM port устройство не отвечает на запросы"});
    }

    // After the handshake: the model read and the device-model table decide.
    void identification_data()
    {
        // Codes the model table knows keep their code and connect; unknown codes and code 0 drop
        // to 0 with the unrecognised-device text; a failed model read gives the exchange-error
        // text.
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("fault"); // -1 none, else a SimFault::Kind on the model read
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("modelAfter");
        QTest::newRow("T6") << 404 << -1 << "" << 404;
        QTest::newRow("T2 classic") << 411 << -1 << "" << 411;
        QTest::newRow("T8 Max") << 430 << -1 << "" << 430;
        QTest::newRow("bootloader") << 999 << -1 << "" << 999;
        QTest::newRow("unknown code") << 500 << -1 << "Прибор не опознан" << 0;
        QTest::newRow("code 0") << 0 << -1 << "Прибор не опознан" << 0;
        QTest::newRow("silent model read")
            << 404 << int(SimFault::Silence) << "Ошибка обмена данными с прибором" << 0;
        QTest::newRow("exception on the model read")
            << 404 << int(SimFault::Exception) << "Ошибка обмена данными с прибором" << 0;
    }
    void identification()
    {
        QFETCH(int, code);
        QFETCH(int, fault);
        QFETCH(QString, message);
        QFETCH(int, modelAfter);
        // The code column is an int, cast to the 16-bit register value the profile holds.
        sim.setProfile(SimDetector::Layout::Open, quint16(code));
        // Exception 2 (illegal address): the device refused the read.
        if (fault >= 0)
            sim.addFault(SimFault(SimFault::Kind(fault), 4, DevicePage, RegModelCode).code(2));
        // A silent model read costs the whole time-out ten times: shorter there, yet long
        // enough that the simulator has taken in the last attempt before the closing text
        // follows it.
        const TimeoutOverride quick(TimeoutFirstReply, fault == int(SimFault::Silence)
                                                           ? SilentAttemptsReplyMs
                                                           : PatientReplyMs);
        // Read before the click so only this test's deactivation is counted.
        const int deactivBefore = sim.deactivCount();

        dialogs::Script script;
        auto dialog = openDialog();
        button(dialog.get(), "Button_connect")->click();

        // An empty expected message stands for a successful connection in this table.
        const bool connects = message.isEmpty();
        QCOMPARE(int(command.modelCode), modelAfter);
        QCOMPARE(command.serialPort.isOpen(), connects);
        QCOMPARE(int(command.connected), connects ? 1 : 0);
        QCOMPARE(dialog->isVisible(), !connects);
        QCOMPARE(button(dialog.get(), "Button_connect")->text(),
                 QString(connects ? "Disconnect" : "Connect"));
        QCOMPARE(button(dialog.get(), "Button_Rescan")->isEnabled(), !connects);
        if (connects) {
            QVERIFY(script.shown.isEmpty());
            // A recognised device is left active: no deactivation write.
            QCOMPARE(sim.deactivCount(), deactivBefore);
        } else {
            QCOMPARE(script.titles(), QStringList{"Подключение"});
            QCOMPARE(script.texts(), QStringList{message});
            QCOMPARE(script.shown[0].kind, dialogs::Kind::Warning);
            QCOMPARE(window->statusBar()->currentMessage(), message);
            // Written before the port was closed.
            QTRY_COMPARE(sim.deactivCount(), deactivBefore + 1);
        }
    }

    void bootloaderState()
    {
        // The bootloader code is one the model table accepts (see "bootloader" in identification).
        sim.setProfile(SimDetector::Layout::Open, ModelBootloader);
        auto dialog = openDialog();
        button(dialog.get(), "Button_connect")->click();
        QCOMPARE(int(command.modelCode), int(ModelBootloader));
        // Called by hand because the menu, not the dialog, rebuilds the window after the dialog
        // closes.
        window->rebuildDeviceUi();
        // In bootloader state the tabs and the save button are hidden, while the bootloader and
        // turn-off buttons stay visible.
        QVERIFY(window->findChild<QTabWidget*>("tabWidget")->isHidden());
        QVERIFY(!window->findChild<QWidget*>("pushButtonBootloader")->isHidden());
        QVERIFY(!window->findChild<QWidget*>("pushButton_TurnOffDevice")->isHidden());
        QVERIFY(window->findChild<QWidget*>("pushButton_Save_Param")->isHidden());
        QCOMPARE(window->statusBar()->currentMessage(), QString("Успешное подключение Bootloader"));
        QVERIFY(window->windowTitle().endsWith(", устройство Bootloader"));
    }

    void portThatCannotBeOpened()
    {
        const int activBefore = sim.activCount();
        dialogs::Script script;
        Connect_com_port dialog(window.get());
        // A path not in the list, reaching the dialog only through the activated signal.
        choosePort(&dialog, "/nonexistent/ttyQiro");
        // The port name follows the activated text, not the combo box's current item.
        QCOMPARE(command.portName, QString("/nonexistent/ttyQiro"));
        button(&dialog, "Button_connect")->click();
        QCOMPARE(script.shown.size(), 1);
        // This failure is an information box, unlike the warning a silent device produces.
        QCOMPARE(script.shown[0].kind, dialogs::Kind::Information);
        QCOMPARE(script.titles(), QStringList{"Подключение"});
        QCOMPARE(script.texts(), QStringList{"Не открывает COM port"});
        QCOMPARE(int(command.connected), 0);
        // The port never opened, so no handshake attempt was made.
        QCOMPARE(sim.activCount(), activBefore);
    }

    // Frames go to address 255 unless the production login chose another.
    void modbusAddress_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        // The address stored in the command before the dialog opens.
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("chosen"); // -1: the box is hidden
        QTest::addColumn<int>("address");
        QTest::newRow("Admin") << "Admin" << adminPassword << 7 << -1 << 255;
        QTest::newRow("User") << "User" << userPassword << 9 << -1 << 255;
        QTest::newRow("production name, wrong password")
            << "Dolen" << adminPassword << 7 << -1 << 255;
        // Only the production name with its own password shows the box; the row before shows the
        // name alone does not.
        QTest::newRow("production, address 7") << "Dolen" << industryPassword << 255 << 7 << 7;
        QTest::newRow("production keeps its address")
            << "Dolen" << industryPassword << 12 << 12 << 12;
        QTest::newRow("production, address 255") << "Dolen" << industryPassword << 3 << 255 << 255;
    }
    void modbusAddress()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(int, before);
        QFETCH(int, chosen);
        QFETCH(int, address);
        login(name, password);
        command.modbusAddress = quint16(before);

        auto dialog = openDialog();
        auto* box = dialog->findChild<QSpinBox*>("spinBoxModbusAddress");
        QCOMPARE(box->isHidden(), chosen < 0);
        // A hidden box shows 255 whatever was stored; a visible one shows the stored address.
        QCOMPARE(box->value(), chosen < 0 ? 255 : before);
        if (chosen >= 0)
            box->setValue(chosen);
        // The command follows the box: Admin with 7 stored ends at 255, production with 255 stored
        // ends at the chosen 7.
        QCOMPARE(int(command.modbusAddress), address);
        button(dialog.get(), "Button_connect")->click();
        QCOMPARE(int(command.connected), 1);
        const auto log = sim.requests();
        QVERIFY(framesAddressedTo(log, address) >= 1);
        // Matching the log's frame count means no counted frame went to any other address.
        QCOMPARE(framesAddressedTo(log, address), frameCount(log));
    }

    void disconnect()
    {
        const int deactivBefore = sim.deactivCount();
        {
            auto dialog = openDialog();
            button(dialog.get(), "Button_connect")->click();
            QVERIFY(command.serialPort.isOpen());
        }
        Connect_com_port dialog(window.get());
        QCOMPARE(button(&dialog, "Button_connect")->text(), QString("Disconnect"));
        QVERIFY(!button(&dialog, "Button_Rescan")->isEnabled());
        QCOMPARE(portList(&dialog)->currentText(), sim.portPath());
        QCOMPARE(int(command.modelCode), int(ModelT6));

        // An archive clear not yet saved goes with the device it was meant for.
        command.clearArchivePointers();
        button(&dialog, "Button_connect")->click();
        QVERIFY(!command.archiveClearPending());
        QVERIFY(!command.serialPort.isOpen());
        QCOMPARE(int(command.connected), 0);
        QCOMPARE(int(command.modelCode), int(ModelNone));
        QCOMPARE(button(&dialog, "Button_connect")->text(), QString("Connect"));
        QVERIFY(button(&dialog, "Button_Rescan")->isEnabled());
        // A manual disconnection writes no deactivation to the device.
        QCOMPARE(sim.deactivCount(), deactivBefore);
    }

    void choosingAPortDisconnects()
    {
        auto dialog = openDialog();
        button(dialog.get(), "Button_connect")->click();
        QVERIFY(command.serialPort.isOpen());
        // Even picking the port already in use closes the connection and forgets the model.
        choosePort(dialog.get(), sim.portPath());
        QVERIFY(!command.serialPort.isOpen());
        QCOMPARE(int(command.connected), 0);
        QCOMPARE(int(command.modelCode), 0);
        QCOMPARE(button(dialog.get(), "Button_connect")->text(), QString("Connect"));
    }

    void rescanKeepsThePort()
    {
        auto dialog = openDialog();
        command.modelCode = ModelT6;
        // Added after the dialog was built, so only the rescan can list it.
        extraPortNames << "/dev/qiro-second";
        button(dialog.get(), "Button_Rescan")->click();
        QCOMPARE(command.portName, sim.portPath());
        QCOMPARE(int(command.modelCode), 0);
        // The new port appears last, while the chosen port and its name are kept.
        QCOMPARE(portList(dialog.get())->findText("/dev/qiro-second"),
                 portList(dialog.get())->count() - 1);
        button(dialog.get(), "Button_connect")->click();
        QCOMPARE(int(command.connected), 1);
    }

    void exitWhileConnectedOnlyCloses()
    {
        dialogs::Script script;
        auto dialog = openDialog();
        button(dialog.get(), "Button_connect")->click();
        // A successful connection hides the dialog, so it is shown again before Exit is clicked.
        dialog->show();
        button(dialog.get(), "Button_Out")->click();
        // No offline list is offered while connected.
        QVERIFY(script.shown.isEmpty());
        QVERIFY(!dialog->isVisible());
        QVERIFY(command.serialPort.isOpen());
        QCOMPARE(int(command.modelCode), int(ModelT6));
    }

    void offlineModels_data()
    {
        // Columns: position in the offline list, its text, and the model code, register map and
        // channel count the choice sets.
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("map");
        QTest::addColumn<int>("channels");
        QTest::newRow("T2 v0.01") << 0 << "QIRO T2 v0.01" << 411 << 0 << 1;
        QTest::newRow("T6 v0.01") << 1 << "QIRO T6 v0.01" << 404 << 0 << 4;
        QTest::newRow("T6 Max(4) v0.01") << 2 << "QIRO T6 Max(4) v0.01" << 421 << 0 << 4;
        QTest::newRow("T6 Max v0.01") << 3 << "QIRO T6 Max v0.01" << 420 << 0 << 6;
        // Both T6 rows give model 404 and differ only in register map, while the two T2 rows
        // differ in model code as well.
        QTest::newRow("T2 v0.02") << 4 << "QIRO T2 v0.02" << 102 << 1 << 1;
        QTest::newRow("T6 v0.02") << 5 << "QIRO T6 v0.02" << 404 << 1 << 4;
        QTest::newRow("T6 Max(4) v0.02") << 6 << "QIRO T6 Max(4) v0.02" << 421 << 1 << 4;
        QTest::newRow("T6 Max v0.02") << 7 << "QIRO T6 Max v0.02" << 420 << 1 << 6;
        QTest::newRow("T8 Max v0.02") << 8 << "QIRO T8 Max v0.02" << 430 << 1 << 10;
    }
    void offlineModels()
    {
        QFETCH(int, index);
        QFETCH(QString, text);
        QFETCH(int, model);
        QFETCH(int, map);
        QFETCH(int, channels);
        // A value outside the table, so the check below sees the choice overwrite it.
        command.registerMap = 7;
        dialogs::Script script;
        // Queues this entry as the answer to the item list the dialog will open.
        script.accept(text);
        Connect_com_port dialog(window.get());
        dialog.show();
        // Exit while not connected opens the offline model list.
        button(&dialog, "Button_Out")->click();

        QCOMPARE(script.shown.size(), 1);
        const dialogs::Request& asked = script.shown[0];
        QCOMPARE(asked.kind, dialogs::Kind::Item);
        QVERIFY(!asked.parent);
        QCOMPARE(asked.title, QString("Offline режим"));
        QCOMPARE(asked.text, QString("Выберите имя устройства:"));
        QCOMPARE(asked.items.size(), 9);
        QCOMPARE(asked.items.value(index), text);
        // The list opens on its first entry and cannot be edited.
        QCOMPARE(asked.current, 0);
        QVERIFY(!asked.editable);
        QVERIFY(!(asked.flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                                 Qt::WindowContextHelpButtonHint)));

        QVERIFY(!dialog.isVisible());
        QCOMPARE(int(command.modelCode), model);
        QCOMPARE(int(command.registerMap), map);
        QCOMPARE(int(command.channelCount), channels);
        QCOMPARE(int(command.connected), 0);
        // An offline choice sends no frame at all.
        QCOMPARE(sim.requests().size(), 0);
        // A model the window knows is shown as offline work, never as a connection
        // (the menu rebuilds the window once the dialog is closed).
        window->rebuildDeviceUi();
        if (window->windowTitle().contains(", устройство ")) {
            // No blank before the comma, as in the model's part of the title.
            QVERIFY2(window->windowTitle().endsWith(", Offline режим") &&
                         !window->windowTitle().endsWith(" , Offline режим"),
                     qPrintable(window->windowTitle()));
            QCOMPARE(window->statusBar()->currentMessage(), QString("Offline режим"));
        }
    }

    void offlineCancelled()
    {
        command.modelCode = ModelT6;
        dialogs::Script script; // nothing queued: the list is cancelled
        Connect_com_port dialog(window.get());
        button(&dialog, "Button_Out")->click();
        QCOMPARE(script.shown.size(), 1);
        // A cancelled list forgets the model, so the rebuilt window shows no tabs.
        QCOMPARE(int(command.modelCode), int(ModelNone));
        window->rebuildDeviceUi();
        QVERIFY(window->findChild<QTabWidget*>("tabWidget")->isHidden());
    }

    // A device that failed the model read is not touched by a later offline
    // choice.
    void offlineAfterAFailedModelRead()
    {
        sim.addFault(SimFault(SimFault::Exception, 4, DevicePage, RegModelCode).code(2));
        const int deactivBefore = sim.deactivCount();
        dialogs::Script script;
        // The OK answers the exchange-error warning; the queued item then answers the offline list
        // opened by Exit.
        script.button(QMessageBox::Ok).accept("QIRO T6 v0.02");
        auto dialog = openDialog();
        button(dialog.get(), "Button_connect")->click();
        // The failed model read ends with a deactivation, which must land before the request count
        // is taken.
        QTRY_COMPARE(sim.deactivCount(), deactivBefore + 1);
        const int before = sim.requests().size();
        button(dialog.get(), "Button_Out")->click();
        window->rebuildDeviceUi();
        QCOMPARE(int(command.modelCode), int(ModelT6));
        // The v0.02 entry selects the extended register map.
        QCOMPARE(int(command.registerMap), int(ExtendedMap));
        // The offline choice sends nothing to the device left after the failed read.
        QCOMPARE(sim.requests().size(), before);
    }

    // The menu's connect action: a login first, unless one was accepted.
    void connectActionAsksForALoginOnce()
    {
        // With no accepted login, the action opens the authorization window before the connection
        // dialog.
        command.userName.clear();
        command.password.clear();
        command.authorized = 0;
        dialogs::Script script;
        // Actions run in order on the dialogs the code under test opens modally; ran records their
        // class names.
        script
            .act([](QDialog& login) {
                child<QLineEdit>(login, "login")->setText("Admin");
                child<QLineEdit>(login, "password")->setText(adminPassword);
                button(&login, "pushButton")->click();
            })
            .act([this](QDialog& connection) {
                choosePort(&connection, sim.portPath());
                button(&connection, "Button_connect")->click();
            });
        window->findChild<QAction*>("action_connect")->trigger();
        QCOMPARE(script.ran, (QStringList{"AuthorizationWindow", "Connect_com_port"}));
        QCOMPARE(command.userName, QString("Admin"));
        QCOMPARE(int(command.authorized), 1);
        QCOMPARE(int(command.connected), 1);
        QVERIFY(!window->findChild<QTabWidget*>("tabWidget")->isHidden());
        QCOMPARE(window->statusBar()->currentMessage(), QString("Успешное подключение Qiro T6"));

        // Again, and after a disconnection: straight to the connection dialog. The
        // disconnection is the command's outcome; a connection that then fails stands over it.
        const QStringList ends = {"Прибор отключён", "Не открывает COM port"};
        // Round 0 clicks Disconnect on the open connection; round 1, now disconnected, tries a
        // port that cannot be opened.
        for (int round = 0; round < 2; ++round) {
            script.ran.clear();
            script.act([round](QDialog& connection) {
                if (round == 1) {
                    // A port that cannot be opened.
                    choosePort(&connection, QStringLiteral("/nonexistent/port"));
                }
                button(&connection, "Button_connect")->click();
                connection.close();
            });
            // Answers the information box raised by the unopenable port in round 1.
            if (round == 1)
                script.button(QMessageBox::Ok);
            // A stale success text, so the check below proves this action replaced it.
            window->statusBar()->showMessage("Успешное подключение Qiro T6 (earlier command)");
            window->findChild<QAction*>("action_connect")->trigger();
            QCOMPARE(script.ran, QStringList{"Connect_com_port"});
            QCOMPARE(window->statusBar()->currentMessage(), ends[round]);
        }
        // The accepted login survives both rounds.
        QCOMPARE(int(command.authorized), 1);
    }

    // The connection ends as its first read of the status page ended: a failed read is
    // the exchange error, never "connected", with or without the login first.
    void connectionWhoseFirstReadFails_data()
    {
        QTest::addColumn<bool>("loginFirst");
        QTest::newRow("logged in") << false;
        QTest::newRow("login first") << true;
    }
    void connectionWhoseFirstReadFails()
    {
        QFETCH(bool, loginFirst);
        if (loginFirst) {
            command.userName.clear();
            command.password.clear();
            command.authorized = 0;
        }
        // Makes the function 3 read of register 544 on the device page answer with exception 2.
        sim.addFault(SimFault(SimFault::Exception, 3, DevicePage, 544).code(2));
        dialogs::Script script;
        if (loginFirst)
            script.act([](QDialog& login) {
                child<QLineEdit>(login, "login")->setText("Admin");
                child<QLineEdit>(login, "password")->setText(adminPassword);
                button(&login, "pushButton")->click();
            });
        script.act([this](QDialog& connection) {
            choosePort(&connection, sim.portPath());
            button(&connection, "Button_connect")->click();
        });
        // A stale text that the failed read must replace.
        window->statusBar()->showMessage("stale");
        window->findChild<QAction*>("action_connect")->trigger();
        // The handshake and model read succeeded, so the command stays connected despite the
        // failed read.
        QCOMPARE(int(command.connected), 1);
        // The faulted read really went out.
        QVERIFY(sim.countFrames(3, 10, 544) > 0);
        QCOMPARE(window->statusBar()->currentMessage(), QString("Ошибка обмена данными"));
        // A failed read says so in the status bar only, as every read does.
        QCOMPARE(script.texts().filter("Ошибка"), QStringList());

        // The next read that succeeds says so.
        sim.clearFaults();
        // A fresh read after the faults are cleared replaces the error text.
        child<QPushButton>(*window, "pushButton_Read_Param")->click();
        QCOMPARE(window->statusBar()->currentMessage(), QString("Успешная передача данных"));
    }

    void connectActionStopsWithoutALogin()
    {
        command.userName.clear();
        command.authorized = 0;
        // A model is set, so the window is rebuilt even though the login fails.
        command.modelCode = ModelT6;
        const int activBefore = sim.activCount();
        dialogs::Script script;
        script.act([](QDialog& login) {
            child<QLineEdit>(login, "login")->setText("Admin");
            // A wrong password, so the login is refused.
            child<QLineEdit>(login, "password")->setText("0000");
            button(&login, "pushButton")->click();
            // Closing the login window after the refusal ends the action with no connection
            // dialog.
            login.close();
        });
        window->statusBar()->showMessage("stale");
        window->findChild<QAction*>("action_connect")->trigger();
        QCOMPARE(script.ran, QStringList{"AuthorizationWindow"});
        QCOMPARE(script.texts(), QStringList{"Вы не успешно авторизовались"});
        QCOMPARE(window->statusBar()->currentMessage(),
                 QString("Вход не выполнен: прибор не подключён"));
        QCOMPARE(int(command.authorized), 0);
        // With a model set the failed login leaves the fields as they were.
        QCOMPARE(command.userName, QString());
        // Rebuilt, without opening the connection dialog.
        QVERIFY(!window->findChild<QTabWidget*>("tabWidget")->isHidden());
        // No handshake attempt was made.
        QCOMPARE(sim.activCount(), activBefore);
    }
};

// Creates the application and runs initTestCase, then init, each slot (once per data row) and
// cleanup, and finally cleanupTestCase.
QTEST_MAIN(TestConnect)
#include "tst_connect.moc"
