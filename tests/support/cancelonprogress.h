#pragma once

// The operator's Cancel in a command's progress dialog, pressed as soon as the dialog
// is up (the command lets the event loop run between its steps).

#include "command.h"

#include <QProgressDialog>
#include <QTimer>

class CancelOnProgress
{
public:
    CancelOnProgress()
    {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (!command.progressDialog)
                return;
            command.progressDialog->cancel();
            timer.stop();
        });
    }
    CancelOnProgress(const CancelOnProgress&) = delete;
    CancelOnProgress& operator=(const CancelOnProgress&) = delete;

    // Waits for the next progress dialog (an earlier one is forgotten: it went with its
    // window) and cancels it.
    void arm()
    {
        command.progressDialog = nullptr;
        timer.start(0);
    }

private:
    QTimer timer;
};
