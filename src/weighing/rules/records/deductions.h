#pragma once

#include "platform/base/decimal.h"

namespace quendral {

struct Weeg;

/// What the container lines of a weighing weigh, in kg.
struct ContainerWeights {
    Decimal atGross;
    Decimal atTare;

    /// To be added to the difference of the two weighings.
    Decimal correction() const { return atTare - atGross; }
};

/// "Container weight".
ContainerWeights ContainerGewicht(const Weeg& wg);

/// The container lines of a weighing, each as "1 - 2 x CODE (500kg )".
QString ContainerInfo(const QString& weighingCode);

/// "Calculate deduction": the kg by which an incoming load is denser than the reference, given the centimetres that
/// it leaves free in its vehicle. It is 0 outside the one variant of the program that uses it.
Decimal berekenAftrek(int soort, const QString& plate, Decimal net, const QString& freeHeight);

} // namespace quendral
