// A command's outcome: what stands in the status bar once the command ends.

#include "statusline.h"

#include <QtTest>

using statusline::Severity;

Q_DECLARE_METATYPE(Severity)

class TestStatusline : public QObject
{
    Q_OBJECT

    QStringList shown; // everything the status bar was given, in order

    // "S:text", "C:text", "R:text" or "F:text", reported with the free functions, as
    // the roads inside a command report.
    static void reportAll(const QString& reports)
    {
        for (const QString& r : reports.split(',', Qt::SkipEmptyParts)) {
            const QString text = r.mid(2);
            switch (r.at(0).toLatin1()) {
            case 'S':
                statusline::succeed(text);
                break;
            case 'C':
                statusline::cancel(text);
                break;
            case 'R':
                statusline::refuse(text);
                break;
            default:
                statusline::fail(text);
                break;
            }
        }
    }

private slots:
    void init()
    {
        shown.clear();
        statusline::setHost([this](const QString& text) { shown << text; });
    }
    void cleanup() { statusline::setHost(statusline::Host()); }

    // success < cancelled < refused < failed: a milder report never covers a graver
    // one; one of the same weight replaces it (the last success says most).
    void gravestReportStands_data()
    {
        QTest::addColumn<QString>("reports");
        QTest::addColumn<QString>("standing");
        QTest::addColumn<Severity>("severity");
        QTest::newRow("nothing reported") << ""
                                          << "" << Severity::None;
        QTest::newRow("success") << "S:written"
                                 << "written" << Severity::Success;
        QTest::newRow("a later success replaces one") << "S:written,S:read back"
                                                      << "read back" << Severity::Success;
        QTest::newRow("cancel over success") << "S:downloaded,C:stopped"
                                             << "stopped" << Severity::Cancelled;
        QTest::newRow("success after a cancel") << "C:stopped,S:read back"
                                                << "stopped" << Severity::Cancelled;
        QTest::newRow("refusal over cancel") << "C:stopped,R:no layout"
                                             << "no layout" << Severity::Refused;
        QTest::newRow("cancel after a refusal") << "R:no layout,C:stopped"
                                                << "no layout" << Severity::Refused;
        QTest::newRow("failure over refusal") << "R:no layout,F:no reply"
                                              << "no reply" << Severity::Failed;
        QTest::newRow("nothing covers a failure") << "F:no reply,R:no layout,C:stopped,S:read back"
                                                  << "no reply" << Severity::Failed;
        QTest::newRow("a later failure replaces one") << "F:write failed,F:read failed"
                                                      << "read failed" << Severity::Failed;
    }
    void gravestReportStands()
    {
        QFETCH(QString, reports);
        QFETCH(QString, standing);
        QFETCH(Severity, severity);
        {
            const statusline::Outcome outcome;
            reportAll(reports);
            QCOMPARE(outcome.severity(), severity);
            QCOMPARE(outcome.text(), standing);
            QCOMPARE(outcome.succeeded(), severity == Severity::Success);
            // A progress text meanwhile decides nothing.
            statusline::show("Идет передача данных...");
        }
        if (severity == Severity::None) {
            QCOMPARE(shown, QStringList{"Идет передача данных..."});
        } else {
            // The decided text is put back when the command ends.
            QCOMPARE(shown.last(), standing);
            QVERIFY(shown.size() >= 3);
        }
    }

    // A command run from inside another reports into the outer one; only the outer
    // one ends the command.
    void innerOutcomeJoinsTheOuter()
    {
        {
            const statusline::Outcome outer;
            statusline::succeed("connected");
            {
                const statusline::Outcome inner;
                // Joined: it sees the outer command's outcome.
                QCOMPARE(inner.text(), QString("connected"));
                statusline::fail("first read failed");
                QCOMPARE(inner.severity(), Severity::Failed);
            }
            // The inner end put nothing in the bar.
            QCOMPARE(shown, (QStringList{"connected", "first read failed"}));
            QCOMPARE(outer.severity(), Severity::Failed);
            statusline::succeed("Успешное подключение Qiro T6");
            QCOMPARE(outer.text(), QString("first read failed"));
        }
        QCOMPARE(shown, (QStringList{"connected", "first read failed", "first read failed"}));
    }

    // Without a command running, a report goes straight to the bar, whatever stood.
    void withoutAnOutcomeEveryReportIsShown()
    {
        reportAll("F:no reply,S:read,C:stopped");
        QCOMPARE(shown, (QStringList{"no reply", "read", "stopped"}));
        // Once a command has ended, the next one starts from nothing.
        {
            const statusline::Outcome first;
            statusline::fail("no reply");
        }
        {
            const statusline::Outcome second;
            statusline::succeed("read");
            QCOMPARE(second.severity(), Severity::Success);
        }
        QCOMPARE(shown.last(), QString("read"));
    }
};

QTEST_GUILESS_MAIN(TestStatusline)
#include "test_statusline.moc"
