#include <QTest>

class MenuButtonsTest : public QObject
{
    Q_OBJECT
};

QTEST_MAIN(MenuButtonsTest)
#include "tst_MenuButtons.moc"
