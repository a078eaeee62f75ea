#pragma once
#include <QString>

// One versioned property. A value of several lines has its lines joined by CR.
class SvnProperty {
public:
    QString Name;
    QString Value;
};
