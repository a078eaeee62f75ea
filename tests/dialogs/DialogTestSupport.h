#pragma once
#include "tests/support/ProcessTable.h"
#include "tests/support/Screenshot.h"
#include "tests/support/Waiting.h"

#include <QWidget>

// Helpers of the dialog tests: screenshots, processes of a session; waiting is Waiting::Until.
namespace DialogTest {

using ::SaveScreenshot;

// The ids of the processes whose session is led by `leader`.
inline QList<qint64> SessionProcesses(int leader)
{
    return ProcessTable::Processes(ProcessTable::Field::Session, leader);
}

}
