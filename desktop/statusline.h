#pragma once

// The main window's status bar, for the shell and the pages below it. The main
// window sets the host while it lives; without one a message goes nowhere.
//
// A command the operator starts (a button, a menu entry) says how it ended in
// the status bar, once, when it ends. It opens an Outcome for its run; whatever
// it and the roads it takes report (a write, the read-back after it, a file)
// goes into that outcome, and the outcome decides what stands: a failure, a
// refusal or a cancel is never covered by a later success, so the read-back's
// "success" cannot hide a write that failed or never went out. Without a
// command running, a report goes straight to the status bar (the auto-update
// read, a tab change).

#include <QString>

class QWidget;

#include <functional>

namespace statusline
{

using Host = std::function<void(const QString&)>;
// An empty host drops the messages.
void setHost(Host host);

// Shown at once and decides nothing: a progress text ("Идет передача данных..."),
// or a message of a dialog that runs its own attempts.
void show(const QString& text);

// How a command (or one step of it) ended, from the mildest to the gravest.
enum class Severity {
    None,      // nothing reported yet
    Success,   // done, or a refresh that found nothing wrong
    Cancelled, // the operator stopped it or answered No: nothing was done
    Refused,   // the program would not do it (no link, layout unknown, ...)
    Failed,    // it was tried and went wrong
    Unsafe     // it went wrong and the device may be left unsafe (calibration mode on)
};

// One command's outcome, from its start to its end. Outcomes do not nest: an
// Outcome made while another is open joins that one, so a command run from
// inside another reports into the outer one and only the outer one ends it.
// A command holds it in a local for its whole run: one that is made and dropped
// at once would end the command before it did anything, and the compiler says so
// where a function hands one out.
class [[nodiscard]] Outcome
{
public:
    Outcome();
    // Ends the command: its decided text is put in the status bar again (whatever
    // went there directly meanwhile); with nothing reported the bar is left alone.
    ~Outcome();
    Outcome(const Outcome&) = delete;
    Outcome& operator=(const Outcome&) = delete;

    void succeed(const QString& text) { report(Severity::Success, text); }
    void cancel(const QString& text) { report(Severity::Cancelled, text); }
    void refuse(const QString& text) { report(Severity::Refused, text); }
    void fail(const QString& text) { report(Severity::Failed, text); }
    // Kept, and shown at once, unless something graver was reported before.
    void report(Severity severity, const QString& text);

    // What stands so far (of the command this outcome belongs to).
    Severity severity() const;
    QString text() const;
    bool succeeded() const { return severity() == Severity::Success; }

private:
    Outcome* outer = nullptr; // the open outcome this one joined, or null
    Severity decided = Severity::None;
    QString decidedText;
};

// Reported into the open outcome, or, with none open, shown at once.
void report(Severity severity, const QString& text);
inline void succeed(const QString& text)
{
    report(Severity::Success, text);
}
inline void cancel(const QString& text)
{
    report(Severity::Cancelled, text);
}
inline void refuse(const QString& text)
{
    report(Severity::Refused, text);
}
inline void fail(const QString& text)
{
    report(Severity::Failed, text);
}
// No later failure of the command covers it: the operator must see it.
inline void unsafe(const QString& text)
{
    report(Severity::Unsafe, text);
}

// A failed exchange, into the open outcome: "Ошибка обмена данными" as a
// failure, or, when the device link refused a write because no probe has told
// the register layout yet, because it carried values the device now connected
// has not told or because another detector is on the line, the refusal text as a
// refusal (nothing went out). After the last, the pages are shown again: nothing of
// the earlier detector counts, and they show the dash.
void exchangeFailed();

// What shows the current page again from the image (the main window sets it while it
// lives); it sends nothing.
using PagesHost = std::function<void()>;
void setPagesHost(PagesHost host);
// Shows the pages again, after another detector was found on the line: they show what
// the link now holds of it (nothing: the dash).
void showPagesAgain();

// Whether a write of the image could go out now: false, with the warning box
// and the refusal in the open outcome, while no probe of this connection has
// told the register layout. The device link refuses such writes anyway; a
// command that asks something first (a question, a file) checks here before
// asking.
bool layoutKnownForWrite(QWidget* parent);

// Whether the image holds what the device now connected told in every block of its whole
// read: false, with the warning box and the refusal in the open outcome, when it does not
// (another device's values, or those of an image no read filled, would go out). The device
// link refuses such writes anyway; a command that asks a question first checks here before
// asking.
bool imageToldForWrite(QWidget* parent);

// Offline every exchange "succeeds" without a byte on the line: what a command
// that would talk to the device says then, instead of a success.
QString offlineText();

} // namespace statusline
