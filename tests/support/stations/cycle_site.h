#pragma once

#include "stations/cycle/cycle_services.h"
#include "support/stations/test_site.h"

namespace quendral {

/// Gives the stations of a site their unattended cycle, an operator who answers when told to, and a little master data:
///
/// - badges 1 to 4: continuous, incoming, Dutch, with plates TRUCK1 to TRUCK4 of which the tare is 12000;
/// - customers 1 and 2 (blocked), origin 3, destination 4, transporter 000005, silo 6 on loader place 2, order 7 of
///   20000 kg, and the customer's container 8 of 500 kg;
/// - soil project 9, of product 20 from location "VAK1" for that customer, destination and transporter;
/// - products 10 (incoming), 11 (out of use) and 20 (outgoing); layout and printer "GSE", on the indicator;
/// - print setting 1, which uses those when incoming goods are complete, and numbers that ticket.
class CycleSite {
public:
    CycleSite();
    ~CycleSite();

    /// The question that is on the operator's screen, and the answer once it is given.
    std::optional<WeightQuestion> question;
    std::optional<bool> answer;

private:
    class Question;

    CycleServices m_services = cycleServices;
};

} // namespace quendral
