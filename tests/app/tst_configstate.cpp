#include "roadsfixture.h"

class Test_configstate : public RoadsTest
{
    Q_OBJECT

private slots:
    ROADS_TEST_FIXTURE_SLOTS
};

QTEST_MAIN(Test_configstate)
#include "tst_configstate.moc"
