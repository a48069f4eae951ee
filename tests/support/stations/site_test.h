#pragma once

#include "stations/register_stations.h"
#include "support/stations/test_site.h"
#include "support/ui/form_test.h"

namespace quendral {

/// A dossier and a site without any window. A failure in a tick fails the test.
class SiteTest : public DossierTest {
protected:
    using DossierTest::DossierTest;
    ~SiteTest() override { EXPECT_EQ(failures, QStringList()); }

    TestSite site{clock};
};

/// The same with real forms, the stations' windows among them: `opened("aanduider")`.
class SiteFormTest : public FormTest {
protected:
    explicit SiteFormTest(ShippedRows rows = ShippedRows::None, Engine engine = Engine::Embedded)
        : FormTest(rows, engine)
    {
        registerStations();
    }
    ~SiteFormTest() override { EXPECT_EQ(failures, QStringList()); }

    TestSite site{clock};
};

} // namespace quendral
