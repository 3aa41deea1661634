#pragma once

// The page of tab 4: the device's archive settings, a date-time filter
// bounded by the times of the archive's first and last records, the
// synchronisation of the local log file, the download and export of a time
// range and the export of the synchronised file.

#include "logrecord.h"
#include "statusline.h"

#include <QDateTime>
#include <QDialog>

namespace Ui
{
class ArchiveWindow;
}

class ArchiveWindow : public QDialog
{
    Q_OBJECT

public:
    explicit ArchiveWindow(QWidget* parent = nullptr);
    ~ArchiveWindow() override;

    void showParameters();

    // The export mode the login and the two check boxes give; false: no export.
    bool exportMode(ExportMode& mode) const;

private slots:
    void on_pushButtonSyncArchive_clicked();
    void on_pushButton_clicked();
    void on_dateTimeEditStart_dateTimeChanged(const QDateTime& dateTime);
    void on_dateTimeEditStop_dateTimeChanged(const QDateTime& dateTime);
    void on_pushButton_2_clicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void reportExport(statusline::Outcome& outcome, bool exported, bool cancelled);
    void showOutcome(const statusline::Outcome& outcome);
    // The refusal of an export under a login that gives no export mode.
    static QString noExportText();
    // The archive settings from the device block of the layout in use, each blank where
    // this device has not told it; whether this device told both archive pointers.
    template <typename Block> bool showSettingFields(const Block& d);
    // The same, and the copies the page's commands use.
    template <typename Block> bool showSettings(const Block& d);
    // The archive switch's text: on, off, or the dash while untold.
    void showSwitchText();
    QString chooseExportFile(const QString& prefix);
    // The start of a proposed export file name: the prefix and the serial number of the
    // last refresh, as the model writes it or (eightDigits) in eight digits; the prefix
    // alone (with the model's infix) while this device has not told its serial number.
    QString proposedName(const QString& prefix, bool eightDigits) const;

    Ui::ArchiveWindow* ui;
    QDateTime rangeStart;
    QDateTime rangeStop;
    quint16 recordSize = 0;
    quint32 currentAddress = 0;
    quint32 startAddress = 0;
    quint32 deviceSerial = 0;
    bool deviceSerialTold = false; // whether this device told deviceSerial
    bool pointersTold = false;     // and the archive pointers
    // Whether the serial number (and, with `pointers`, the archive pointers) that name and
    // bound the device's log were told by this device; otherwise the refusal, on the page.
    bool logDeviceTold(statusline::Outcome& outcome, bool pointers);
};
