#include "WizardTestHost.h"
class WizardPages : public QObject { Q_OBJECT };
QTEST_MAIN(WizardPages)
#include "tst_wizardpages.moc"
