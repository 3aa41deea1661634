// The write road: "Сохранить параметры", the full write, and the one-button
// device commands.

#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "accounts.h"
#include "appsettings.h"
#include "authorizationwindow.h"
#include "calibration.h"
#include "command.h"
#include "configurationfile.h"
#include "devicesettingallwindow.h"
#include "devicesettingallwindow_1.h"
#include "dialogs.h"
#include "firmware.h"
#include "statusline.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

void MainWindow::reportExchangeError()
{
    dialogs::exchangeError(this);
    statusline::exchangeFailed();
}

void MainWindow::on_pushButton_Save_Param_clicked()
{
    const statusline::Outcome outcome = beginCommand();
    // Pending table edits of the calibration and production tabs are stored
    // into the image here once those pages are part of the interface.
    if (ui->tabWidget->currentIndex() == 2 && calibrationWindow)
        calibrationWindow->collectParameters();
    statusline::show(tr("Идет передача данных..."));
    QCoreApplication::processEvents();
    if (deviceSettingAllWindow)
        deviceSettingAllWindow->collectParameters();
    if (deviceSettingAllWindow1)
        deviceSettingAllWindow1->collectParameters();

    bool ok = true;
    if (command.registerMap == ClassicMap)
        ok = command.writeClassicLevel(false);
    else if (command.registerMap == ExtendedMap)
        ok = command.writeAllParameters(false);
    if (!ok || command.transact(16, DevicePage, RegCommit, 1) != ResultOk) {
        reportExchangeError();
        return;
    }
    // The device took the values: a read-back that fails does not undo that.
    if (!readParameters(quint8(ui->tabWidget->currentIndex())))
        statusline::fail(
            tr("Параметры записаны в прибор, но не считаны обратно. Считайте параметры прибора."));
}

bool MainWindow::writeDeviceImage(bool saveAsFactory)
{
    statusline::show(tr("Идет передача данных..."));
    ui->checkBoxAutoupdate->setChecked(false);
    QCoreApplication::processEvents();

    bool ok = true;
    if (command.registerMap == ClassicMap)
        ok = command.writeClassicLevel(true);
    else if (command.registerMap == ExtendedMap)
        ok = command.writeAllParameters(true);
    if (!ok || command.transact(16, DevicePage, saveAsFactory ? RegSaveFactory : RegCommit, 1) !=
                   ResultOk) {
        reportExchangeError();
        return false;
    }
    // Offline nothing went out, although every exchange "succeeded".
    if (command.connected)
        statusline::succeed(tr("Успешная передача данных"));
    else
        statusline::refuse(statusline::offlineText());
    return true;
}

bool MainWindow::confirmFactoryCommand(const QString& title, const QString& question)
{
    // Offline there is no device whose settings a question could be about.
    if (!command.connected) {
        statusline::refuse(statusline::offlineText());
        return false;
    }
    if (dialogs::confirmReplace(this, title, question))
        return true;
    statusline::cancel(tr("Команда отменена: данные не переданы"));
    return false;
}

void MainWindow::on_pushButtonSaveFactorySettings_clicked()
{
    // The whole image goes out and becomes the device's factory set: the set the
    // device had is gone for good. Nothing to ask while no write could go out.
    // No auto-update read runs under the open question.
    const statusline::Outcome outcome = beginCommand();
    if (!statusline::layoutKnownForWrite(this) || !statusline::imageToldForWrite(this))
        return;
    if (!confirmFactoryCommand(
            tr("Сохранение заводских настроек"),
            tr("Параметры, показанные программой, будут записаны в прибор и заменят его текущие "
               "и заводские настройки. Прежние заводские настройки будут потеряны.\n\n"
               "Продолжить?")))
        return;
    if (deviceSettingAllWindow)
        deviceSettingAllWindow->collectParameters();
    if (deviceSettingAllWindow1)
        deviceSettingAllWindow1->collectParameters();
    writeDeviceImage(true);
}

void MainWindow::on_pushButtonReadFactorySettings_clicked()
{
    // Despite its caption the button reads nothing into the program: the device
    // overwrites its current settings with its factory set.
    const statusline::Outcome outcome = beginCommand();
    if (!confirmFactoryCommand(
            tr("Чтение заводских настроек"),
            tr("Заводские настройки прибора заменят его текущие настройки. Текущие настройки "
               "прибора будут потеряны.\n\nПродолжить?")))
        return;
    statusline::show(tr("Идет передача данных..."));
    QCoreApplication::processEvents();
    if (currentAccessLevel() == AccessLevel::User) {
        AuthorizationWindow password(this, AuthorizationWindow::FactoryPasswordPage);
        dialogs::exec(password);
        if (command.secondPasswordAccepted != 1) {
            statusline::cancel(tr("Команда отменена: данные не переданы"));
            return;
        }
    }
    command.secondPasswordAccepted = 0;
    if (!resultsOk(command.transact(16, DevicePage, RegRestoreFactory, 1))) {
        reportExchangeError();
        return;
    }
    // The device restored its factory set: a read-back that fails does not undo that.
    if (!readParameters(quint8(ui->tabWidget->currentIndex())))
        statusline::fail(tr("Заводские настройки восстановлены в приборе, но не считаны обратно. "
                            "Считайте параметры прибора."));
}

