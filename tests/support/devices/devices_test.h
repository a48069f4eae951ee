/*
 * Tests on this fixture fail at their end if `failures` still holds anything, so one that provokes
 * a failure has to empty that list itself.
 */
#pragma once

#include "devices/frames/indicator_frames.h"
#include "devices/hubs/badge.h"
#include "devices/hubs/gse.h"
#include "lib/appl/appl.h"
#include "lib/settings/sysvar.h"
#include "support/devices/test_devices.h"
#include "support/lib/dossier_test.h"

namespace quendral {

/// A dossier with indicators 1 and 2 and badge readers 1 and 2.
class DevicesTest : public DossierTest {
protected:
    DevicesTest()
    {
        // The hubs were emptied when `devices` was built, just before this body.
        for (const int n : {1, 2}) {
            TestDevices::addIndicator(n);
            TestDevices::addReader(n);
        }
    }
    ~DevicesTest() override { EXPECT_EQ(failures, QStringList()); }

    TestDevices devices;
};

} // namespace quendral
