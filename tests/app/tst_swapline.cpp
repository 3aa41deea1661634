#include "roadsfixture.h"

class Test_swapline : public RoadsTest
{
    Q_OBJECT

private slots:
    ROADS_TEST_FIXTURE_SLOTS
};

QTEST_MAIN(Test_swapline)
#include "tst_swapline.moc"
