#pragma once
#include <QString>
#include <functional>

// The computer's name: the host name, or the text of /etc/hostname when the system reports none.
QString ComputerName();

// Replaces where ComputerName takes the name from (tests play a renamed computer).
// Passing an empty function restores the real source.
using ComputerNameSource = std::function<QString()>;
void SetComputerNameSource(ComputerNameSource source);
