#include "roadsfixture.h"
#include "shard.h"

class TestCalibrationExit : public RoadsTest
{
    Q_OBJECT

private slots:
    ROADS_TEST_FIXTURE_SLOTS
};

QTEST_MAIN(TestCalibrationExit)
#include "tst_calibrationexit.moc"
