// Vibration obeys the record's switch.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/GlobalVariable.h"
#include "core/Vibration.h"
#include "platform/device.h"
#include "platform/world.h"
#include "support/temp_dir.h"

TEST(Vibration, VibratesForTheGivenLengthOnlyWhileSwitchedOn) {
    testsupport::TempDir tmp;
    engine::World w;
    auto* device = w.AddSystem<engine::Device>(tmp.path(), 1u);
    // A new record has vibration switched on, since nothing here sets it first. The third call
    // repeats a length already used, so the list must stay at two entries, in call order, for the
    // switch to have worked.
    Utils::Vibration::Vibrate(w, 50);
    Utils::Vibration::Vibrate(w, 250);
    GlobalVariable::Of(w).GameData.VibrateEnable = false;
    Utils::Vibration::Vibrate(w, 50);
    EXPECT_EQ(device->vibrations(), (std::vector<int>{50, 250}));

    engine::World bare;  // no device: nothing to drive, nothing breaks
    Utils::Vibration::Vibrate(bare, 50);
}