void MainWindow::on_pushButtonLoadConfigDevice_clicked()
{
    const statusline::Outcome outcome = beginCommand();
    // The file would be read into the image of a layout that no probe has told;
    // nothing to choose while its write could not go out. The device's state (status
    // words, measurements, bump-test result, calibration requests) goes out as the
    // device told it, never from a file: without it told, nothing could go out either.
    if (!statusline::layoutKnownForWrite(this) || !statusline::imageToldForWrite(this))
        return;
    const QString file =
        dialogs::getOpenFileName(this, tr("Файл конфигурации"), lastDirectory, tr("(*.txt)"));
    if (file.isEmpty()) {
        statusline::cancel(tr("Команда отменена: данные не переданы"));
        return;
    }
    lastDirectory = QFileInfo(file).absolutePath();
    lastLoadedConfigFile = file;
    // The file has said what is wrong with it in its own box.
    bool cancelled = false;
    bool written = false;
    bool anotherDetector = false;
    if (loadConfigurationFile(&cancelled)) {
        written = writeDeviceImage(false) && command.connected;
        anotherDetector = command.writeRefusedForAnotherDetector();
        // The file's values count as the device's only once it took them: a write that
        // failed, or never went out, leaves them unknown (the read-back tells them).
        if (!written)
            command.untellWrites(command.levelWrites(true));
    } else if (cancelled)
        statusline::cancel(tr("Загрузка конфигурации прервана: в прибор ничего не записано"));
    else
        statusline::fail(tr("Конфигурация не загружена: в прибор ничего не записано"));
    // Another detector on the line took nothing: the pages show the dash until the
    // operator reads it, rather than its values as if the file had gone into it.
    if (anotherDetector)
        return;
    // The device's own values, whatever became of the write; its success text
    // does not cover a load or a write that failed.
    const bool readBack = readParameters(quint8(ui->tabWidget->currentIndex()));
    if (!written)
        return;
    // The User and Admin levels write only their own blocks of the file.
    const AccessLevel level = currentAccessLevel();
    const bool partial = level == AccessLevel::User || level == AccessLevel::Admin;
    if (!readBack && partial)
        statusline::fail(tr("Из файла конфигурации в прибор записаны только параметры уровня "
                            "доступа %1, но они не считаны обратно. Считайте параметры прибора.")
                             .arg(command.userName));
    else if (!readBack)
        statusline::fail(tr("Конфигурация записана в прибор, но не считана обратно. Считайте "
                            "параметры прибора."));
    else if (partial)
        statusline::succeed(
            tr("Из файла конфигурации в прибор записаны только параметры уровня доступа %1")
                .arg(command.userName));
}

void MainWindow::on_pushButtonSaveConfigPC_clicked()
{
    const statusline::Outcome outcome = beginCommand();
    // Nothing to choose while the image holds values this device did not tell.
    if (!configurationTold()) {
        refuseUntoldConfiguration();
        return;
    }
    const QString file =
        dialogs::getSaveFileName(this, tr("Файл конфигурации"),
                                 lastDirectory + QStringLiteral("//config.txt"), tr("(*.txt)"));
    if (file.isEmpty()) {
        statusline::cancel(tr("Команда отменена: конфигурация не сохранена"));
        return;
    }
    lastDirectory = QFileInfo(file).absolutePath();
    lastSavedConfigFile = file;
    const QString name = QDir::toNativeSeparators(file);
    bool untold = false;
    if (saveConfigurationFile(&untold))
        statusline::succeed(tr("Конфигурация сохранена в файл %1").arg(name));
    else if (untold)
        refuseUntoldConfiguration();
    else
        statusline::fail(tr("Конфигурация не сохранена: ошибка записи файла %1").arg(name));
}

void MainWindow::refuseUntoldConfiguration()
{
    dialogs::warning(this, tr("Ошибка"), untoldConfigurationText());
    statusline::refuse(untoldConfigurationText());
}

void MainWindow::setDeviceLanguage(quint32 language)
{
    const statusline::Outcome outcome = beginCommand();
    quint32 unused = 0;
    quint32* field = command.registerMap == ClassicMap    ? &command.classicLanguage
                     : command.registerMap == ExtendedMap ? &command.extendedLanguage
                                                          : &unused;
    const quint32 previous = *field;
    *field = language;
    if (!resultsOk(command.transact(16, DevicePage, RegDeviceLanguage, 1))) {
        // The device keeps its old language, and so does the image.
        *field = previous;
        dialogs::exchangeError(this);
        showDeviceLanguage();
        statusline::exchangeFailed();
        return;
    }
    // The device took the operator's choice: it is the device's language now.
    command.markTyped(*field);
    if (!command.connected)
        statusline::refuse(statusline::offlineText());
    else
        statusline::succeed(language == 0 ? tr("Язык на приборе: русский")
                                          : tr("Язык на приборе: английский"));
}

void MainWindow::on_radioButtonLanguageRus_2_clicked()
{
    setDeviceLanguage(0);
}

void MainWindow::on_radioButtonLanguageEn_2_clicked()
{
    setDeviceLanguage(1);
}

void MainWindow::on_pushButtonBootloader_clicked()
{
    const statusline::Outcome outcome = beginCommand();
    const QString file =
        dialogs::getOpenFileName(this, tr("Файл прошивки"), lastFirmwareDirectory, tr("(*.HEX)"));
    if (file.isEmpty()) {
        statusline::cancel(tr("Команда отменена: данные не переданы"));
        return;
    }
    lastFirmwareDirectory = QFileInfo(file).absolutePath();
    lastFirmwareFile = file;
    // The device's firmware is replaced: Enter on the question must not start it.
    if (!dialogs::confirmReplace(nullptr, tr("Обновление версии ПО"),
                                 tr("Загрузить в устройство?"))) {
        statusline::cancel(tr("Команда отменена: данные не переданы"));
        return;
    }

    // The T2 models and the bootloader are done when the last block is in; the
    // T6 models go on writing their flash for a while after.
    QString success;
    int mode = 1;
    switch (traitsOf(command.modelCode).group) {
    case ModelGroup::T2:
        success = tr("Контроллер успешно прошит");
        break;
    case ModelGroup::T6:
    case ModelGroup::T6Max:
        success = tr("Контроллер прошивается, подождите несколько минут");
        break;
    case ModelGroup::Bootloader:
        mode = 0;
        success = tr("Контроллер успешно прошит");
        break;
    default:
        return;
    }
    // The device restarts with its new firmware: a calibration ends first.
    endCalibrationProcedure();
    const bool offline = !command.connected;
    bool cancelled = false;
    bool leftInUpdateMode = false;
    if (updateFirmware(mode, &cancelled, &leftInUpdateMode) == 1) {
        statusline::succeed(success);
        dialogs::information(nullptr, QStringLiteral("Обновление версии ПО"), success);
    } else if (offline) {
        // The upload has said why in its own box.
        statusline::refuse(statusline::offlineText());
    } else if (leftInUpdateMode) {
        statusline::fail(tr("Обновление ПО не выполнено: прибор не принял отмену и остался в "
                            "режиме обновления. Повторите обновление, не выключая прибор"));
    } else if (cancelled) {
        statusline::cancel(tr("Обновление ПО прервано"));
    } else {
        statusline::fail(tr("Обновление ПО не выполнено"));
    }
}

void MainWindow::on_pushButtonBootloader_Ble_clicked()
{
    const statusline::Outcome outcome = beginCommand();
    if (!command.connected) {
        statusline::refuse(statusline::offlineText());
        return;
    }
    if (!resultsOk(command.transact(16, DevicePage, RegBleBootloader, 1))) {
        dialogs::exchangeError(this);
        statusline::exchangeFailed();
        return;
    }
    statusline::succeed(tr("Модуль Ble переведён в режим прошивки"));
}

void MainWindow::on_pushButton_TurnOffDevice_clicked()
{
    const statusline::Outcome outcome = beginCommand();
    // No procedure runs on against a device that is switched off: its
    // channels leave calibration mode first.
    endCalibrationProcedure();
    if (!command.connected) {
        statusline::refuse(statusline::offlineText());
        return;
    }
    // The bootloader has its own power-off register. A device may switch off
    // before its reply is out: no reply is no error box, only what is known.
    const TransactionResult result = command.transact(
        16, DevicePage, command.modelCode == ModelBootloader ? RegBootloaderPowerOff : RegPowerOff,
        1);
    if (resultsOk(result))
        statusline::succeed(tr("Прибор принял команду выключения"));
    else if (command.writeRefusedForAnotherDetector())
        statusline::exchangeFailed();
    else
        statusline::fail(tr("Прибор не подтвердил команду выключения"));
}

void MainWindow::on_action_help_triggered()
{
    const statusline::Outcome outcome;
    const QString manual =
        QCoreApplication::applicationDirPath() +
        QStringLiteral("/Руководство пользователя Qiro Configuration 05.04.2022.pdf");
    // Opening a missing file would fail without a word; say which file is missing.
    const QString shown = QDir::toNativeSeparators(manual);
    if (!QFileInfo::exists(manual)) {
        dialogs::warning(this, tr("Ошибка"), tr("Файл руководства не найден:\n%1").arg(shown));
        statusline::fail(tr("Файл руководства не найден: %1").arg(shown));
        return;
    }
    // Without a PDF viewer the desktop cannot open it: the operator can still
    // find the file.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(manual))) {
        dialogs::warning(this, tr("Ошибка"),
                         tr("Не удалось открыть руководство пользователя: нет программы для "
                            "просмотра PDF.\nРуководство находится здесь:\n%1")
                             .arg(shown));
        statusline::fail(tr("Руководство пользователя не открыто, файл: %1").arg(shown));
        return;
    }
    statusline::succeed(tr("Руководство пользователя открыто: %1").arg(shown));
}
